/*
 * Checks, as a table of cases, the scroll offset that brings a padded tab into view with the least
 * movement, held between 0 and content width minus viewport width.
 */
#include "AppLogic/TaskList/TaskListTabScrollLogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorla::app_logic {
namespace task_list_tab_scroll_test {

TEST(TaskListTabScrollLogicTest, OffsetThatShowsTheTab) {
    struct Case {
        const char* name;
        double contentWidth;
        bool isRTL;
        double scrollOffset;
        // The width comes first and x second: {80, 200} with padding 10 spans 190 to 290.
        TaskListTabLayout tab;
        double viewportWidth;
        // At the high edge the offset is the padded end minus the viewport: {80, 500} ends at 590,
        // and 590 - 300 = 290. For {80, 920} that gives 1010 - 300 = 710, which the maximum of
        // 1000 - 300 cuts to 700. A tab of 400 cannot fit in 300, so the reading direction decides
        // which end shows.
        double expected;
    };
    // Padding 10 throughout: the padded tab spans x − 10 ... x + width + 10.
    const std::vector<Case> cases{
        {"content narrower than the viewport", 300, false, 50, {100, 250}, 400, 0},
        {"already visible keeps the offset", 1000, false, 100, {80, 200}, 300, 100},
        {"visible at an offset beyond the end is clamped", 1000, false, 900, {80, 750}, 300, 700},
        {"left of the view: start comes to the low edge", 1000, false, 400, {80, 200}, 300, 190},
        {"right of the view: end comes to the high edge", 1000, false, 0, {80, 500}, 300, 290},
        {"near the start clamps to 0", 1000, false, 300, {80, 5}, 300, 0},
        {"near the end clamps to the maximum", 1000, false, 0, {80, 920}, 300, 700},
        {"wider than the viewport shows its start", 1000, false, 0, {400, 200}, 300, 190},
        {"wider than the viewport, RTL, shows its end", 1000, true, 0, {400, 200}, 300, 310},
        {"wider and RTL, clamped to the maximum", 1000, true, 0, {400, 900}, 300, 700},
        {"wider, clamped to 0", 1000, false, 0, {400, 0}, 300, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskListTabScrollLogic::offset(row.contentWidth, row.isRTL, 10, row.scrollOffset,
                                                 row.tab, row.viewportWidth),
                  row.expected);
    }
}

}  // namespace task_list_tab_scroll_test
}  // namespace quorla::app_logic
