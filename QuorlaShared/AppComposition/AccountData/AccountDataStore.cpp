/*
 * Republishes the controller's account data to observers, laid over with the new order key of a
 * list being moved until the local reads have caught up. Each controller state arrives in
 * `receiveControllerState`, which keeps it unaltered in `sourceState_`, derives the shown `state_`
 * through `presented`, and starts the cache refresh and failure report that the change calls for
 * before it signals. A move is begun, marked as saved and ended under one id, and calls with an
 * outdated id do nothing. Starting, stopping and retrying are left to the controller.
 */
#include "AppComposition/AccountData/AccountDataStore.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/AccountSession/AttachmentCacheComposition.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountDataLogic.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/Attachments/AttachmentCacheUsageRefreshing.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
namespace {

// The attachment cache's share of what the state shows: the ready account in its workspace.
std::optional<app_logic::AttachmentCacheScope> attachmentCacheScopeOf(
    const app_logic::AccountDataState& state) {
    // Any other local state has no scope, so comparing scopes also notices when the account stops
    // being ready.
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state.local.value);
    if (ready == nullptr) {
        return std::nullopt;
    }
    return app_logic::AttachmentCacheScope::of(ready->user.id, ready->workspace.id);
}

// Ends the change registration and the signal stream however the observation leaves.
struct UserCreatedTaskObservationEnd {
    local_db::ReactiveQuerySubscription subscription;
    runtime::AsyncStream<std::monostate>::Continuation continuation;

    ~UserCreatedTaskObservationEnd() {
        subscription.unsubscribe();
        continuation.finish();
    }
};

}  // namespace

// `controller` must not be null: its state is read while the members are initialised. That first
// state does not pass through `receiveControllerState`, so by itself it causes no cache refresh
// and no failure report.
AccountDataStore::AccountDataStore(
    std::shared_ptr<app_logic::AccountDataController> controller,
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics,
    std::shared_ptr<app_logic::AttachmentCacheUsageRefreshing> attachmentCacheUsage,
    QObject* parent)
    : QObject(parent),
      controller_(std::move(controller)),
      analytics_(std::move(analytics)),
      attachmentCacheUsage_(std::move(attachmentCacheUsage)),
      state_(controller_->state()),
      sourceState_(state_) {
    // The controller may outlive the store: its callbacks hold the store weakly.
    controller_->onStateChange = [store =
                                      QPointer(this)](const app_logic::AccountDataState& state) {
        if (store) {
            store->receiveControllerState(state);
        }
    };
    controller_->onListDeletionLimitExceeded = [store = QPointer(this)] {
        if (store) {
            store->raiseListDeletionLimitNoticeRevision();
        }
    };
}

AccountDataStore::~AccountDataStore() = default;

// A null `analytics` turns the reporting of sync failures off.
void AccountDataStore::setAnalytics(
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics) {
    analytics_ = std::move(analytics);
}

app_logic::AccountDataScreenState AccountDataStore::screenState(bool authenticated) const {
    return app_logic::AccountDataLogic::resolve(
        authenticated, app_logic::AccountDataLogic::localStatus(state_.local), state_.syncFailure);
}

QCoro::Task<void> AccountDataStore::start() {
    return controller_->start();
}

QCoro::Task<void> AccountDataStore::stop() {
    return controller_->stop();
}

QCoro::Task<void> AccountDataStore::retry() {
    return controller_->retry();
}

