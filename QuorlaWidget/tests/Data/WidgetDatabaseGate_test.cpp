/*
 * Counts overlapping uses of the widget database and checks that the resume and suspend callbacks
 * run at the outer edges alone. A Use object begins on construction and ends on destruction.
 */
#include "QuorlaWidget/Data/WidgetDatabaseGate.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::widget {
namespace {

TEST(WidgetDatabaseGateTest, OverlappingUsesResumeOnceAtTheFirstAndSuspendOnceAfterTheLast) {
    std::vector<std::string> calls;
    WidgetDatabaseGate gate([&] { calls.push_back("resume"); },
                            [&] { calls.push_back("suspend"); });

    {
        WidgetDatabaseGate::Use first(gate);
        {
            WidgetDatabaseGate::Use second(gate);
            EXPECT_EQ(gate.widgetDatabaseUseCount(), 2);
        }
        // The inner use has ended, but the count went from 2 to 1, not to 0, so there is no
        // suspend yet.
        EXPECT_EQ(calls, std::vector<std::string>{"resume"});
    }
    EXPECT_EQ(gate.widgetDatabaseUseCount(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "suspend"}));

    gate.begin();
    gate.end();

    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "suspend", "resume", "suspend"}));
}

TEST(WidgetDatabaseGateTest, AUseEndsWhenItsScopeIsLeftByAnError) {
    int suspends = 0;
    WidgetDatabaseGate gate([] {}, [&] { ++suspends; });

    try {
        WidgetDatabaseGate::Use use(gate);
        // Unwinding destroys the Use before the handler runs, which suspends the database.
        throw std::runtime_error("the write failed");
    } catch (const std::runtime_error&) {
    }

    EXPECT_EQ(gate.widgetDatabaseUseCount(), 0);
    EXPECT_EQ(suspends, 1);
}

}  // namespace
}  // namespace quorla::widget
