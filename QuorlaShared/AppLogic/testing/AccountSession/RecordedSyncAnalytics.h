// An account's sync analytics for tests: its events recorded, its clock set by the test.
#pragma once

#include <memory>

#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"

namespace quorla::app_logic::testing {

// `metrics` reads `*now` and reports to `reporter`; copies share all three.
struct RecordedSyncAnalytics {
    std::shared_ptr<RecordingProductAnalytics> reporter =
        std::make_shared<RecordingProductAnalytics>();
    std::shared_ptr<domain::Instant> now =
        std::make_shared<domain::Instant>(domain::Instant{.seconds = 1'700'000'000});
    std::shared_ptr<AccountSyncAnalytics> metrics =
        std::make_shared<AccountSyncAnalytics>(reporter, [now = now] { return *now; });
};

}  // namespace quorla::app_logic::testing
