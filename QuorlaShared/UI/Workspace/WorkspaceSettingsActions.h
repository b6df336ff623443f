// The asynchronous callbacks the workspace settings screen hands its host's work to.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>

namespace quorla::ui {

// Main thread only. An empty callback does nothing; an empty `onRename` answers that nothing was
// committed.
struct WorkspaceSettingsActions {
    Q_GADGET
    QML_VALUE_TYPE(workspaceSettingsActions)

public:
    // Commits the edited name; true when it was taken.
    std::function<QCoro::Task<bool>()> onRename;
    // Creates or shares an invitation.
    std::function<QCoro::Task<void>()> onInvite;
    // Removes the member of this user identifier, after the user confirmed it.
    std::function<QCoro::Task<void>(std::string)> onRemoveMember;

    WorkspaceSettingsActions() = default;
    WorkspaceSettingsActions(std::function<QCoro::Task<bool>()> onRename,
                             std::function<QCoro::Task<void>()> onInvite,
                             std::function<QCoro::Task<void>(std::string)> onRemoveMember)
        : onRename(std::move(onRename)),
          onInvite(std::move(onInvite)),
          onRemoveMember(std::move(onRemoveMember)) {}

    // Each starts its callback as a task of its own and returns at once; its end, and what it
    // throws, are nobody's business.
    void startInvite() const;
    void startRemoveMember(std::string memberId) const;
};

}  // namespace quorla::ui
