/*
 * Turns the course of an account's synchronisation into analytics events and two diagnostic
 * fields, the last sync time and the last error. A measurement opened by beginSync collects counts
 * from recordApplied until finishSync closes it with the same token. The observing flag outlives a
 * successful measurement, so later applies are reported singly; a failure, a discard or
 * stopObserving clears it until the next beginSync.
 */
#include "AppLogic/AccountSession/AccountSyncAnalytics.h"

#include <utility>

namespace quorla::app_logic {
namespace {

ProductErrorKind productErrorKindOf(InitialSyncRemoteError::Reason reason) {
    switch (reason) {
        case InitialSyncRemoteError::Reason::offline:
            return ProductErrorKind::network;
        case InitialSyncRemoteError::Reason::accessDenied:
            return ProductErrorKind::permission;
        case InitialSyncRemoteError::Reason::syncFailed:
            return ProductErrorKind::unavailable;
    }
    // Reached only by a value outside the enumerators, for which the switch has no case.
    return ProductErrorKind::unavailable;
}

}  // namespace

AccountSyncAnalytics::AccountSyncAnalytics(std::shared_ptr<ProductAnalyticsReporting> analytics,
                                           std::function<domain::Instant()> now)
    : analytics_(std::move(analytics)), now_(std::move(now)) {}

std::int64_t AccountSyncAnalytics::beginSync(bool fullSync) {
    if (pending_ && pending_->fullSync == fullSync) {
        return pending_->token;
    }
    // Raised before use, so the first token is 1 and a replaced measurement's token never matches
    // again.
    ++nextToken_;
    observing_ = true;
    pending_ = Measurement{
        .token = nextToken_,
        .fullSync = fullSync,
        .direction =
            completedInitialSync_ ? ProductSyncDirection::pull : ProductSyncDirection::initial,
        .count = 0,
    };
    return nextToken_;
}

void AccountSyncAnalytics::finishSync(std::int64_t token, bool failed) {
    // A caller whose measurement was replaced, or already finished by another caller sharing the
    // token, ends here without a second event.
    if (!pending_ || pending_->token != token) {
        return;
    }
    // Copied because the report below still needs the direction and count after the reset.
    const Measurement finished = *pending_;
    pending_.reset();
    if (failed) {
        observing_ = false;
        lastSyncError_ = kSyncFailed;
    } else {
        // Set only on success, so a retry after a failed first sync is still measured as initial.
        completedInitialSync_ = true;
        markSynced();
    }
    analytics_->report({ProductEvent::SyncCompleted{
        .direction = finished.direction,
        .itemCount = finished.count,
        .result = failed ? ProductOperationResult::failed : ProductOperationResult::succeeded,
    }});
}

void AccountSyncAnalytics::discardSync(std::int64_t token) {
    if (pending_ && pending_->token == token) {
        pending_.reset();
        observing_ = false;
    }
}

void AccountSyncAnalytics::stopObserving() {
    pending_.reset();
    observing_ = false;
}

void AccountSyncAnalytics::recordApplied(std::int64_t count) {
    // Runs even when not observing, so the diagnostics stay current though no event is sent.
    markSynced();
    if (!observing_) {
        return;
    }
    if (pending_) {
        // Pages of 50 and 20 documents leave 70 here, sent as one event when the measurement
        // finishes.
        pending_->count += count;
        return;
    }
    // Outside a measurement an empty apply refreshes the sync time but sends no event.
    if (count > 0) {
        analytics_->report({ProductEvent::SyncCompleted{
            .direction = ProductSyncDirection::pull,
            .itemCount = count,
            .result = ProductOperationResult::succeeded,
        }});
    }
}

void AccountSyncAnalytics::recordSuccess() {
    markSynced();
}

void AccountSyncAnalytics::recordFailure(std::string code) {
    lastSyncError_ = std::move(code);
}

void AccountSyncAnalytics::recordSyncError(InitialAccountSyncError::Reason reason) {
    if (reason == InitialAccountSyncError::Reason::stopped) {
        return;
    }
    lastSyncError_ = std::string(domain::toRawValue(reason));
    // With a pending measurement the failure is reported when the measurement finishes.
    if (observing_ && !pending_) {
        // Reports a run of errors once: the next one finds the flag cleared and updates only the
        // last error.
        observing_ = false;
        analytics_->report({ProductEvent::SyncCompleted{
            .direction = ProductSyncDirection::pull,
            .itemCount = 0,
            .result = ProductOperationResult::failed,
        }});
    }
}

void AccountSyncAnalytics::recordUserConfigError(InitialSyncRemoteError error) {
    lastSyncError_ = std::string(domain::toRawValue(error.reason));
    analytics_->report({ProductEvent::ProductError{
        .area = ProductErrorArea::sync,
        .errorKind = productErrorKindOf(error.reason),
    }});
}

void AccountSyncAnalytics::markSynced() {
    lastSyncedAt_ = now_();
    // Any later success clears the stored error, so a remaining error is newer than the last sync
    // time.
    lastSyncError_.reset();
}

}  // namespace quorla::app_logic