// Ends without calling `receive` when the controller has no query for the user. Otherwise it runs
// until the token is cancelled or the stream ends; errors other than a cancellation reach the
// awaiting caller.
QCoro::Task<void> AccountDataStore::observeUserCreatedTaskExists(domain::UserId userID,
                                                                 std::function<void(bool)> receive,
                                                                 runtime::CancellationToken token) {
    const auto query = controller_->observeUserCreatedTaskExists(userID);
    if (!query) {
        co_return;
    }
    // Nothing below touches the store: the observation may outlive it.
    auto [changes, continuation] =
        runtime::AsyncStream<std::monostate>::create(runtime::StreamBuffering::newestOnly);
    const UserCreatedTaskObservationEnd end{
        .subscription = query->subscribe([continuation] {
            runtime::runOnMainThread([continuation] { continuation.yield({}); });
        }),
        .continuation = continuation,
    };
    // Triggers the first reading without waiting for a change. It follows the subscription, so a
    // change made in between is not missed; with newest-only buffering, a burst of changes during
    // a read leads to one further read.
    continuation.yield({});
    try {
        while (co_await changes.next(token)) {
            auto reading = app_logic::read(*query);
            const auto exists = co_await std::move(reading);
            // The read is not given the token, so it can finish after a cancellation; `receive`
            // must not hear of it then.
            if (token.isCancelled()) {
                co_return;
            }
            // Called after every reading, also when the answer is the same as before; a reading
            // without a value counts as false.
            receive(exists.value_or(false));
        }
    } catch (const runtime::CancellationError&) {
        // The task was cancelled while it waited for a change.
    }
}

// `list` already carries the new order key. Without a ready account, or with a list outside its
// workspace or its lists, nothing changes and there is no id.
std::optional<QUuid> AccountDataStore::beginListMovePresentation(const domain::List& list) {
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state_.local.value);
    if (ready == nullptr || list.workspaceId != ready->workspace.id ||
        std::ranges::find(ready->lists, list.id, &domain::List::id) == ready->lists.end()) {
        return std::nullopt;
    }
    const QUuid id = QUuid::createUuid();
    // Replaces a presentation still under way, whose id stops working. `sourceState_` keeps the
    // controller's order, to which `endListMovePresentation` returns.
    listMovePresentation_ = ListMovePresentation{
        .id = id, .userID = ready->user.id, .list = list, .savedAfterReadGeneration = {}};
    setState(app_logic::AccountDataLogic::replacingListOrderKey(list, state_));
    return id;
}

void AccountDataStore::markListMoveSaved(const QUuid& id, const domain::List& list) {
    if (!listMovePresentation_ || listMovePresentation_->id != id) {
        return;
    }
    listMovePresentation_->list = list;
    // With 7 recorded here, a state published at generation 7 keeps the moved key unless it
    // carries that key itself, while generation 8 ends the presentation. Until this is set, a
    // matching key does not end it either.
    listMovePresentation_->savedAfterReadGeneration = controller_->localProjectionReadGeneration();
    setState(app_logic::AccountDataLogic::replacingListOrderKey(list, state_));
}

void AccountDataStore::endListMovePresentation(const QUuid& id) {
    if (!listMovePresentation_ || listMovePresentation_->id != id) {
        return;
    }
    listMovePresentation_.reset();
    // Copied because `receiveControllerState` assigns to `sourceState_` while still reading its
    // argument.
    const auto latest = sourceState_;
    receiveControllerState(latest);
}

void AccountDataStore::receiveControllerState(const app_logic::AccountDataState& incoming) {
    const auto previousFailure = state_.syncFailure;
    const auto previousScope = attachmentCacheScopeOf(state_);
    sourceState_ = incoming;
    // Observers hear of the new state only once the store has finished with it, so one that
    // calls back in sees it whole.
    auto next = presented(incoming);
    // Compares what is shown, so a read that differs only in the order key being covered raises no
    // signal.
    const bool changed = next != state_;
    state_ = std::move(next);

    const auto scope = attachmentCacheScopeOf(state_);
    // Losing the scope raises the revision too, which voids a refresh that has not begun yet.
    if (scope != previousScope) {
        ++attachmentCacheScopeRevision_;
        if (scope) {
            refreshAttachmentCacheUsage(*scope);
        }
    }
    // Reports a failure when it appears or changes: offline followed by offline counts once,
    // offline, none, offline twice.
    if (incoming.syncFailure && incoming.syncFailure != previousFailure) {
        reportSyncFailure(*incoming.syncFailure);
    }
    if (changed) {
        Q_EMIT stateChanged();
    }
}

