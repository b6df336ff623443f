/*
 * Turns a size number from QML into a map of lengths taken from the shared member avatar metrics.
 */
#include "UI/Workspace/WorkspaceAvatarMetrics.h"

#include "UI/Workspace/AvatarSizeNames.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"

namespace quorla::ui {

WorkspaceAvatarMetrics::WorkspaceAvatarMetrics(QObject* parent) : QObject(parent) {}

QVariantMap WorkspaceAvatarMetrics::of(int size) {
    // `avatarSize` gives an empty optional for an unknown number, so the fallback keeps the map
    // complete for any int.
    const WorkspaceMembershipAvatarMetrics metrics = WorkspaceMembershipAvatar::metrics(
        AvatarSizeNames::avatarSize(size).value_or(design_tokens::AvatarSize::xsmall));
    return {{QStringLiteral("side"), metrics.side},
            {QStringLiteral("symbolPointSize"), metrics.symbolPointSize},
            {QStringLiteral("emojiPointSize"), metrics.emojiPointSize}};
}

}  // namespace quorla::ui
