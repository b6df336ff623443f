/*
 * Checks the advertising decision row by row from a count, a mark and an ad-free flag.
 */
#include "AppLogic/Advertising/WorkspaceAdvertisingLogic.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace workspace_advertising_logic_test {

TEST(WorkspaceAdvertisingLogicTest, AdsShowOnlyPastThirtyOrAfterTheMarkAndNeverWhenAdFree) {
    struct Case {
        const char* name;
        std::int64_t count;
        bool marked;
        bool adFree;
        WorkspaceAdvertisingDecision expected;
    };
    // The first expected flag tells whether the limit counts as exceeded: the count is above 30,
    // or the mark is set. The second tells whether ads show, which also needs the workspace not to
    // be ad-free. So 31 while ad-free gives true, false, and a count of 0 with the mark gives
    // true, true.
    const Case cases[] = {
        {"thirty is not exceeded", 30, false, false, {false, false}},
        {"thirty-one is exceeded", 31, false, false, {true, true}},
        {"thirty-one while ad-free is exceeded without ads", 31, false, true, {true, false}},
        {"a mark holds when the count falls to zero", 0, true, false, {true, true}},
        {"a mark while ad-free shows no ads", 0, true, true, {true, false}},
        {"nothing counted and no mark", 0, false, false, {false, false}},
        {"a negative count is below", -5, false, false, {false, false}},
        {"the largest count", std::numeric_limits<std::int64_t>::max(), false, false, {true, true}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WorkspaceAdvertisingLogic::evaluate(row.count, row.marked, row.adFree),
                  row.expected);
    }
}

}  // namespace workspace_advertising_logic_test
}  // namespace quorla::app_logic
