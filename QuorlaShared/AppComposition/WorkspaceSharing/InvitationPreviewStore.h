// The preview of the invitation the join screen shows: read once per token, then kept current as
// the user's workspaces change and as the invitation's expiry passes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include "AppLogic/WorkspaceSharing/InvitationPreviewState.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/Documents/InvitationPreviewDocument.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class InvitationPreviewSource;
}

namespace quorla::runtime {
class Clock;
}

namespace quorla::app_composition {

// Main thread only. Every `stop()` (and so every `load`) starts a new generation: a read or a
// timer of an older one changes nothing. Expiry is judged on the wall clock `now`; the timer that
// turns a ready preview into an expired one sleeps on the monotonic `clock`, so a change of the
// wall clock does not move it. `stateChanged` fires only on a change.
class InvitationPreviewStore final : public QObject {
    Q_OBJECT

public:
    // `now` reads seconds since 1970-01-01T00:00:00Z. `clock` (the monotonic clock in the
    // application) outlives the store.
    InvitationPreviewStore(std::shared_ptr<app_logic::InvitationPreviewSource> source,
                           std::function<double()> now, runtime::Clock& clock,
                           QObject* parent = nullptr);
    // Ends the expiry timer.
    ~InvitationPreviewStore() override;

    [[nodiscard]] const app_logic::InvitationPreviewState& state() const { return state_; }

    // Shows `loading`, then the preview of `invitationToken` for a user of `workspaceIds`, or
    // `failed` when the read fails; nothing is read for a malformed token. Returns once the read
    // ended; its result is dropped after a `stop()`, a newer load or the cancellation of
    // `cancellation`.
    QCoro::Task<void> load(std::string invitationToken,
                           std::vector<domain::WorkspaceId> workspaceIds,
                           runtime::CancellationToken cancellation = {});
    // Abandons the read under way and the timer, and forgets the preview; the state stays.
    void stop();
    // Derives the state again for these workspaces when a preview was read.
    void updateWorkspaceIds(std::vector<domain::WorkspaceId> workspaceIds);

Q_SIGNALS:
    void stateChanged();

private:
    static QCoro::Task<void> expireAfter(QPointer<InvitationPreviewStore> store,
                                         std::int64_t generation, runtime::Clock& clock,
                                         double untilMilliseconds,
                                         runtime::CancellationToken token);

    void refresh();
    void cancelExpiration();
    void setState(app_logic::InvitationPreviewState state);

    app_logic::InvitationPreviewState state_;
    std::shared_ptr<app_logic::InvitationPreviewSource> source_;
    std::function<double()> now_;
    runtime::Clock& clock_;
    std::int64_t generation_ = 0;
    std::optional<firestore::InvitationPreviewDocument> preview_;
    std::vector<domain::WorkspaceId> workspaceIds_;
    std::optional<runtime::TaskHandle<void>> expirationTask_;
};

}  // namespace quorla::app_composition
