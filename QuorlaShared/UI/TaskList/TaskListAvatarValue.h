// A member's avatar as QML reads it.
#pragma once

#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "UI/TaskList/TaskListAvatarData.h"

namespace quorla::ui {

// `contentKind` is "placeholder", "image" or "emoji" (WorkspaceMembershipAvatar::content) and
// `contentText` the URL or the trimmed emoji; `discColorPath` the "group.field" path of the disc's
// theme colour. The default one is an image without address at palette index 0. Equal when the
// avatars are.
class TaskListAvatarValue {
    Q_GADGET
    QML_VALUE_TYPE(taskListAvatar)
    Q_PROPERTY(QString contentKind READ contentKind CONSTANT)
    Q_PROPERTY(QString contentText READ contentText CONSTANT)
    Q_PROPERTY(QString discColorPath READ discColorPath CONSTANT)

public:
    TaskListAvatarValue() = default;
    explicit TaskListAvatarValue(TaskListAvatarData data) : data_(std::move(data)) {}

    [[nodiscard]] const TaskListAvatarData& data() const { return data_; }
    [[nodiscard]] QString contentKind() const;
    [[nodiscard]] QString contentText() const;
    [[nodiscard]] QString discColorPath() const;

    bool operator==(const TaskListAvatarValue&) const = default;

private:
    TaskListAvatarData data_{TaskListAvatarData::Image{}};
};

}  // namespace quorla::ui
