#include "UI/Workspace/WorkspaceSettingsActions.h"

#include "Runtime/TaskHandle.h"

namespace quorla::ui {

namespace {

// The call is made before it is awaited: g++ 12 destroys the temporaries of a co_await expression
// (here the callback's argument) twice.
QCoro::Task<void> settingsRemoveMember(std::function<QCoro::Task<void>(std::string)> remove,
                                       std::string memberId) {
    QCoro::Task<void> removal = remove(std::move(memberId));
    co_await std::move(removal);
}

}  // namespace

void WorkspaceSettingsActions::startInvite() const {
    if (!onInvite) {
        return;
    }
    runtime::spawn([invite = onInvite]() -> QCoro::Task<void> { co_await invite(); });
}

void WorkspaceSettingsActions::startRemoveMember(std::string memberId) const {
    if (!onRemoveMember) {
        return;
    }
    runtime::spawn([remove = onRemoveMember, memberId = std::move(memberId)] {
        return settingsRemoveMember(remove, memberId);
    });
}

}  // namespace quorla::ui
