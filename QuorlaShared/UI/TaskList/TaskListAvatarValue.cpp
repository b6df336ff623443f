/*
 * Turns a stored avatar into strings for QML, asking WorkspaceMembershipAvatar on each read and
 * caching nothing, so kind and text derive from the same data.
 */
#include "UI/TaskList/TaskListAvatarValue.h"

#include <string_view>

#include "Domain/Core/RawValue.h"
#include "UI/TaskList/RawText.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"

namespace quorla::ui {

QString TaskListAvatarValue::contentKind() const {
    using Kind = WorkspaceMembershipAvatarContent::Kind;
    switch (WorkspaceMembershipAvatar::content(data_).kind) {
        case Kind::image:
            return QStringLiteral("image");
        case Kind::emoji:
            return QStringLiteral("emoji");
        // Leaves the switch for the shared return below, which also covers a value outside the
        // listed kinds, so every path returns a string.
        case Kind::placeholder:
            break;
    }
    return QStringLiteral("placeholder");
}

QString TaskListAvatarValue::contentText() const {
    return QString::fromStdString(WorkspaceMembershipAvatar::content(data_).text);
}

QString TaskListAvatarValue::discColorPath() const {
    const std::string_view path =
        domain::toRawValue(WorkspaceMembershipAvatar::discColorPath(data_.paletteIndex()));
    return qmlRawText(path);
}

}  // namespace quorla::ui
