/*
 * Checks the arithmetic that picks a strip's scroll offset, using plain numbers and no window.
 * Each case gives the tab to show, the spans of that tab and of the list-manager button, the
 * content width and the direction, and expects one exact offset. The viewport is 400 and the
 * margin 16 throughout.
 */
#include "UI/TaskList/TaskListTabStripLogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorla::ui {
namespace task_list_tab_strip_logic_test {

// Content 1000 wide with 16 at either end, seen through 400: offsets run from 0 to 600. Left to
// right Today is the first span and the list-manager button the last; right to left the other way.
TEST(TaskListTabStripLogicTest, TodayLeadsTheLastListBringsTheButtonAndOthersAreCentred) {
    // The order matters: "c" counts as the last list because it stands at the end here, not
    // because of anything in its case.
    const std::vector<TaskListTab> tabs{TaskListTab::today(), TaskListTab::list("a"),
                                        TaskListTab::list("b"), TaskListTab::list("c")};
    const TaskListTabStripSpan leftEnd{16, 60};
    // Ends at 940 + 44 = 984, which leaves the margin of 16 before 1000.
    const TaskListTabStripSpan rightEnd{940, 44};
    struct Case {
        const char* name;
        TaskListTab tab;
        TaskListTabStripSpan span;
        TaskListTabStripSpan listsButton;
        double contentWidth;
        bool rightToLeft;
        double offset;
    };
    // A middle tab is centred by its own middle: 500 + 80 / 2 - 400 / 2 = 340, the same in both
    // directions. The results are clamped: 100 + 30 - 200 = -70 becomes 0, and 900 + 30 - 200 =
    // 730 becomes 600. For the last list the button's end plus the margin decides: 620 + 44 + 16 -
    // 400 = 280. Content of 330 is narrower than the viewport, so there is nowhere to scroll and
    // the offset is 0.
    const std::vector<Case> cases{
        {"today", TaskListTab::today(), leftEnd, rightEnd, 1000, false, 0},
        {"today right to left", TaskListTab::today(), {924, 60}, {16, 44}, 1000, true, 600},
        {"last list", TaskListTab::list("c"), {800, 100}, rightEnd, 1000, false, 600},
        {"last list right to left", TaskListTab::list("c"), {100, 100}, {16, 44}, 1000, true, 0},
        {"last list, the button short of the end",
         TaskListTab::list("c"),
         {500, 100},
         {620, 44},
         1000,
         false,
         280},
        {"middle list centred", TaskListTab::list("b"), {500, 80}, rightEnd, 1000, false, 340},
        {"middle list centred right to left",
         TaskListTab::list("b"),
         {500, 80},
         {16, 44},
         1000,
         true,
         340},
        {"centring stops at the start",
         TaskListTab::list("a"),
         {100, 60},
         rightEnd,
         1000,
         false,
         0},
        {"centring stops at the end",
         TaskListTab::list("b"),
         {900, 60},
         rightEnd,
         1000,
         false,
         600},
        {"content narrower than the strip",
         TaskListTab::list("c"),
         {200, 60},
         {270, 44},
         330,
         false,
         0},
    };
    for (const Case& each : cases) {
        // The expected values are whole numbers that doubles hold exactly, so plain equality is
        // enough.
        EXPECT_EQ(tabStripOffset(each.tab, tabs,
                                 {.tab = each.span,
                                  .listsButton = each.listsButton,
                                  .contentWidth = each.contentWidth,
                                  .viewportWidth = 400,
                                  .margin = 16},
                                 each.rightToLeft),
                  each.offset)
            << each.name;
    }
}

// Today is here both the first and the last tab. The content is 16 + 60 + 16 + 44 + 16 = 152, less
// than the viewport, so the offset must be 0 in both directions; right to left the button takes 16
// to 60 and Today starts at 76.
TEST(TaskListTabStripLogicTest, WithNoListsTodayIsTheOnlyTabAndLeads) {
    const std::vector<TaskListTab> tabs{TaskListTab::today()};
    for (const bool rightToLeft : {false, true}) {
        EXPECT_EQ(tabStripOffset(TaskListTab::today(), tabs,
                                 {.tab = {rightToLeft ? 76.0 : 16.0, 60},
                                  .listsButton = {rightToLeft ? 16.0 : 92.0, 44},
                                  .contentWidth = 152,
                                  .viewportWidth = 400,
                                  .margin = 16},
                                 rightToLeft),
                  0)
            << rightToLeft;
    }
}

}  // namespace task_list_tab_strip_logic_test
}  // namespace quorla::ui
