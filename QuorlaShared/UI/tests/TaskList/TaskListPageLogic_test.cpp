/*
 * Checks the page rules as plain functions over a set of screen inputs, with no model or view
 * involved. Most tests start from inputs holding a page for list A, change what a case is about,
 * and ask for the page's elements, its state, its scroll target or the task it starts at. Elements
 * are turned into short texts first, so that a whole page can be compared at once. The last test
 * swaps the inputs' callbacks for recorders and reads back which ones were called.
 */
#include "UI/TaskList/TaskListPageLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "UI/testing/TaskList/TaskListPageRows.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace page_logic_test {

using TaskListPageLogic::PageElement;
using testing::olderBlock;
using testing::pageRows;
using Kind = PageElement::Kind;
using Texts = std::vector<std::string>;

// Each element as "A#0" (a list row at its index), "Today:T" (a Today row), "heading", "older",
// "older:X", "loading", "retry" or "section:<id>:<heading>".
Texts described(const std::vector<PageElement>& elements) {
    Texts texts;
    for (const PageElement& element : elements) {
        switch (element.kind) {
            case Kind::task:
                // A missing index marks a Today row, so these texts also show whether a row was
                // given a position in its list.
                texts.push_back(element.index
                                    ? element.row->id() + "#" + std::to_string(*element.index)
                                    : "Today:" + element.row->id());
                break;
            case Kind::completedHeading:
                texts.emplace_back("heading");
                break;
            case Kind::previousCompleted:
                texts.emplace_back("older");
                break;
            case Kind::previousCompletedTask:
                // The appearance isn't part of the text, so it is checked here for each older row
                // that a test describes.
                EXPECT_EQ(element.appearance, TaskListRowAppearance::previousCompleted);
                texts.push_back("older:" + element.row->id());
                break;
            case Kind::previousCompletedLoading:
                texts.emplace_back("loading");
                break;
            case Kind::previousCompletedRetry:
                texts.emplace_back("retry");
                break;
            case Kind::section:
                texts.push_back("section:" + element.sectionID + ":" + element.heading);
                break;
        }
    }
    return texts;
}

// Both lists exist but A alone gets a page, which leaves B as the list without an entry until a
// test adds one.
TaskListScreenInputs withListA(TaskListPageData page) {
    TaskListScreenInputs inputs;
    inputs.lists = {{"A", "Home", true}, {"B", "Work", false}};
    inputs.listPages.emplace(domain::ListId{"A"}, std::move(page));
    return inputs;
}

