/*
 * Checks the Qt item model behind one page of the task list: which signals it sends as the inputs
 * change, what its roles hold, and how it serves scrolls, moves and drops. Each test builds a
 * screen model on a fake clock, takes a page model from it by tab, and drives that page by giving
 * the screen new inputs. Signal recorders are attached once the starting rows are in place, so
 * they count only what follows. Scroll requests and the removal of a page finish in the event
 * loop, so those tests run it before they look.
 */
#include "UI/TaskList/TaskListPageModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/TaskList/TaskListRowValue.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/TaskList/TaskListPageRoles.h"
#include "UI/testing/TaskList/TaskListPageRows.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace page_model_test {

using IDs = std::vector<std::string>;
using testing::pageRows;

// Read from the separate object that holds the page's identifiers, not from the model's rows, so
// comparing the two shows whether they agree.
IDs heldTaskIDs(const TaskListPageModel& page) {
    IDs held;
    for (const domain::TaskId& taskID : page.taskIDs()->ids()) {
        held.push_back(taskID.value);
    }
    return held;
}

// What the page's model told its views, by kind.
struct Changes {
    // The slots keep a pointer to this object, so it must stay where it was made and live until
    // the page has sent its last change.
    explicit Changes(TaskListPageModel& page) {
        QObject::connect(
            &page, &QAbstractItemModel::rowsInserted,
            [this](const QModelIndex&, int first, int last) { inserted += last - first + 1; });
        // Qt reports a run with both ends included, so a run from 2 to 4 counts as three rows.
        QObject::connect(
            &page, &QAbstractItemModel::rowsRemoved,
            [this](const QModelIndex&, int first, int last) { removed += last - first + 1; });
        // Counts signals rather than rows: a run moved together is one move.
        QObject::connect(&page, &QAbstractItemModel::rowsMoved, [this] { ++moved; });
        QObject::connect(
            &page, &QAbstractItemModel::dataChanged,
            [this](const QModelIndex& first, const QModelIndex& last) {
                changed += last.row() - first.row() + 1;
                for (int at = first.row(); at <= last.row(); ++at) {
                    // Read inside the slot on purpose, as a view would do. A model that sent the
                    // signal before storing the new row would record the old title here.
                    titles.push_back(first.model()
                                         ->data(first.siblingAtRow(at), TaskListPageModel::rowRole)
                                         .value<TaskListRowValue>()
                                         .title()
                                         .toStdString());
                }
            });
        QObject::connect(&page, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }

    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int changed = 0;
    int resets = 0;
    // The title each changed row reads as its change is told.
    std::vector<std::string> titles;
};

// The expected numbers of one change. Resets have no field because none of the cases allows one.
struct Counts {
    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int changed = 0;
};

// A screen with list A, whose rows the test sets.
class PageScene {
public:
    // The members below already have their default values when this body runs, so the first inputs
    // show a, b and c.
    PageScene() {
        screen =
            std::make_unique<TaskListScreenModel>(inputs(), std::make_shared<runtime::FakeClock>());
    }

    // Builds the whole set again from the current rows and scroll request. Changing either member
    // has no effect on the screen until the result is given to setInputs.
    TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = {{"A", "Home", true}, {"B", "Work", false}};
        made.listPages.emplace(domain::ListId{"A"}, testing::listPage(rows));
        // B always has the one row b1, so its page is never in the loading state.
        made.listPages.emplace(domain::ListId{"B"}, testing::listPage(pageRows({"b1"})));
        made.scrollToTaskID = scrollTo;
        return made;
    }
    void show(std::vector<TaskListRow> shown) {
        rows = std::move(shown);
        screen->setInputs(inputs());
    }
    // Each element as its task's identifier, or its kind.
    [[nodiscard]] IDs elements(TaskListPageModel& page) const {
        IDs ids;
        for (int at = 0; at < page.rowCount(); ++at) {
            const QModelIndex index = page.index(at);
            const QString kind = page.data(index, TaskListPageModel::kindRole).toString();
            // Older completed rows have a kind of their own and show up as that kind, not as their
            // identifier.
            ids.push_back(kind == "task" ? page.data(index, TaskListPageModel::rowRole)
                                               .value<TaskListRowValue>()
                                               .taskID()
                                               .toStdString()
                                         : kind.toStdString());
        }
        return ids;
    }

