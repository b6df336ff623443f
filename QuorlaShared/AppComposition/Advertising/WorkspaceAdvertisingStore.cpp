/*
 * Combines a stored mark, an ad-free input and a live count into the one flag that tells whether
 * ads show. update() enters or keeps a scope and installs the count query; each startRead() brings
 * a count back in a coroutine, and refreshDecision() weighs the three together. A change of scope
 * goes through stop(), whose raised generation makes callbacks and reads begun earlier come to
 * nothing.
 */
#include "AppComposition/Advertising/WorkspaceAdvertisingStore.h"

#include <utility>

#include "AppComposition/Advertising/WorkspaceAdvertisingStorage.h"
#include "AppLogic/Advertising/WorkspaceAdvertisingLogic.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/MainQueue.h"
#include "Runtime/Observation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

WorkspaceAdvertisingStore::WorkspaceAdvertisingStore(
    std::shared_ptr<WorkspaceAdvertisingStorage> storage, QObject* parent)
    : QObject(parent), storage_(std::move(storage)) {}

WorkspaceAdvertisingStore::~WorkspaceAdvertisingStore() {
    if (subscription_) {
        subscription_->unsubscribe();
    }
}

void WorkspaceAdvertisingStore::update(const std::optional<domain::UserId>& userID,
                                       const std::optional<domain::WorkspaceId>& workspaceID,
                                       bool hasAdFree,
                                       const std::optional<CountQuery>& countQuery) {
    if (!userID || !workspaceID) {
        stop();
        return;
    }
    if (userID_ != userID || workspaceID_ != workspaceID) {
        // Clears the former scope's count and query first. Otherwise the count of one workspace
        // would be weighed against the mark of the next at refreshDecision() below, and could mark
        // the wrong workspace for good.
        stop();
        userID_ = userID;
        workspaceID_ = workspaceID;
        thresholdExceeded_ = storage_->thresholdExceeded(*workspaceID);
    }
    hasAdFree_ = hasAdFree;
    // Decides before any count has landed: in a new scope the count is still 0, so the stored mark
    // and the ad-free input speak first.
    refreshDecision();
    if (query_ || !countQuery) {
        return;
    }
    query_ = countQuery;
    const std::uint64_t generation = scopeGeneration_;
    // Called on any thread: the store is looked at only on the main thread.
    subscription_ = query_->subscribe([store = QPointer(this), generation] {
        runtime::runOnMainThread([store, generation] {
            if (store && store->scopeGeneration_ == generation && store->query_) {
                startRead(store, *store->query_, generation);
            }
        });
    });
    // Subscribing comes before this first read, so a change that falls between the two starts a
    // read of its own.
    startRead(QPointer(this), *query_, generation);
}

void WorkspaceAdvertisingStore::stop() {
    ++scopeGeneration_;
    if (subscription_) {
        subscription_->unsubscribe();
    }
    subscription_.reset();
    query_.reset();
    userID_.reset();
    workspaceID_.reset();
    hasAdFree_ = false;
    thresholdExceeded_ = false;
    currentCount_ = 0;
    setShouldShowAds(false);
}

void WorkspaceAdvertisingStore::refreshDecision() {
    if (!workspaceID_) {
        setShouldShowAds(false);
        return;
    }
    const auto decision = app_logic::WorkspaceAdvertisingLogic::evaluate(
        currentCount_, thresholdExceeded_, hasAdFree_);
    // Written only at the crossing, never again while the mark is set.
    if (decision.thresholdExceeded && !thresholdExceeded_) {
        storage_->markThresholdExceeded(*workspaceID_);
    }
    thresholdExceeded_ = decision.thresholdExceeded;
    setShouldShowAds(decision.shouldShowAds);
}

void WorkspaceAdvertisingStore::startRead(QPointer<WorkspaceAdvertisingStore> store,
                                          CountQuery query, std::uint64_t generation) {
    runtime::spawn([store, query = std::move(query), generation]() -> QCoro::Task<void> {
        auto reading = app_logic::read(query);
        const auto count = co_await std::move(reading);
        // The store is tested before its members, as it may be gone after the wait. A failed read
        // keeps the last count and decision.
        if (!store || store->scopeGeneration_ != generation || !count) {
            co_return;
        }
        store->currentCount_ = *count;
        store->refreshDecision();
    });
}

void WorkspaceAdvertisingStore::setShouldShowAds(bool value) {
    runtime::assignIfChanged(shouldShowAds_, value, [this] { Q_EMIT shouldShowAdsChanged(); });
}

}  // namespace quorla::app_composition
