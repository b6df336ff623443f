// A member's row in the workspace settings, as the host passes it in display order.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "AppLogic/WorkspaceSharing/WorkspaceMemberSettingsLogic.h"
#include "UI/TaskList/TaskListAvatarValue.h"

namespace quorla::ui {

// `id` is the member's user identifier: the row's identity and what a removal names. `action`
// reads "editProfile", "removeMember" or "" for a row without an action. Equal when every field
// is.
class WorkspaceMemberRow {
    Q_GADGET
    QML_VALUE_TYPE(workspaceMemberRow)
    Q_PROPERTY(QString id READ qmlId CONSTANT)
    Q_PROPERTY(QString displayName READ qmlDisplayName CONSTANT)
    Q_PROPERTY(quorla::ui::TaskListAvatarValue avatar READ avatar CONSTANT)
    Q_PROPERTY(bool isCurrentUser READ isCurrentUser CONSTANT)
    Q_PROPERTY(QString action READ qmlAction CONSTANT)

public:
    WorkspaceMemberRow() = default;
    WorkspaceMemberRow(std::string id, std::string displayName, TaskListAvatarValue avatar,
                       bool isCurrentUser,
                       std::optional<app_logic::WorkspaceMemberSettingsAction> action)
        : id_(std::move(id)),
          displayName_(std::move(displayName)),
          avatar_(std::move(avatar)),
          isCurrentUser_(isCurrentUser),
          action_(action) {}

    [[nodiscard]] const std::string& id() const { return id_; }
    [[nodiscard]] const std::string& displayName() const { return displayName_; }
    [[nodiscard]] const TaskListAvatarValue& avatar() const { return avatar_; }
    [[nodiscard]] bool isCurrentUser() const { return isCurrentUser_; }
    [[nodiscard]] std::optional<app_logic::WorkspaceMemberSettingsAction> action() const {
        return action_;
    }

    [[nodiscard]] QString qmlId() const { return QString::fromStdString(id_); }
    [[nodiscard]] QString qmlDisplayName() const { return QString::fromStdString(displayName_); }
    [[nodiscard]] QString qmlAction() const;

    bool operator==(const WorkspaceMemberRow&) const = default;

private:
    std::string id_;
    std::string displayName_;
    TaskListAvatarValue avatar_;
    bool isCurrentUser_ = false;
    std::optional<app_logic::WorkspaceMemberSettingsAction> action_;
};

// A member reserved for the workspace who has not joined yet; no name reads as the unnamed
// member. Equal when both fields are.
class WorkspacePendingMemberRow {
    Q_GADGET
    QML_VALUE_TYPE(workspacePendingMemberRow)
    Q_PROPERTY(QString id READ qmlId CONSTANT)

public:
    WorkspacePendingMemberRow() = default;
    WorkspacePendingMemberRow(std::string id, std::optional<std::string> displayName)
        : id_(std::move(id)), displayName_(std::move(displayName)) {}

    [[nodiscard]] const std::string& id() const { return id_; }
    [[nodiscard]] const std::optional<std::string>& displayName() const { return displayName_; }

    [[nodiscard]] QString qmlId() const { return QString::fromStdString(id_); }

    bool operator==(const WorkspacePendingMemberRow&) const = default;

private:
    std::string id_;
    std::optional<std::string> displayName_;
};

}  // namespace quorla::ui