    std::vector<TaskListRow> rows = pageRows({"a", "b", "c"});
    std::optional<domain::TaskId> scrollTo;
    std::unique_ptr<TaskListScreenModel> screen;
};

// A row counts as changed when its position in the list shifts, even if its task is the same. The
// counts therefore cover the structural change and each row whose index or content differs
// afterwards.
TEST(TaskListPageModelTest, EveryChangeIsAppliedAsItsDifferenceWithoutAReset) {
    struct Case {
        const char* name;
        std::vector<TaskListRow> before;
        std::vector<TaskListRow> after;
        IDs expected;
        Counts counts;
    };
    // The order is inserted, removed, moved, changed. Adding n on top of a, b, c is one insertion
    // and three changes, as the old rows go from 0, 1, 2 to 1, 2, 3. Reversing a, b, c takes two
    // moves and two changes, because b keeps index 1.
    const auto counts = [](int inserted, int removed, int moved, int changed) {
        return Counts{inserted, removed, moved, changed};
    };
    // Also serves further down to recognise the one case whose titles are checked.
    auto renamed = pageRows({"a", "b", "c"});
    TaskListRowViewData renamedRow = testing::pageRow("b");
    renamedRow.title = "Renamed";
    renamed[1] = renamedRow;
    // Completing b inserts the heading and moves b below it. Two rows change: c goes from index 2
    // to 1, and b from 1 to 2 with new content. Keeping b and e out of a to f removes four rows,
    // and the two left change index, from 1 to 0 and from 4 to 1.
    const Case cases[] = {
        {"a row added on top",
         pageRows({"a", "b", "c"}),
         pageRows({"n", "a", "b", "c"}),
         {"n", "a", "b", "c"},
         counts(1, 0, 0, 3)},
        {"the first row moved to the end",
         pageRows({"a", "b", "c", "d"}),
         pageRows({"b", "c", "d", "a"}),
         {"b", "c", "d", "a"},
         counts(0, 0, 1, 4)},
        {"a row removed",
         pageRows({"a", "b", "c"}),
         pageRows({"a", "c"}),
         {"a", "c"},
         counts(0, 1, 0, 1)},
        {"rows removed in runs at both ends and between",
         pageRows({"a", "b", "c", "d", "e", "f"}),
         pageRows({"b", "e"}),
         {"b", "e"},
         counts(0, 4, 0, 2)},
        {"one title changed",
         pageRows({"a", "b", "c"}),
         renamed,
         {"a", "b", "c"},
         counts(0, 0, 0, 1)},
        {"a row completed under the heading",
         pageRows({"a", "b", "c"}),
         pageRows({"a", "c"}, {"b"}),
         {"a", "c", "completedHeading", "b"},
         counts(1, 0, 1, 2)},
        {"reversed",
         pageRows({"a", "b", "c"}),
         pageRows({"c", "b", "a"}),
         {"c", "b", "a"},
         counts(0, 0, 2, 2)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PageScene scene;
        scene.show(each.before);
        TaskListPageModel* page = scene.screen->pageModel(TaskListTab::list("A"));
        // Checks the model's signals against its contents throughout the change and ends the
        // program at the first inconsistency.
        QAbstractItemModelTester tester(page,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Made after the starting rows are shown, so those aren't counted.
        Changes changes(*page);

        scene.show(each.after);

        EXPECT_EQ(scene.elements(*page), each.expected);
        EXPECT_EQ(changes.resets, 0);
        EXPECT_EQ(changes.inserted, each.counts.inserted);
        EXPECT_EQ(changes.removed, each.counts.removed);
        EXPECT_EQ(changes.moved, each.counts.moved);
        // Index changes count as data changes: only the rows that changed.
        EXPECT_EQ(changes.changed, each.counts.changed);
        if (each.after == renamed) {
            EXPECT_EQ(changes.titles, IDs{"Renamed"}) << "told once the row reads its new title";
        }
    }
}

// The host can say which single row it changed, and the page may then take that row in place. The
// hint is a shortcut and must never decide the outcome: when it doesn't fit the rows, the page
// makes its elements again and still ends the same as a new page.
TEST(TaskListPageModelTest, OneRowTheHostChangedAloneEndsAsAFreshPageOfTheSameInputsShowsIt) {
    using Kind = TaskListRowChange::Kind;
    TaskListRowViewData pinned = testing::pageRow("x");
    pinned.pinned = true;
    // The pinned row x limits its neighbour: a, just below it, can't move earlier. Removing a, or
    // putting n between them, passes that limit on to another row, which must be told although the
    // change was beside it.
    auto pinnedFirst = pageRows({"x", "a", "b"});
    pinnedFirst[0] = pinned;
    TaskListRowViewData renamed = testing::pageRow("b");
    renamed.title = "Renamed";
    struct Case {
        const char* name;
        std::vector<TaskListRow> before;
        Kind kind;
        // Counts rows of the list, not elements of the page. Below the completed heading the two
        // differ by one: with a, b open and c, d completed, row 3 is d, which is element 4.
        std::size_t index;
        // The rows the host then shows; by default `before` with the row at `index` taken out.
        std::optional<std::vector<TaskListRow>> after = std::nullopt;
        std::optional<TaskListPreviousCompletedData> older = std::nullopt;
        // The element the view is told went, when one went alone.
        std::optional<int> removedElement = std::nullopt;
        // The element the view is told came, when one came alone.
        std::optional<int> insertedElement = std::nullopt;
        // Whether the page makes its elements again rather than taking the row in place.
        bool madeAgain = false;
    };
    // An empty after means that the row at the index is taken out. The elements are made again
    // when the heading comes or goes with the row, when a list gets its first row or loses its
    // last one with no older block, and when the hint doesn't match. A wrong hint can still end in
    // one plain change: told that row 0 went while b did, the page reports element 1 as removed.
    const Case cases[] = {
        {"the first row", pageRows({"a", "b", "c", "d"}), Kind::removed, 0, {}, {}, 0},
        {"a middle row", pageRows({"a", "b", "c", "d"}), Kind::removed, 2, {}, {}, 2},
        {"the last row", pageRows({"a", "b", "c", "d"}), Kind::removed, 3, {}, {}, 3},
        {"the last open row before the completed ones",
         pageRows({"a", "b"}, {"c", "d"}),
         Kind::removed,
         1,
         {},
         {},
         1},
        {"a completed row under the heading",
         pageRows({"a", "b"}, {"c", "d"}),
         Kind::removed,
         3,
         {},
         {},
         4},
        {"the only completed row, with its heading",
         pageRows({"a", "b"}, {"c"}),
         Kind::removed,
         2,
         {},
         {},
         {},
         {},
         true},
        {"the only row", pageRows({"a"}), Kind::removed, 0, {}, {}, {}, {}, true},
        {"a row beside a pinned one, which no longer moves earlier",
         pinnedFirst,
         Kind::removed,
         1,
         {},
         {},
         1},
        {"a row before the older completed ones",
         pageRows({"a", "b"}),
         Kind::removed,
         1,
         {},
         testing::olderBlock(1, true, pageRows({}, {"old"})),
         1},
        {"a row told but not the one that went",
         pageRows({"a", "b", "c"}),
         Kind::removed,
         0,
         pageRows({"a", "c"}),
         {},
         1,
         {},
         true},
        {"a row read anew",
         pageRows({"a", "b", "c"}),
         Kind::changed,
         1,
         std::vector<TaskListRow>{pageRows({"a"})[0], renamed, pageRows({"c"})[0]},
         {},
         {}},
        {"a row completed in its place, under a heading it brings",
         pageRows({"a", "b"}),
         Kind::changed,
         1,
         pageRows({"a"}, {"b"}),
         {},
         {},
         {},
         true},
        {"another task told as a row read anew",
         pageRows({"a", "b", "c"}),
         Kind::changed,
         1,
         pageRows({"a", "z", "c"}),
         {},
         {},
         {},
         true},
        {"a row put in first",
         pageRows({"a", "b", "c"}),
         Kind::inserted,
         0,
         pageRows({"n", "a", "b", "c"}),
         {},
         {},
         0},
        {"a row put in the middle",
         pageRows({"a", "b", "c"}),
         Kind::inserted,
         2,
         pageRows({"a", "b", "n", "c"}),
         {},
         {},
         2},
        {"a row put in last",
         pageRows({"a", "b", "c"}),
         Kind::inserted,
         3,
         pageRows({"a", "b", "c", "n"}),
         {},
         {},
         3},
        {"an open row put in just above the completed ones",
         pageRows({"a", "b"}, {"c", "d"}),
         Kind::inserted,
         2,
         pageRows({"a", "b", "n"}, {"c", "d"}),
         {},
         {},
         2},
        {"a completed row put in under the heading",
         pageRows({"a", "b"}, {"c", "d"}),
         Kind::inserted,
         3,
         pageRows({"a", "b"}, {"c", "n", "d"}),
         {},
         {},
         4},
        {"the first completed row put in, with its heading",
         pageRows({"a", "b"}),
         Kind::inserted,
         2,
         pageRows({"a", "b"}, {"n"}),
         {},
         {},
         {},
         true},
        {"a row put in below a pinned one, which no longer moves later",
         pinnedFirst,
         Kind::inserted,
         1,
         std::vector<TaskListRow>{pinnedFirst[0], testing::pageRow("n"), pinnedFirst[1],
                                  pinnedFirst[2]},
         {},
         {},
         1},
        {"a row put in before the older completed ones",
         pageRows({"a", "b"}),
         Kind::inserted,
         2,
         pageRows({"a", "b", "n"}),
         testing::olderBlock(1, true, pageRows({}, {"old"})),
         {},
         2},
        {"the only row put in above the older completed ones",
         pageRows({}),
         Kind::inserted,
         0,
         pageRows({"n"}),
         testing::olderBlock(1, true, pageRows({}, {"old"})),
         {},
         0},
        {"the first row of an empty list",
         pageRows({}),
         Kind::inserted,
         0,
         pageRows({"n"}),
         {},
         {},
         {},
         true},
        {"a row told but not where it came",
         pageRows({"a", "b", "c"}),
         Kind::inserted,
         0,
         pageRows({"a", "n", "b", "c"}),
         {},
         {},
         1,
         true},
        {"a row put in that the page shows already",
         pageRows({"a", "b"}),
         Kind::inserted,
         0,
         pageRows({"b", "a", "b"}),
         {},
         {},
         {},
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PageScene scene;
        // The same inputs are kept and edited for the second call, so the two calls differ in
        // nothing but A's rows and the hint.
        TaskListScreenInputs inputs = scene.inputs();
        inputs.listPages[domain::ListId{"A"}] = testing::listPage(each.before, each.older);
        scene.screen->setInputs(inputs);
        TaskListPageModel* page = scene.screen->pageModel(TaskListTab::list("A"));
        QAbstractItemModelTester tester(page,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        const testing::ModelReshapes reshapes(page);
        // The count grows over the page's whole life, so the test compares it with this starting
        // value.
        const std::uint64_t madeBefore = page->elementsMade();

        std::vector<TaskListRow> after = each.before;
        if (each.after) {
            after = *each.after;
        } else {
            // Turns the row's index into the iterator offset that erase needs; the cases without
            // rows of their own all keep the index inside the list.
            after.erase(after.begin() + static_cast<std::ptrdiff_t>(each.index));
        }
        inputs.listPages[domain::ListId{"A"}].tasks = after;
        inputs.rowChange = TaskListRowChange{
            .kind = each.kind, .listID = domain::ListId{"A"}, .index = each.index};
        scene.screen->setInputs(inputs);

        // The comparison page gets the same rows without the hint, so it is built the ordinary way
        // and can't share a mistake made in taking the hint.
        inputs.rowChange.reset();
        TaskListScreenModel fresh(inputs, std::make_shared<runtime::FakeClock>());
        TaskListPageModel* freshPage = fresh.pageModel(TaskListTab::list("A"));
        testing::expectSamePage(*page, *freshPage);
        // Neither a reset nor a layout change is allowed, not even where the elements are made
        // again.
        EXPECT_EQ(reshapes.reset.count() + reshapes.layout.count(), 0);
        // Cases that name no element check just the final page and how often the elements were
        // made, since more than one signal may be right there.
        if (each.removedElement) {
            reshapes.expectOnlyRemoved(*each.removedElement);
        }
        if (each.insertedElement) {
            reshapes.expectOnlyInserted(*each.insertedElement);
        }
        // Exactly one rebuild where the hint can't be used and none where it can, so a page that
        // quietly rebuilt each time would fail here.
        EXPECT_EQ(page->elementsMade() - madeBefore, each.madeAgain ? 1U : 0U);
    }
}

TEST(TaskListPageModelTest, ShuffledRowsAlwaysEndInTheGivenOrder) {
    // A fixed seed repeats the same rounds on each run, so a failing round can be looked at again
    // by its number.
    std::mt19937 random(177);
    PageScene scene;
    TaskListPageModel* page = scene.screen->pageModel(TaskListTab::list("A"));
    QAbstractItemModelTester tester(page, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Changes changes(*page);
    QSignalSpy heldIDsChanged(page->taskIDs(), &TaskListPageTaskIDs::changed);
    IDs before;
    for (int round = 0; round < 50; ++round) {
        IDs next;
        for (int id = 0; id < 12; ++id) {
            // Keeps each of the twelve tasks about two times in three, so one round usually mixes
            // insertions, removals and moves.
            if (random() % 3 != 0) {
                next.push_back("t" + std::to_string(id));
            }
        }
        std::ranges::shuffle(next, random);
        const auto toldBefore = heldIDsChanged.count();
        scene.show(pageRows(next));
        // Stops at the first wrong round, as later rounds build on the order left by this one.
        ASSERT_EQ(scene.elements(*page), next) << "round " << round;
        ASSERT_EQ(heldTaskIDs(*page), next) << "round " << round;
        // The identifiers are announced once for a whole update, however many row signals it took,
        // and not at all when the same tasks come in the same order.
        EXPECT_EQ(heldIDsChanged.count() - toldBefore, next == before ? 0 : 1) << "round " << round;
        before = next;
    }
    EXPECT_EQ(changes.resets, 0);
}

TEST(TaskListPageModelTest, RowsCarryTheirIdentifierIndexAppearanceAndSelection) {
    PageScene scene;
    TaskListScreenInputs inputs = scene.inputs();
    TaskListPageData& page = inputs.listPages[domain::ListId{"A"}];
    // The identifier has a space and a slash, to show below that both are percent-encoded in the
    // row's name.
    page.tasks = pageRows({"a b/c"}, {"done"});
    page.previousCompleted = testing::olderBlock(1, true, pageRows({}, {"old"}));
    inputs.batchSelection.emplace();
    inputs.batchSelection->state.isSelecting = true;
    inputs.batchSelection->state.selectedTaskIDs = {domain::TaskId{"done"}};
    scene.screen->setInputs(inputs);
    TaskListPageModel* model = scene.screen->pageModel(TaskListTab::list("A"));

    const auto role = [&](int at, int which) { return model->data(model->index(at), which); };
    // The five elements are the open row, the completed heading, the completed row, the head of
    // the older block and its one expanded row.
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(role(0, TaskListPageModel::identifierRole).toString(),
              "app-shell-task-row-a%20b%2Fc");
    EXPECT_EQ(role(0, TaskListPageModel::indexRole).toInt(), 0);
    EXPECT_EQ(role(0, TaskListPageModel::selectedRole), QVariant(false));
    EXPECT_EQ(role(1, TaskListPageModel::identifierRole).toString(),
              "app-shell-task-list-tasks-completed-heading");
    // Element 2 has list index 1, because the heading above it takes a place on the page but none
    // in the list.
    EXPECT_EQ(role(2, TaskListPageModel::indexRole).toInt(), 1);
    EXPECT_EQ(role(2, TaskListPageModel::selectedRole), QVariant(true));
    EXPECT_EQ(role(3, TaskListPageModel::kindRole).toString(), "previousCompleted");
    EXPECT_EQ(role(4, TaskListPageModel::kindRole).toString(), "previousCompletedTask");
    // Older rows have no place in the list, which this role gives as -1.
    EXPECT_EQ(role(4, TaskListPageModel::indexRole).toInt(), -1);
    EXPECT_EQ(role(4, TaskListPageModel::appearanceRole).toString(), "previousCompleted");
    // The older row is included, while the heading and the head of the older block add nothing.
    EXPECT_EQ(heldTaskIDs(*model), (IDs{"a b/c", "done", "old"}));

    inputs.batchSelection.reset();
    Changes changes(*model);
    scene.screen->setInputs(inputs);
    // An invalid value, not false, tells a view that there is no selection to show; compare the
    // false of an unselected row above.
    EXPECT_FALSE(role(2, TaskListPageModel::selectedRole).isValid());
    // The open, completed and older rows change; the other two elements have no selection to lose.
    EXPECT_EQ(changes.changed, 3) << "the three rows leave the selection";
}

TEST(TaskListPageModelTest, AScrollRequestIsServedOnceAfterATurnOnlyOnItsShownPage) {
    PageScene scene;
    scene.screen->appeared();
    TaskListPageModel* pageA = scene.screen->pageModel(TaskListTab::list("A"));
    TaskListPageModel* pageB = scene.screen->pageModel(TaskListTab::list("B"));
    // Both pages have a view, so B staying silent throughout can't be explained by a missing one.
    pageA->viewAppeared();
    pageB->viewAppeared();
    QSignalSpy servedA(pageA, &TaskListPageModel::scrollToTaskRequested);
    QSignalSpy servedB(pageB, &TaskListPageModel::scrollToTaskRequested);

    // B shows while the host asks for a task of A, naming no column.
    scene.screen->selectTab(TaskListTab::list("B"));
    scene.scrollTo = domain::TaskId{"b"};
    scene.screen->setInputs(scene.inputs());
    EXPECT_EQ(pageA->scrollTarget(), std::nullopt);
    runtime::runUntilIdle();
    EXPECT_EQ(servedA.count() + servedB.count(), 0);

    scene.screen->selectTab(TaskListTab::list("A"));
    // The target is known at once but the signal waits for the event loop, so nobody is asked to
    // scroll while the tab is still being changed.
    EXPECT_EQ(pageA->scrollTarget(), domain::TaskId{"b"});
    EXPECT_EQ(servedA.count(), 0) << "a turn later";
    ASSERT_TRUE(runtime::runUntil([&] { return servedA.count() == 1; }));
    EXPECT_EQ(servedA.front().front().toString(), "b");
    // The screen's view state holds the served task.
    EXPECT_EQ(scene.screen->viewState().scrolledTaskID, domain::TaskId{"b"});

    // The same task again is not served again until another was.
    scene.scrollTo.reset();
    scene.screen->setInputs(scene.inputs());
    scene.scrollTo = domain::TaskId{"b"};
    scene.screen->setInputs(scene.inputs());
    runtime::runUntilIdle();
    EXPECT_EQ(servedA.count(), 1);
    // Serving c in between makes b a new request, so asking for b afterwards gives a third signal.
    scene.scrollTo = domain::TaskId{"c"};
    scene.screen->setInputs(scene.inputs());
    ASSERT_TRUE(runtime::runUntil([&] { return servedA.count() == 2; }));
    scene.scrollTo = domain::TaskId{"b"};
    scene.screen->setInputs(scene.inputs());
    ASSERT_TRUE(runtime::runUntil([&] { return servedA.count() == 3; }));
    EXPECT_EQ(servedB.count(), 0);

    // A new target before the turn cancels the pending one; a page without a view serves none.
    scene.scrollTo = domain::TaskId{"a"};
    scene.screen->setInputs(scene.inputs());
    scene.scrollTo = domain::TaskId{"c"};
    scene.screen->setInputs(scene.inputs());
    // The view goes before the event loop runs, so the pending request for c finds nobody to serve
    // and the count stays at 3.
    pageA->viewDisappeared();
    runtime::runUntilIdle();
    EXPECT_EQ(servedA.count(), 3);
    // The request isn't lost with the view. When the view returns, the latest target c is served,
    // and a, which it replaced, never is.
    pageA->viewAppeared();
    ASSERT_TRUE(runtime::runUntil([&] { return servedA.count() == 4; }));
    EXPECT_EQ(servedA.back().front().toString(), "c");
}

TEST(TaskListPageModelTest, APageGoesWithItsTab) {
    PageScene scene;
    // A QPointer turns null when its object is deleted, so the test can watch the page go without
    // touching freed memory.
    QPointer<TaskListPageModel> pageB = scene.screen->pageModel(TaskListTab::list("B"));
    ASSERT_NE(pageB, nullptr);
    // The tab's key finds the same page as the tab itself, and a key without a tab gives null.
    EXPECT_EQ(scene.screen->pageModel(QStringLiteral("list:B")), pageB.data());
    EXPECT_EQ(scene.screen->pageModel(QStringLiteral("list:Z")), nullptr);

    TaskListScreenInputs inputs = scene.inputs();
    // B is taken from the lists while its page data stays in the inputs, so it is the list of tabs
    // that keeps a page alive.
    inputs.lists.pop_back();
    scene.screen->setInputs(inputs);
    // The page may outlive the call that removed its tab, so the event loop runs until it is gone.
    ASSERT_TRUE(runtime::runUntil([&] { return pageB == nullptr; }));
    EXPECT_EQ(scene.screen->pageModel(TaskListTab::list("B")), nullptr);
}

// Each task row's offers (older completed ones too) as "id:" then "d" (dragged and dropped on), "e"
// (earlier) and "l" (later).
IDs offers(TaskListPageModel& page) {
    IDs made;
    for (int at = 0; at < page.rowCount(); ++at) {
        const QModelIndex index = page.index(at);
        // Elements without a task, such as headings, have an empty identifier and are left out, so
        // a position in the result isn't an element's position on the page.
        if (!page.data(index, TaskListPageModel::rowRole)
                 .value<TaskListRowValue>()
                 .taskID()
                 .size()) {
            continue;
        }
        std::string text = page.data(index, TaskListPageModel::rowRole)
                               .value<TaskListRowValue>()
                               .taskID()
                               .toStdString() +
                           ":";
        text += page.data(index, TaskListPageModel::reorderableRole).toBool() ? "d" : "";
        text += page.data(index, TaskListPageModel::movesEarlierRole).toBool() ? "e" : "";
        text += page.data(index, TaskListPageModel::movesLaterRole).toBool() ? "l" : "";
        made.push_back(std::move(text));
    }
    return made;
}

// The pinned x and the completed d offer nothing and also bound the others: a can't go above x,
// and c can't go below the open rows. That leaves a with later, b with both and c with earlier.
TEST(TaskListPageModelTest, ListRowsOfferTheMovesTheRulesAllowAndReportThemToTheHost) {
    PageScene scene;
    auto rows = pageRows({"x", "a", "b", "c"}, {"d"});
    TaskListRowViewData pinned = testing::pageRow("x");
    pinned.pinned = true;
    rows[0] = pinned;
    scene.show(rows);
    std::vector<std::pair<IDs, std::string>> reported;
    TaskListScreenInputs inputs = scene.inputs();
    inputs.onReorder = [&](const IDs& ordered, const std::string& moved) {
        reported.emplace_back(ordered, moved);
    };
    scene.screen->setInputs(inputs);
    TaskListPageModel* page = scene.screen->pageModel(TaskListTab::list("A"));
    EXPECT_EQ(offers(*page), (IDs{"x:", "a:dl", "b:del", "c:de", "d:"}));

    // The arguments are positions on the page: 2 is b, 3 is c and 1 is a. Only b has the move
    // asked for. The reported order holds the open rows with the pinned x in its place, and leaves
    // out the completed d.
    page->moveEarlier(2);
    page->moveLater(3);
    page->moveEarlier(1);
    EXPECT_EQ(reported, (std::vector<std::pair<IDs, std::string>>{{{"x", "b", "a", "c"}, "b"}}))
        << "c has no later, a no earlier";

    // While the host is still reordering, the rows offer nothing and a move asked for anyway is
    // dropped, so the number of reports stays at one.
    inputs.reordering = true;
    scene.screen->setInputs(inputs);
    EXPECT_EQ(offers(*page), (IDs{"x:", "a:", "b:", "c:", "d:"}));
    page->moveLater(1);
    EXPECT_EQ(reported.size(), 1U);

    inputs.reordering = false;
    inputs.batchSelection.emplace();
    // Selecting withdraws the moves in the same way, with reordering off again so that it can't be
    // the cause.
    inputs.batchSelection->state.isSelecting = true;
    scene.screen->setInputs(inputs);
    EXPECT_EQ(offers(*page), (IDs{"x:", "a:", "b:", "c:", "d:"}));
}

TEST(TaskListPageModelTest, TodaysRowsAndOlderCompletedRowsNeverMove) {
    PageScene scene;
    TaskListScreenInputs inputs = scene.inputs();
    inputs.sections = {{"today", "Today", pageRows({"a", "b"})}};
    // The older rows are made as open ones, so it is their place in the older block that keeps
    // them from moving, not their completion.
    inputs.listPages[domain::ListId{"A"}].previousCompleted =
        testing::olderBlock(2, true, pageRows({"old1", "old2"}));
    scene.screen->setInputs(inputs);

    EXPECT_EQ(offers(*scene.screen->pageModel(TaskListTab::today())), (IDs{"a:", "b:"}));
    EXPECT_EQ(offers(*scene.screen->pageModel(TaskListTab::list("A"))),
              (IDs{"a:dl", "b:del", "c:de", "old1:", "old2:"}));
}

// The page both writes and reads the payload, a small JSON text with the task's identifier. A drop
// is taken when that task belongs to this page and would end up somewhere else.
TEST(TaskListPageModelTest, ADropTakesOnlyThisPagesPayloadAndItsSideFollowsTheRowsMiddle) {
    PageScene scene;
    std::vector<std::pair<IDs, std::string>> reported;
    TaskListScreenInputs inputs = scene.inputs();
    inputs.onReorder = [&](const IDs& ordered, const std::string& moved) {
        reported.emplace_back(ordered, moved);
    };
    scene.screen->setInputs(inputs);
    TaskListPageModel* page = scene.screen->pageModel(TaskListTab::list("A"));
    const QString payloadA = page->dragPayload(QStringLiteral("a"));
    EXPECT_EQ(payloadA, QStringLiteral(R"({"taskID":"a"})"));
    // Only the ending is fixed here; what comes before it is left open.
    EXPECT_TRUE(page->dragKey().endsWith(QStringLiteral(".task-reorder")));

    // The last two numbers are the pointer's height within the row and the row's own height. The
    // middle of 44 is 22, and 22 itself already counts as the lower half, so a lands after c and
    // the order becomes b, c, a.
    EXPECT_TRUE(page->dropOnRow(payloadA, 2, 22, 44)) << "a after c";
    // At 21.9 the drop falls in the upper half, before c. For c itself that changes nothing, so
    // the drop is refused and nothing is reported.
    EXPECT_FALSE(page->dropOnRow(page->dragPayload(QStringLiteral("c")), 2, 21.9, 44))
        << "c before itself";
    EXPECT_FALSE(page->dropOnRow(QStringLiteral("a"), 2, 30, 44)) << "plain text";
    EXPECT_FALSE(page->dropOnRow(QVariant(), 2, 30, 44)) << "nothing";
    // This payload is well formed, as the page writes one for whatever identifier it is given, so
    // the refusal comes from b1 not being one of its rows.
    EXPECT_FALSE(page->dropOnRow(page->dragPayload(QStringLiteral("b1")), 0, 30, 44))
        << "a task of list B";
    // The four refused drops leave no trace: the host hears of the first one alone.
    EXPECT_EQ(reported, (std::vector<std::pair<IDs, std::string>>{{{"b", "c", "a"}, "a"}}));
}

}  // namespace page_model_test
}  // namespace quorla::ui
