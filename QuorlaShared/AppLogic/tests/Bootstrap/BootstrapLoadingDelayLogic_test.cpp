/*
 * Pins the loading delay as plain functions over a state value and a clock reading in
 * milliseconds: start stamps the time, reveal turns the indicator on once 1000 ms have passed, and
 * deadline tells when that will be. Start has to come first, since a state without a start time
 * has no deadline and stays hidden.
 */
#include "AppLogic/Bootstrap/BootstrapLoadingDelayLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quorla::app_logic {
namespace bootstrap_loading_delay_test {

using State = BootstrapLoadingDelayState;
namespace Logic = BootstrapLoadingDelayLogic;

TEST(BootstrapLoadingDelayLogicTest, RevealsTheIndicatorFromTheFullSecondOn) {
    struct Case {
        const char* name;
        State state;
        double now;
        bool visible;
    };
    const State started{.startedAtMilliseconds = 5000, .isVisible = false};
    const std::vector<Case> cases{
        {"999 ms after the start", started, 5999, false},
        {"exactly 1000 ms after the start", started, 6000, true},
        {"later", started, 60000, true},
        {"never started", State{}, 1e12, false},
        {"already visible, clock set back",
         {.startedAtMilliseconds = 5000, .isVisible = true},
         0,
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);

        const State revealed = Logic::reveal(each.state, each.now);

        // Comparing the whole state also shows that reveal leaves the start time alone.
        EXPECT_EQ(revealed, (State{.startedAtMilliseconds = each.state.startedAtMilliseconds,
                                   .isVisible = each.visible}));
    }
}

TEST(BootstrapLoadingDelayLogicTest, ASecondStartKeepsTheFirstTime) {
    const State first = Logic::start(State{}, 5000);

    // Restarting the clock here would move the deadline to 6900; with 5000 kept, the indicator
    // still shows at 6000.
    const State second = Logic::start(first, 5900);

    EXPECT_EQ(first, (State{.startedAtMilliseconds = 5000, .isVisible = false}));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(Logic::reveal(second, 5999).isVisible);
    EXPECT_TRUE(Logic::reveal(second, 6000).isVisible);
}

TEST(BootstrapLoadingDelayLogicTest, TheDeadlineIsOneSecondAfterTheStartAndNoneBefore) {
    EXPECT_EQ(Logic::deadline(State{}), std::nullopt);
    EXPECT_EQ(Logic::deadline(Logic::start(State{}, 5000)), 6000);
}

}  // namespace bootstrap_loading_delay_test
}  // namespace quorla::app_logic
