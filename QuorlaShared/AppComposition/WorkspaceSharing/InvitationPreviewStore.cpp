/*
 * Loads one invitation preview and derives the state to show from it, the user's workspaces and
 * the current time. A finished read, a change of workspaces and the expiry timer lead to refresh,
 * which judges the preview anew and arms a timer while it is ready. Work that suspends keeps a
 * QPointer and a generation number, and checks both on resuming before it touches the store.
 */
#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"

#include <utility>
#include <variant>

#include "AppLogic/WorkspaceSharing/InvitationPreviewLogic.h"
#include "AppLogic/WorkspaceSharing/InvitationPreviewSource.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

InvitationPreviewStore::InvitationPreviewStore(
    std::shared_ptr<app_logic::InvitationPreviewSource> source, std::function<double()> now,
    runtime::Clock& clock, QObject* parent)
    : QObject(parent), source_(std::move(source)), now_(std::move(now)), clock_(clock) {}

// The generation is not raised here: a read still under way finds its QPointer null and ends.
InvitationPreviewStore::~InvitationPreviewStore() {
    cancelExpiration();
}

QCoro::Task<void> InvitationPreviewStore::load(std::string invitationToken,
                                               std::vector<domain::WorkspaceId> workspaceIds,
                                               runtime::CancellationToken cancellation) {
    // Must come before the generation is copied, because stop raises it. Copied earlier, the
    // number would already be stale and this load would drop its own result.
    stop();
    const std::int64_t generation = generation_;
    workspaceIds_ = std::move(workspaceIds);
    setState(app_logic::InvitationPreviewState::loading());
    const auto id = app_logic::InvitationPreviewLogic::documentID(invitationToken);
    if (!id) {
        setState(app_logic::InvitationPreviewState::unavailable(
            app_logic::InvitationPreviewUnavailableReason::missing));
        co_return;
    }
    const QPointer<InvitationPreviewStore> self(this);
    // The read keeps the source it started on.
    const auto source = source_;
    std::optional<firestore::InvitationPreviewDocument> preview;
    bool failed = false;
    // A failure is only noted here. Whether it may be shown depends on the staleness check below,
    // which has to run first for failed reads as well.
    try {
        auto fetching = source->fetch(*id);
        preview = co_await std::move(fetching);
    } catch (...) {
        failed = true;
    }
    // The null test comes first because the next one reads through self. A read cancelled by its
    // token alone leaves the state at loading.
    if (!self || self->generation_ != generation || cancellation.isCancelled()) {
        co_return;
    }
    if (failed) {
        self->setState(app_logic::InvitationPreviewState::failed());
        co_return;
    }
    self->preview_ = std::move(preview);
    self->refresh();
}

void InvitationPreviewStore::stop() {
    ++generation_;
    cancelExpiration();
    preview_.reset();
}

void InvitationPreviewStore::updateWorkspaceIds(std::vector<domain::WorkspaceId> workspaceIds) {
    workspaceIds_ = std::move(workspaceIds);
    // While a read is under way there is no preview yet; the ids stored above are then used by the
    // refresh that follows the read, in place of those given to load.
    if (preview_) {
        refresh();
    }
}

void InvitationPreviewStore::refresh() {
    cancelExpiration();
    setState(app_logic::InvitationPreviewLogic::state(preview_, workspaceIds_, now_()));
    const auto* ready = std::get_if<app_logic::InvitationPreviewState::Ready>(&state_.value);
    if (ready == nullptr) {
        return;
    }
    // The clock is read again: the delay counts from now, not from the state's reading.
    const double delaySeconds =
        app_logic::InvitationPreviewLogic::expirationDate(ready->document) - now_();
    // Covers an expiry that falls between the two readings: with an expiry at 100.0, a state
    // judged at 99.9 is ready, but a second reading of 100.1 leaves -0.1 seconds, so no timer is
    // started.
    if (delaySeconds <= 0) {
        setState(app_logic::InvitationPreviewState::unavailable(
            app_logic::InvitationPreviewUnavailableReason::expired));
        return;
    }
    // Seconds become a deadline on the other clock: 2.5 seconds left at a reading of 5000 gives
    // 7500.
    const double untilMilliseconds = clock_.nowMilliseconds() + delaySeconds * 1000;
    expirationTask_ =
        runtime::spawn([store = QPointer<InvitationPreviewStore>(this), generation = generation_,
                        &clock = clock_, untilMilliseconds](runtime::CancellationToken token) {
            return expireAfter(store, generation, clock, untilMilliseconds, std::move(token));
        });
}

QCoro::Task<void> InvitationPreviewStore::expireAfter(QPointer<InvitationPreviewStore> store,
                                                      std::int64_t generation,
                                                      runtime::Clock& clock,
                                                      double untilMilliseconds,
                                                      runtime::CancellationToken token) {
    try {
        auto sleeping = clock.sleep(untilMilliseconds, token);
        co_await std::move(sleeping);
    } catch (const runtime::CancellationError&) {
        co_return;
    }
    if (!store || store->generation_ != generation || token.isCancelled()) {
        co_return;
    }
    // Judges the preview again instead of declaring it expired: if the wall clock was set back
    // meanwhile, the preview can still be ready and a new timer is armed.
    store->refresh();
}

void InvitationPreviewStore::cancelExpiration() {
    if (expirationTask_) {
        expirationTask_->cancel();
        expirationTask_.reset();
    }
}

void InvitationPreviewStore::setState(app_logic::InvitationPreviewState state) {
    runtime::assignIfChanged(state_, std::move(state), [this] { Q_EMIT stateChanged(); });
}

}  // namespace quorla::app_composition
