// The one pending workspace invitation of the process: kept across restarts for three days, led
// to account linking and the join screen as the session allows, and accepted through a sharing
// store.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/WorkspaceSharing/InvitationLinkResolution.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkTransition.h"
#include "Domain/Core/Identifiers.h"
#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}  // namespace quorla::runtime

namespace quorla::shared_preferences {
class PreferencesFile;
}  // namespace quorla::shared_preferences

namespace quorla::app_composition {

class WorkspaceSharingStore;

// Main thread only; lives as long as the process. Every change goes through one transition of
// InvitationLinkLogic; `stateChanged` fires only on a real change. The pending invitation is kept
// in the application's own preferences under `persistenceKey`, as the bytes of its UTF-8 JSON
// {"token", "receivedAt"}; the token is a join capability and is never logged.
class InvitationLinkStore final : public QObject {
    Q_OBJECT

public:
    using ActionHandler = std::function<void(const app_logic::InvitationLinkAction&)>;
    using InvalidHandler = std::function<void()>;

    static constexpr std::string_view persistenceKey = "quorla.invitation.pending";

    // Ages are read on `wallClock` (milliseconds since 1970); the expiry timer sleeps on
    // `timerClock`, a clock that counts suspended time (MonotonicClock in the application). A
    // stored value that does not read, and one three days old, are removed here.
    InvitationLinkStore(std::shared_ptr<shared_preferences::PreferencesFile> persistence,
                        std::shared_ptr<runtime::Clock> wallClock,
                        std::shared_ptr<runtime::Clock> timerClock, QObject* parent = nullptr);
    // Cancels the expiry timer.
    ~InvitationLinkStore() override;

    [[nodiscard]] const app_logic::InvitationLinkState& state() const { return state_; }

    // Told every action other than `None`; none is set at first.
    [[nodiscard]] const ActionHandler& onAction() const { return onAction_; }
    void setOnAction(ActionHandler handler);
    // Told about an invalid link; one that came while no handler was set is told to the next
    // handler at once, however many came.
    [[nodiscard]] const InvalidHandler& onInvalid() const { return onInvalid_; }
    void setOnInvalid(InvalidHandler handler);

    // A link the navigator resolved; a token that is no invitation token counts as invalid.
    void receive(const app_logic::InvitationLinkResolution& resolution);
    void continuePending(app_logic::InvitationLinkSession session);
    // Ends the pending invitation when it is still the one accepted.
    void accepted(const std::optional<app_logic::PendingWorkspaceInvitation>& invitation);
    // Joins with `store`; the joined workspace, or none (the invitation then stays pending and
    // the sharing store has shown why).
    QCoro::Task<std::optional<domain::WorkspaceId>> acceptInvitation(WorkspaceSharingStore& store);
    // The user abandoned the invitation.
    void cancel();

Q_SIGNALS:
    void stateChanged();

private:
    void send(const app_logic::InvitationLinkEvent& event);
    void storePending();
    void scheduleExpiration();
    // Seconds since 2001-01-01T00:00:00Z on the wall clock.
    [[nodiscard]] double now() const;

    app_logic::InvitationLinkState state_;
    ActionHandler onAction_;
    InvalidHandler onInvalid_;
    bool invalidPending_ = false;
    const std::shared_ptr<shared_preferences::PreferencesFile> persistence_;
    const std::shared_ptr<runtime::Clock> wallClock_;
    const std::shared_ptr<runtime::Clock> timerClock_;
    app_logic::InvitationLinkSession session_ = app_logic::InvitationLinkSession::loading;
    std::optional<runtime::TaskHandle<void>> expirationTask_;
};

}  // namespace quorla::app_composition