TEST(TaskListPageLogicTest, AListShowsItsRowsTheHeadingAtItsCompletedRowsAndItsOlderBlockLast) {
    struct Case {
        const char* name;
        TaskListPageData page;
        Texts expected;
    };
    // Names the completed rows to retain beside the rows themselves; an identifier listed here
    // goes into the page's set and leaves the row as it is.
    const auto page = [](std::vector<TaskListRow> rows, std::vector<std::string> retained,
                         std::optional<TaskListPreviousCompletedData> older = std::nullopt) {
        TaskListPageData made = testing::listPage(std::move(rows), std::move(older));
        for (std::string& id : retained) {
            made.retainedCompletionTaskIDs.insert(domain::TaskId{std::move(id)});
        }
        return made;
    };
    // The heading comes after the last retained row. With C and D completed and D retained, C goes
    // without a heading too, although it isn't retained itself. The heading then returns only if
    // something follows, here the older block, as in "D#3", "heading", "older".
    const Case cases[] = {
        {"open A, B and completed C, D",
         page(pageRows({"A", "B"}, {"C", "D"}), {}),
         {"A#0", "B#1", "heading", "C#2", "D#3"}},
        {"D retained", page(pageRows({"A", "B"}, {"C", "D"}), {"D"}), {"A#0", "B#1", "C#2", "D#3"}},
        {"D retained, an older block",
         page(pageRows({"A", "B"}, {"C", "D"}), {"D"}, olderBlock(2)),
         {"A#0", "B#1", "C#2", "D#3", "heading", "older"}},
        {"no rows, three older", page({}, {}, olderBlock(3)), {"heading", "older"}},
        {"expanded older rows, still loading and failed",
         page(pageRows({"A"}), {},
              [] {
                  // Loading and failed are set together to show that neither hides the other and
                  // that loading comes first.
                  auto older = olderBlock(2, true, pageRows({}, {"X", "Y"}));
                  older.loading = true;
                  older.failed = true;
                  return older;
              }()),
         {"A#0", "heading", "older", "older:X", "older:Y", "loading", "retry"}},
        {"older rows hidden while collapsed",
         page(pageRows({"A"}), {}, olderBlock(2, false, pageRows({}, {"X", "Y"}))),
         {"A#0", "heading", "older"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto content =
            TaskListPageLogic::pageContent(TaskListTab::list("A"), false, withListA(each.page));
        // An older block is content by itself: the case with no rows and three older tasks must
        // not fall into the empty state.
        EXPECT_EQ(content.state, std::nullopt);
        EXPECT_FALSE(content.today);
        EXPECT_EQ(described(content.elements), each.expected);
    }
}

TEST(TaskListPageLogicTest, EachPageShowsItsStateOrItsContentInTheTablesOrder) {
    using Variant = AppStateVariant;
    struct Case {
        const char* name;
        TaskListTab tab;
        // Applied to fresh inputs in which list A has one row, so no case sees what another
        // changed.
        std::function<void(TaskListScreenInputs&)> change;
        // None: the page shows its content.
        std::optional<Variant> expected;
        // Left empty where the page shows its content, since it isn't compared then.
        const char* titleKey;
    };
    const TaskListTab today = TaskListTab::today();
    const TaskListTab listA = TaskListTab::list("A");
    const TaskListTab listB = TaskListTab::list("B");
    const Case cases[] = {
        {"a list with rows", listA, [](auto&) {}, std::nullopt, ""},
        {"a list without an entry", listB, [](auto&) {}, Variant::loading, "bootstrap.title"},
        {"the screen's state on the current list", listA,
         [](auto& inputs) { inputs.state = Variant::error; }, Variant::error,
         "bootstrap.error.title"},
        {"... not on another list's page", listB,
         [](auto& inputs) {
             // The screen's error belongs to the current list, A. Indexing the map creates B's
             // missing entry, and with a row in it B has content to show instead of the loading
             // state.
             inputs.state = Variant::error;
             inputs.listPages[domain::ListId{"B"}].tasks = pageRows({"Z"});
         },
         std::nullopt, ""},
        {"offline while Today is current, on Today", today,
         [](auto& inputs) {
             // Selecting Today moves the screen's state from list A to Today. This case and the
             // next set the same offline state: Today shows it even though it has a row, and A
             // keeps its content.
             inputs.todaySelected = true;
             inputs.state = Variant::offline;
             inputs.sections = {{"today", "Today", pageRows({"T"})}};
         },
         Variant::offline, "bootstrap.offline.title"},
        {"... and the list keeps its content", listA,
         [](auto& inputs) {
             inputs.todaySelected = true;
             inputs.state = Variant::offline;
         },
         std::nullopt, ""},
        {"the entry's own state", listA,
         [](auto& inputs) {
             inputs.listPages[domain::ListId{"A"}].state = Variant::updateRequired;
         },
         Variant::updateRequired, "bootstrap.error.title"},
        {"an empty list", listA,
         [](auto& inputs) { inputs.listPages[domain::ListId{"A"}].tasks = {}; }, Variant::empty,
         "taskList.emptyTitle"},
        {"an empty list whose older block counts nothing", listA,
         [](auto& inputs) {
             inputs.listPages[domain::ListId{"A"}].tasks = {};
             // A block that counts zero older tasks doesn't keep the page from being empty, unlike
             // the block of three in the test above.
             inputs.listPages[domain::ListId{"A"}].previousCompleted = olderBlock(0);
         },
         Variant::empty, "taskList.emptyTitle"},
        {"Today without sections", today, [](auto&) {}, Variant::empty, "taskList.todayEmptyTitle"},
        {"Today's own state over its sections", today,
         [](auto& inputs) {
             inputs.todayState = Variant::loading;
             inputs.sections = {{"today", "Today", pageRows({"T"})}};
         },
         Variant::loading, "bootstrap.title"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListScreenInputs inputs = withListA(testing::listPage(pageRows({"A"})));
        each.change(inputs);
        const auto content = TaskListPageLogic::pageContent(each.tab, false, inputs);
        // These cases end here, because everything below reads a state that they must not have.
        if (!each.expected) {
            EXPECT_EQ(content.state, std::nullopt);
            EXPECT_FALSE(content.elements.empty());
            continue;
        }
        // Stops the test when there is no state, as the next lines dereference it.
        ASSERT_TRUE(content.state.has_value());
        EXPECT_EQ(content.state->variant, *each.expected);
        EXPECT_EQ(content.state->titleKey, each.titleKey);
        // Loading and empty offer no actions; error, offline and updateRequired do.
        EXPECT_EQ(content.state->hasActions,
                  *each.expected != Variant::loading && *each.expected != Variant::empty);
        EXPECT_TRUE(content.elements.empty());
    }
}

// The second argument tells whether the page is drawn as a column. In a column the Today section
// keeps its element and loses its heading text, so the positions of the rows below are the same
// both ways.
TEST(TaskListPageLogicTest, TodaysSectionsHeadTheirRowsButTheTodayHeadingLeavesAColumn) {
    TaskListScreenInputs inputs;
    // The third section has an empty heading from the start. It still gets its element, so a blank
    // heading doesn't merge its rows into the section before.
    inputs.sections = {{"today", "Today", pageRows({"T1", "T2"})},
                       {"later", "Later", pageRows({"L1"})},
                       {"pinned", "", pageRows({"P1"})}};
    const auto single = TaskListPageLogic::pageContent(TaskListTab::today(), false, inputs);
    EXPECT_TRUE(single.today);
    EXPECT_EQ(described(single.elements),
              (Texts{"section:today:Today", "Today:T1", "Today:T2", "section:later:Later",
                     "Today:L1", "section:pinned:", "Today:P1"}));

    const auto column = TaskListPageLogic::pageContent(TaskListTab::today(), true, inputs);
    EXPECT_EQ(described(column.elements),
              (Texts{"section:today:", "Today:T1", "Today:T2", "section:later:Later", "Today:L1",
                     "section:pinned:", "Today:P1"}));
}

// A request that names a column is served by that column, whichever page is shown. A request
// without one needs the page to be the current one and the shown one, and in both cases the task
// must be among the page's own rows.
TEST(TaskListPageLogicTest, AScrollRequestTargetsOnlyItsColumnOrTheCurrentAndShownPage) {
    struct Case {
        const char* name;
        TaskListTab tab;
        TaskListTab shown;
        const char* taskID;
        std::optional<TaskListTab> column;
        std::optional<std::string> expected;
    };
    const TaskListTab listA = TaskListTab::list("A");
    const TaskListTab listB = TaskListTab::list("B");
    // The same task a2 is tried from several sides: found on A while A shows, not while B shows,
    // and found again with B shown once A is named as its column. Naming B takes it away from A
    // even though A is shown.
    const Case cases[] = {
        {"a task of A while A shows", listA, listA, "a2", std::nullopt, "a2"},
        {"... while B shows", listA, listB, "a2", std::nullopt, std::nullopt},
        {"... on B's page", listB, listB, "a2", std::nullopt, std::nullopt},
        {"A named as the column, B shown", listA, listB, "a2", listA, "a2"},
        {"another column named", listA, listA, "a2", listB, std::nullopt},
        {"an older completed task", listA, listA, "old", std::nullopt, std::nullopt},
        {"a task of no page", listA, listA, "zz", std::nullopt, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListScreenInputs inputs = withListA(
            testing::listPage(pageRows({"a1", "a2"}), olderBlock(1, true, pageRows({}, {"old"}))));
        // B gets a row of its own, so a missing target there can't come from B having no page.
        inputs.listPages[domain::ListId{"B"}].tasks = pageRows({"b1"});
        // "old" is on page A, but in its expanded older block, and that is no place to scroll to.
        // "zz" is on neither page.
        inputs.scrollToTaskID = domain::TaskId{each.taskID};
        inputs.scrollToTaskColumn = each.column;
        const auto target = TaskListPageLogic::scrollTarget(each.tab, each.shown, inputs);
        EXPECT_EQ(target,
                  each.expected ? std::optional(domain::TaskId{*each.expected}) : std::nullopt);
    }
}

// The remembered task gives way to a pending request, since both would set where the page starts.
TEST(TaskListPageLogicTest, APageStartsAtItsRememberedTaskUnlessAScrollIsPendingOrTheFadeHidesIt) {
    struct Case {
        // In the four texts below an empty string stands for none.
        const char* name;
        const char* remembered;
        const char* requested;
        const char* scrolled;
        double fade;
        const char* expected;
    };
    // A request is pending until the scrolled task equals the requested one. With a1 requested,
    // nothing scrolled or a2 scrolled gives no start, while a1 scrolled lets the remembered a2
    // through. A fade of 8 drops a1, the first row, and keeps a2.
    const Case cases[] = {
        {"remembered", "a2", "", "", 0, "a2"},
        {"nothing remembered", "", "", "", 0, ""},
        {"a request not served yet", "a2", "a1", "", 0, ""},
        {"a request for another task", "a2", "a1", "a2", 0, ""},
        {"a request served", "a2", "a1", "a1", 0, "a2"},
        {"the first row under the fade", "a1", "", "", 8, ""},
        {"another row under the fade", "a2", "", "", 8, "a2"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TaskListScreenInputs inputs = withListA(testing::listPage(pageRows({"a1", "a2"})));
        const TaskListTab tab = TaskListTab::list("A");
        // An empty text must leave the map without an entry; storing it would remember a task
        // whose identifier is empty.
        if (*each.remembered != '\0') {
            inputs.firstVisibleTaskIDs.emplace(tab, domain::TaskId{each.remembered});
        }
        if (*each.requested != '\0') {
            inputs.scrollToTaskID = domain::TaskId{each.requested};
        }
        const std::optional<domain::TaskId> scrolled =
            *each.scrolled != '\0' ? std::optional(domain::TaskId{each.scrolled}) : std::nullopt;
        const auto saved =
            TaskListPageLogic::savedFirstVisibleTask(tab, tab, inputs, scrolled, each.fade);
        // No saved task reads as the empty text, which is how the table writes that nothing is
        // expected.
        EXPECT_EQ(saved ? saved->value : "", each.expected);
    }

    // Without rows there is no first row for the fade to hide, so the remembered task stays even
    // with a fade of 8.
    TaskListScreenInputs noRows = withListA(testing::listPage());
    noRows.firstVisibleTaskIDs.emplace(TaskListTab::list("A"), domain::TaskId{"gone"});
    EXPECT_EQ(TaskListPageLogic::savedFirstVisibleTask(
                  TaskListTab::list("A"), TaskListTab::list("A"), noRows, std::nullopt, 8),
              domain::TaskId{"gone"})
        << "a page without rows keeps what it remembers";
}

// The first half gives only the screen's callbacks, the second adds the column's on top of them.
// The screen's callbacks stay set, so the second list of calls also shows that they are no longer
// reached.
TEST(TaskListPageLogicTest, RowsAndStateActionsCallTheColumnsCallbacksWhenGiven) {
    std::vector<std::string> calls;
    TaskListScreenInputs inputs;
    inputs.onOpenTask = [&](const std::string& id) { calls.push_back("open " + id); };
    inputs.onToggleCompletion = [&](const std::string& id) { calls.push_back("toggle " + id); };
    inputs.onRetry = [&] { calls.emplace_back("retry"); };
    inputs.onNavigate = [&](const app_logic::Route& route) {
        const auto* support = std::get_if<app_logic::SupportRoute>(&route);
        // A failed ASSERT returns from this lambda before the call is recorded, so a wrong route
        // also shows up in the list of calls.
        ASSERT_NE(support, nullptr);
        EXPECT_EQ(*support,
                  (app_logic::SupportRoute{.source = app_logic::RouteSupportSource::taskListError,
                                           .kind = app_logic::SupportRequestKind::problem}));
        calls.emplace_back("support");
    };
    const TaskListTab listA = TaskListTab::list("A");

    // Without a batch selection the answer is none rather than false: the row can't be selected at
    // all, which differs from not being selected.
    EXPECT_EQ(TaskListPageLogic::rowSelected(inputs, "t"), std::nullopt);
    TaskListPageLogic::openRow(inputs, "t");
    TaskListPageLogic::toggleRowCompletion(inputs, listA, "t");
    // Today's retry goes to the screen's callback as long as no column callback is given.
    TaskListPageLogic::retry(inputs, TaskListTab::today());
    TaskListPageLogic::contactSupport(inputs);
    EXPECT_EQ(calls, (Texts{"open t", "toggle t", "retry", "support"}));

    calls.clear();
    // The column's callbacks also receive the tab, and its key in the recorded text shows that the
    // right one was passed on.
    inputs.onColumnToggleCompletion = [&](const TaskListTab& tab, const std::string& id) {
        calls.push_back(tab.key() + " toggle " + id);
    };
    inputs.onColumnRetry = [&](const TaskListTab& tab) { calls.push_back(tab.key() + " retry"); };
    inputs.batchSelection.emplace();
    // While selecting, opening a row toggles its selection and the open callback stays silent.
    // Completing a row isn't redirected and still reaches the column's callback.
    inputs.batchSelection->state.isSelecting = true;
    inputs.batchSelection->state.selectedTaskIDs = {domain::TaskId{"t"}};
    inputs.batchSelection->onToggle = [&](const std::string& id) {
        calls.push_back("select " + id);
    };
    EXPECT_EQ(TaskListPageLogic::rowSelected(inputs, "t"), true);
    EXPECT_EQ(TaskListPageLogic::rowSelected(inputs, "u"), false);
    TaskListPageLogic::openRow(inputs, "u");
    TaskListPageLogic::toggleRowCompletion(inputs, listA, "t");
    TaskListPageLogic::retry(inputs, TaskListTab::today());
    EXPECT_EQ(calls, (Texts{"select u", "list:A toggle t", "today retry"}));
}

}  // namespace page_logic_test
}  // namespace quorla::ui
