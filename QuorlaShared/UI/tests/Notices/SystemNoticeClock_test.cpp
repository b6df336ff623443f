/*
 * Checks that a sleep of zero completes without throwing and that a cancelled sleep throws
 * CancellationError instead of running its full length.
 */
#include "UI/Notices/SystemNoticeClock.h"

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::ui {
namespace {

TEST(SystemNoticeClockTest, ASleepOfNoTimeEndsAtOnce) {
    SystemNoticeClock clock;

    EXPECT_NO_THROW(runtime::runToCompletion(clock.sleep(0, {})));
}

TEST(SystemNoticeClockTest, ACancelledSleepFails) {
    SystemNoticeClock clock;
    runtime::CancellationSource cancelledBefore;
    cancelledBefore.cancel();
    runtime::CancellationSource cancelledDuring;

    // This sleep is requested before its token is cancelled, while the other is given a token
    // already cancelled; both must fail.
    auto during = clock.sleep(60000, cancelledDuring.token());
    cancelledDuring.cancel();

    EXPECT_THROW(runtime::runToCompletion(clock.sleep(60000, cancelledBefore.token())),
                 runtime::CancellationError);
    EXPECT_THROW(runtime::runToCompletion(std::move(during)), runtime::CancellationError);
}

}  // namespace
}  // namespace quorla::ui