// Not a pure conversion: it drops the move once the account, workspace or list no longer fits or
// the save has been read back. `presentation` refers into the optional, so it must not be used
// after `dropped()`.
app_logic::AccountDataState AccountDataStore::presented(
    const app_logic::AccountDataState& incoming) {
    if (!listMovePresentation_) {
        return incoming;
    }
    const auto dropped = [&] {
        listMovePresentation_.reset();
        return incoming;
    };
    const auto& presentation = *listMovePresentation_;
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&incoming.local.value);
    if (ready == nullptr || ready->user.id != presentation.userID ||
        ready->workspace.id != presentation.list.workspaceId) {
        return dropped();
    }
    const auto received = std::ranges::find(ready->lists, presentation.list.id, &domain::List::id);
    if (received == ready->lists.end()) {
        return dropped();
    }
    // A saved move ends with a read started after the save, or once a read carries it.
    if (presentation.savedAfterReadGeneration &&
        (*presentation.savedAfterReadGeneration <
             controller_->publishedLocalProjectionReadGeneration() ||
         received->orderKey == presentation.list.orderKey)) {
        return dropped();
    }
    return app_logic::AccountDataLogic::replacingListOrderKey(presentation.list, incoming);
}

void AccountDataStore::refreshAttachmentCacheUsage(const app_logic::AttachmentCacheScope& scope) {
    // Without a refresher of its own the store asks the shared composition at each call; if its
    // effects cannot refresh usage either, nothing happens.
    auto refresher = attachmentCacheUsage_;
    if (!refresher) {
        refresher = std::dynamic_pointer_cast<app_logic::AttachmentCacheUsageRefreshing>(
            AttachmentCacheComposition::shared().effects);
    }
    if (!refresher) {
        return;
    }
    // Not kept and never cancelled: a refresh overtaken by another change finds the revision
    // moved on and does nothing.
    runtime::spawn([store = QPointer(this), revision = attachmentCacheScopeRevision_, scope,
                    refresher = std::move(refresher)]() -> QCoro::Task<void> {
        // The scope alone would not do: after a change from A to B and back to A, both refreshes
        // for A match it, but only the later one has the current revision.
        if (!store || store->attachmentCacheScopeRevision_ != revision ||
            attachmentCacheScopeOf(store->state_) != scope) {
            co_return;
        }
        auto refreshing = refresher->refreshUsage(scope);
        co_await std::move(refreshing);
    });
}

void AccountDataStore::reportSyncFailure(app_logic::AccountDataSyncFailure failure) const {
    if (!analytics_) {
        return;
    }
    using app_logic::ProductErrorKind;
    analytics_->report({app_logic::ProductEvent::ProductError{
        .area = app_logic::ProductErrorArea::sync,
        .errorKind = failure == app_logic::AccountDataSyncFailure::offline
                         ? ProductErrorKind::network
                         : ProductErrorKind::unavailable}});
}

void AccountDataStore::raiseListDeletionLimitNoticeRevision() {
    // Wraps in unsigned arithmetic: signed overflow is undefined.
    listDeletionLimitNoticeRevision_ = static_cast<std::int64_t>(
        static_cast<std::uint64_t>(listDeletionLimitNoticeRevision_) + 1U);
    // Signals at every call, so a repeated notice is noticed as well. After the largest value
    // comes the smallest, so a new notice shows as a different number, not always a larger one.
    Q_EMIT listDeletionLimitNoticeRevisionChanged();
}

// For the move methods, which alter an order key only: `sourceState_`, the cache scope and the
// failure report are left alone.
void AccountDataStore::setState(app_logic::AccountDataState state) {
    if (state != state_) {
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }
}

}  // namespace quorla::app_composition
