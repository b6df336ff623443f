// One account's sync measurements: the events of its synchronisations and the last exchange with
// the server and last failure that support diagnostics show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

// Measures a synchronisation from `beginSync` to `finishSync` and counts the documents applied
// meanwhile; the first measured success of the account is `initial`, every later one `pull`.
// While it observes without a measurement, applied documents are reported as they come. Every
// event goes to `report(event)` after the fields changed. Held by `shared_ptr`; main thread only;
// nothing fails.
class AccountSyncAnalytics {
public:
    AccountSyncAnalytics(std::shared_ptr<ProductAnalyticsReporting> analytics,
                         std::function<domain::Instant()> now);

    // The pending measurement's token when it has the same `fullSync` (the callers share it);
    // otherwise a new measurement that replaces the pending one without an event.
    [[nodiscard]] std::int64_t beginSync(bool fullSync);
    // Ends the pending measurement of `token` and reports it; nothing for another token.
    void finishSync(std::int64_t token, bool failed);
    // Drops the pending measurement of `token` without an event and stops observing.
    void discardSync(std::int64_t token);
    void stopObserving();

    void recordApplied(std::int64_t count);
    void recordSuccess();
    void recordFailure(std::string code);
    // `stopped` changes nothing.
    void recordSyncError(InitialAccountSyncError::Reason reason);
    void recordUserConfigError(InitialSyncRemoteError error);

    [[nodiscard]] const std::optional<domain::Instant>& lastSyncedAt() const {
        return lastSyncedAt_;
    }
    [[nodiscard]] const std::optional<std::string>& lastSyncError() const { return lastSyncError_; }

private:
    struct Measurement {
        std::int64_t token = 0;
        bool fullSync = false;
        ProductSyncDirection direction = ProductSyncDirection::initial;
        std::int64_t count = 0;
    };

    void markSynced();

    std::shared_ptr<ProductAnalyticsReporting> analytics_;
    std::int64_t nextToken_ = 0;
    std::optional<Measurement> pending_;
    bool completedInitialSync_ = false;
    bool observing_ = false;
    std::function<domain::Instant()> now_;
    std::optional<domain::Instant> lastSyncedAt_;
    std::optional<std::string> lastSyncError_;
};

}  // namespace quorla::app_logic
