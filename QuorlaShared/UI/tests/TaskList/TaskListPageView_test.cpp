/*
 * Drives a task list screen through a test scene and checks what it shows, what its controls call
 * and which rows it builds. A Host holds the page data and records the callbacks; inputs() turns
 * its current fields into one set of inputs, so a test changes the Host, hands a new set to
 * setInputs() and then runs the event loop or renders a frame before it looks. Items are found by
 * their identifiers. The helpers with counted rows compare the builders that ran with the
 * delegates made, and rowPicture() compares pixels between two scenes.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/TaskList/TaskListPageRows.h"
#include "UI/testing/TaskList/TaskListPageScene.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace page_view_test {

using Names = std::vector<std::string>;
using testing::olderBlock;
using testing::pageRows;
using testing::TaskListPageScene;

// kState names the block that stands in the list's place; suffixes such as -title, -icon and
// -primary-action reach its parts.
const QString kState = QStringLiteral("app-shell-task-list-tasks-state");
const QString kOlder = QStringLiteral("app-shell-task-list-tasks-list-previous-completed");
const QString kReopenAll = QStringLiteral("app-shell-task-list-tasks-completed-reopen-all");

// An item without an accessible interface gives an empty string, so a comparison with real text
// fails instead of crashing.
QString accessible(QQuickItem* item, QAccessible::Text text) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
    return interface != nullptr ? interface->text(text) : QString();
}

// Lists A (selected) and B; every callback the page can call is recorded in `calls`.
struct Host {
    // The callbacks capture `this`, so a Host must stay in place and outlive the scene given its
    // inputs; the tests declare it before the scene. The data fields are copied, so a later change
    // to the Host reaches the page only through another inputs() and setInputs().
    TaskListScreenInputs inputs() {
        TaskListScreenInputs made;
        made.lists = {{"A", "Home", !todaySelected}, {"B", "Work", false}};
        made.todaySelected = todaySelected;
        made.listPages = pages;
        made.sections = sections;
        made.state = state;
        made.reopenAll = reopenAll;
        made.scrollToTaskID = scrollTo;
        made.onOpenTask = [this](const std::string& id) { calls.push_back("open " + id); };
        made.onToggleCompletion = [this](const std::string& id) {
            calls.push_back("toggle " + id);
        };
        made.onRetry = [this] { calls.emplace_back("retry"); };
        // Left unset by default, so that a retry goes to onRetry; when set, the column's retry is
        // called in its place and gets the tab, as in "retry today".
        if (columnCallbacks) {
            made.onColumnRetry = [this](const TaskListTab& tab) {
                calls.push_back("retry " + tab.key());
            };
        }
        made.onNavigate = [this](const app_logic::Route& route) {
            calls.emplace_back(std::holds_alternative<app_logic::SupportRoute>(route)
                                   ? "support"
                                   : "another route");
        };
        // Kept apart from `calls`, because these reports come from the page's own scrolling and
        // would mix with the clicks a test compares as a whole.
        made.onFirstVisibleTaskChange = [this](const TaskListTab& tab, const domain::TaskId& id) {
            firstVisible.push_back(tab.key() + " " + id.value);
        };
        return made;
    }
    // Replaces an entry the list already has. A list that was never given one shows the loading
    // text, which differs from that of an entry without rows.
    void page(const char* listID, TaskListPageData data) {
        pages[domain::ListId{listID}] = std::move(data);
    }

    bool todaySelected = false;
    bool columnCallbacks = false;
    std::unordered_map<domain::ListId, TaskListPageData> pages;
    std::vector<TaskListSectionData> sections;
    std::optional<AppStateVariant> state;
    std::optional<TaskListReopenAllAction> reopenAll;
    // Stays set after it is served, so later inputs repeat the same request.
    std::optional<domain::TaskId> scrollTo;
    Names calls;
    Names firstVisible;
};

TEST(TaskListPageViewTest, AListShowsItsRowsHeadingAndOlderTasksInOrderAndTheirActionsCall) {
    Host host;
    auto older = olderBlock(2, true, pageRows({}, {"X", "Y"}));
    older.onToggle = [&] { host.calls.emplace_back("older toggle"); };
    older.onTaskVisibilityChange = [&](const std::string& id, bool visible) {
        host.calls.push_back("older " + id + (visible ? " shown" : " gone"));
    };
    host.page("A", testing::listPage(pageRows({"A", "B"}, {"C", "D"}), older));
    host.reopenAll.emplace();
    host.reopenAll->onRequest = [&](const std::string& listID) {
        host.calls.push_back("reopen " + listID);
    };
    // Without motion, a row's delegate goes as its row does.
    TaskListPageScene scene(host.inputs(), 600, 760, true);
    ASSERT_NE(scene.list(), nullptr);
    EXPECT_EQ(scene.list()->objectName(), "app-shell-task-list-tasks-list");
    EXPECT_EQ(testing::shownCount(scene.scope.window(), kState), 0);

    EXPECT_EQ(
        TaskListPageScene::shownElements(scene.list()),
        (Names{"app-shell-task-row-A-swipeable", "app-shell-task-row-B-swipeable",
               "app-shell-task-list-tasks-completed-heading", "app-shell-task-row-C-swipeable",
               "app-shell-task-row-D-swipeable", kOlder.toStdString(),
               "app-shell-task-row-X-swipeable", "app-shell-task-row-Y-swipeable"}));
    // X and Y report at once, as the viewport of 760 px has room for them. The callback belongs to
    // the older block, so A to D are not reported.
    EXPECT_EQ(host.calls, (Names{"older X shown", "older Y shown"}));
    EXPECT_EQ(scene.scope.item(QStringLiteral("app-shell-task-list-tasks-completed-heading"))
                  ->property("text")
                  .toString(),
              "Completed");
    QQuickItem* rowA = scene.scope.item(QStringLiteral("app-shell-task-row-A-swipeable"));
    EXPECT_EQ(rowA->mapToScene(QPointF(0, 0)).x(), 16) << "the page's sides";
    EXPECT_EQ(rowA->width(), 600 - 32);
    scene.scope.snapshotEachLook(QStringLiteral("list"));

    // Drops the visibility reports, so that the next comparison holds the four clicks alone.
    host.calls.clear();
    testing::clickIdentified(scene.scope.window(), QStringLiteral("app-shell-task-row-A"));
    testing::clickIdentified(scene.scope.window(),
                             QStringLiteral("app-shell-task-row-B-completion"));
    testing::clickIdentified(scene.scope.window(), kReopenAll);
    testing::clickIdentified(scene.scope.window(), kOlder);
    EXPECT_EQ(host.calls, (Names{"open A", "toggle B", "reopen A", "older toggle"}));

    host.reopenAll->busy = true;
    scene.setInputs(host.inputs());
    EXPECT_FALSE(scene.scope.item(kReopenAll)->isEnabled()) << "disabled while busy";

    // The older rows say they are gone as their delegates go.
    host.calls.clear();
    // The block keeps its callbacks and only folds, so X and Y leave the page while A to D stay.
    older.expanded = false;
    host.page("A", testing::listPage(pageRows({"A", "B"}, {"C", "D"}), older));
    scene.setInputs(host.inputs());
    ASSERT_TRUE(runtime::runUntil([&] { return host.calls.size() == 2; }));
    // The order in which the two delegates go is not part of the check, so the reports are sorted
    // first.
    std::ranges::sort(host.calls);
    EXPECT_EQ(host.calls, (Names{"older X gone", "older Y gone"}));
}

TEST(TaskListPageViewTest, EmptyTasksWithOlderOnesShowTheHeadingAndTheButtonNotTheEmptyState) {
    Host host;
    host.page("A", testing::listPage({}, olderBlock(3)));
    TaskListPageScene scene(host.inputs());

    ASSERT_NE(scene.list(), nullptr);
    EXPECT_EQ(testing::shownCount(scene.scope.window(), kState), 0);
    EXPECT_EQ(TaskListPageScene::shownElements(scene.list()),
              (Names{"app-shell-task-list-tasks-completed-heading", kOlder.toStdString()}));
    QQuickItem* older = scene.scope.item(kOlder);
    EXPECT_EQ(accessible(older, QAccessible::Name), "Earlier completed tasks, 3 tasks");
    EXPECT_EQ(accessible(older, QAccessible::Description), "Collapsed");
    EXPECT_EQ(testing::shownCount(scene.scope.window(), kReopenAll), 0) << "no reopen-all action";
}

TEST(TaskListPageViewTest, EachStateFillsThePageAndItsActionsCallTheHost) {
    struct Case {
        const char* name;
        // Runs on a fresh Host before its scene is built, so what it sets is what the page first
        // sees.
        std::function<void(Host&)> set;
        const char* title;
        // Texts of the primary and secondary action, "" for none.
        const char* retry;
        const char* contact;
        // The expected calls in click order, primary action first; empty for states without
        // actions.
        Names calls;
    };
    const Case cases[] = {
        {"a list without an entry", [](Host&) {}, "Getting things ready", "", "", {}},
        {"an empty list",
         [](Host& host) { host.page("A", testing::listPage()); },
         "No tasks yet",
         "",
         "",
         {}},
        {"offline while Today is current",
         [](Host& host) {
             host.todaySelected = true;
             host.state = AppStateVariant::offline;
             // The section has a row, yet the offline state must win over it.
             host.sections = {{"today", "Today", pageRows({"T"})}};
         },
         "Connect to the internet",
         "Try again",
         "Contact support",
         {"retry", "support"}},
        {"... with a column's retry",
         [](Host& host) {
             host.todaySelected = true;
             // No sections this time; the primary action must now reach the callback that names
             // the tab, and onRetry must stay silent.
             host.columnCallbacks = true;
             host.state = AppStateVariant::offline;
         },
         "Connect to the internet",
         "Try again",
         "Contact support",
         {"retry today", "support"}},
        {"an error on the list",
         [](Host& host) { host.page("A", testing::statePage(AppStateVariant::error)); },
         "Couldn’t get things ready",
         "Try again",
         "Contact support",
         {"retry", "support"}},
        {"nothing due today",
         [](Host& host) { host.todaySelected = true; },
         "Nothing due today",
         "",
         "",
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Host host;
        each.set(host);
        TaskListPageScene scene(host.inputs());
        ASSERT_EQ(testing::shownCount(scene.scope.window(), kState), 1);
        EXPECT_EQ(scene.list(), nullptr);
        EXPECT_EQ(scene.scope.item(kState + "-title")->property("text").toString(),
                  QString::fromUtf8(each.title));
        for (const auto& [suffix, label] :
             {std::pair{"-primary-action", each.retry}, {"-secondary-action", each.contact}}) {
            const QString identifier = kState + QString::fromLatin1(suffix);
            // An empty label means the button must not show at all, not that it shows without
            // text.
            ASSERT_EQ(testing::shownCount(scene.scope.window(), identifier),
                      *label == '\0' ? 0 : 1);
            if (*label != '\0') {
                EXPECT_EQ(scene.scope.item(identifier)->property("text").toString(),
                          QString::fromUtf8(label));
                testing::clickIdentified(scene.scope.window(), identifier);
            }
        }
        EXPECT_EQ(host.calls, each.calls);
        // The case name becomes a picture name: "... with a column's retry" turns into
        // "state--with-a-columns-retry", its spaces made hyphens and its dots and apostrophe
        // dropped.
        scene.scope.snapshotEachLook(QStringLiteral("state-") +
                                     QString::fromStdString(std::string(each.name))
                                         .replace(QStringLiteral(" "), QStringLiteral("-"))
                                         .remove(QRegularExpression(QStringLiteral("[.']"))));
    }
}

// Today and a list side by side, both empty: their symbols and titles stand on one line however
// their messages wrap, German's to more lines in one column than in the other.
TEST(TaskListPageViewTest, EmptyPagesSideBySideShowTheirSymbolsAndTitlesOnOneLine) {
    Host host;
    // Today has no sections and list A an entry without rows, so at 800 px both columns show an
    // empty state.
    host.todaySelected = true;
    host.page("A", testing::listPage());
    TaskListPageScene scene(host.inputs(), 800, 700);
    scene.scope.setLook(testing::kGermanLook);
    // The new look has to reach the items and the texts have to wrap again before their line
    // counts and places are read.
    runtime::runUntilIdle();
    scene.scope.window().renderFrame();
    const auto part = [&](const TaskListTab& tab, const char* suffix) -> QQuickItem* {
        QQuickItem* page = scene.page(tab);
        // A page that does not show gives no part, so the null checks below come before a part is
        // dereferenced.
        return page != nullptr ? TaskListPageScene::findItem(page, kState + suffix) : nullptr;
    };
    const TaskListTab today = TaskListTab::today();
    const TaskListTab list = TaskListTab::list("A");
    for (const char* suffix : {"-icon", "-title", "-message"}) {
        ASSERT_NE(part(today, suffix), nullptr) << suffix;
        ASSERT_NE(part(list, suffix), nullptr) << suffix;
    }
    // A precondition of the check below: with as many lines in both messages, symbols and titles
    // could stand level without anything aligning them.
    ASSERT_NE(part(today, "-message")->property("lineCount").toInt(),
              part(list, "-message")->property("lineCount").toInt())
        << "the messages wrap to different lengths";

    for (const char* suffix : {"-icon", "-title"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(part(today, suffix)->mapToScene(QPointF(0, 0)).y(),
                  part(list, suffix)->mapToScene(QPointF(0, 0)).y());
    }
    scene.scope.snapshotEachLook(QStringLiteral("columns-empty"), {},
                                 testing::kSnapshotLooksWithGerman);
}

TEST(TaskListPageViewTest, TodaysSectionsHeadTheirRowsExceptTheTodayHeadingInAColumn) {
    Host host;
    host.todaySelected = true;
    host.sections = {{"today", "Today", pageRows({"T1", "T2"})},
                     {"later", "Later", pageRows({"L1"})}};
    // The first scene shows Today alone and does not need this list; it fills the second column of
    // the wide scene below.
    host.page("A", testing::listPage(pageRows({"A"})));
    TaskListPageScene single(host.inputs());
    ASSERT_NE(single.list(), nullptr);
    EXPECT_EQ(single.list()->objectName(), "app-shell-task-list-tasks");
    const Names shown = TaskListPageScene::shownElements(single.list());
    EXPECT_EQ(shown, (Names{"app-shell-task-list-tasks-today", "app-shell-task-row-T1-swipeable",
                            "app-shell-task-row-T2-swipeable", "app-shell-task-list-tasks-later",
                            "app-shell-task-row-L1-swipeable"}));
    const auto headingShown = [](QQuickItem* page, const char* section) {
        QQuickItem* item = TaskListPageScene::findItem(
            page, QStringLiteral("app-shell-task-list-tasks-") + QString::fromLatin1(section));
        // A heading left out by the page may still exist as an item with no height, so being found
        // is not enough.
        return item != nullptr && item->height() > 0;
    };
    EXPECT_TRUE(headingShown(single.page(TaskListTab::today()), "today"));
    EXPECT_TRUE(headingShown(single.page(TaskListTab::today()), "later"));
    single.scope.snapshotEachLook(QStringLiteral("today"));

    TaskListPageScene columns(host.inputs(), 960);
    ASSERT_TRUE(columns.screen().usesColumns());
    QQuickItem* todayPage = columns.page(TaskListTab::today());
    ASSERT_NE(todayPage, nullptr);
    EXPECT_FALSE(headingShown(todayPage, "today"));
    EXPECT_TRUE(headingShown(todayPage, "later"));
    EXPECT_NE(columns.page(TaskListTab::list("A")), nullptr);
    columns.scope.snapshotEachLook(QStringLiteral("columns"));
}

TEST(TaskListPageViewTest, AScrollRequestPutsItsRowAtTheTopOnceTheRequestedPageShows) {
    Host host;
    std::vector<std::string> ids;
    // Twenty rows follow a30, so that the end of the list does not stop it short of the top.
    for (int index = 1; index <= 50; ++index) {
        ids.push_back("a" + std::to_string(index));
    }
    host.page("A", testing::listPage(pageRows(ids)));
    host.page("B", testing::listPage(pageRows({"b1"})));
    TaskListPageScene scene(host.inputs());
    // The request below is for a task of list A, so B has to be the page in view when it arrives.
    scene.screen().selectTab(TaskListTab::list("B"));
    ASSERT_TRUE(runtime::runUntil([&] { return scene.page(TaskListTab::list("B")) != nullptr; }));

    host.scrollTo = domain::TaskId{"a30"};
    scene.setInputs(host.inputs());
    runtime::runUntilIdle();
    // scrolledTaskID is set when a request is served, so an empty one means it still waits.
    EXPECT_EQ(scene.screen().viewState().scrolledTaskID, std::nullopt) << "B shows";

    scene.screen().selectTab(TaskListTab::list("A"));
    ASSERT_TRUE(runtime::runUntil(
        [&] { return scene.screen().viewState().scrolledTaskID == domain::TaskId{"a30"}; }));
    scene.scope.window().renderFrame();
    EXPECT_EQ(scene.rowTop(QStringLiteral("app-shell-task-row-a30")), scene.viewportTop());
    // At rest, the page reports the task at its top.
    ASSERT_TRUE(runtime::runUntil(
        [&] { return !host.firstVisible.empty() && host.firstVisible.back() == "list:A a30"; }));

    // Scrolled back, the same request is not served again.
    scene.list()->setProperty("contentY", 0);
    // The new inputs still carry a30, because the Host keeps scrollTo, and yet contentY has to
    // stay 0.
    scene.setInputs(host.inputs());
    runtime::runUntilIdle();
    EXPECT_EQ(scene.list()->property("contentY").toDouble(), 0);
}

TEST(TaskListPageViewTest, APageOpensAtItsRememberedTask) {
    Host host;
    std::vector<std::string> ids;
    for (int index = 1; index <= 50; ++index) {
        ids.push_back("a" + std::to_string(index));
    }
    host.page("A", testing::listPage(pageRows(ids)));
    TaskListScreenInputs inputs = host.inputs();
    // Set on the inputs directly, as the Host has no field for it; the tab is the key, so each
    // page can have its own task.
    inputs.firstVisibleTaskIDs.emplace(TaskListTab::list("A"), domain::TaskId{"a20"});
    TaskListPageScene scene(std::move(inputs));

    ASSERT_TRUE(runtime::runUntil([&] { return !host.firstVisible.empty(); }));
    // The whole list is compared: a report of a1 before the jump would be a further entry and
    // fail.
    EXPECT_EQ(host.firstVisible, Names{"list:A a20"});
    EXPECT_EQ(scene.rowTop(QStringLiteral("app-shell-task-row-a20")), scene.viewportTop());
}

// 1,000 rows whose view data a builder makes and counts, per task.
std::vector<TaskListRow> pageViewCountedRows(std::map<std::string, int>& built) {
    // A row made this way carries its id and a builder; the builder runs when the row's data is
    // needed, and the count in the caller's map tells whether it did. The map is captured by
    // reference, so counts made later show in it as well.
    std::vector<TaskListRow> rows;
    for (int index = 0; index < 1000; ++index) {
        const std::string id = "r" + std::to_string(index);
        rows.emplace_back(domain::TaskId{id}, false, false, [&built, id] {
            ++built[id];
            return testing::pageRow(id);
        });
    }
    return rows;
}

// The task of each row delegate made under the list.
std::set<std::string> pageViewMadeRows(QQuickItem* list) {
    std::set<std::string> made;
    // The greedy group gives back the suffix: "app-shell-task-row-r12-swipeable" yields r12, while
    // headings and the older-tasks button do not match.
    const QRegularExpression row(QStringLiteral("^app-shell-task-row-(.+)-swipeable$"));
    for (const std::string& name : TaskListPageScene::shownElements(list)) {
        if (const auto match = row.match(QString::fromStdString(name)); match.hasMatch()) {
            made.insert(match.captured(1).toStdString());
        }
    }
    return made;
}

// Returns the tasks whose builder ran and also fails for one that ran twice, so equal sets mean
// both the right rows and no repeated work.
std::set<std::string> pageViewKeys(const std::map<std::string, int>& built) {
    std::set<std::string> keys;
    for (const auto& [id, count] : built) {
        EXPECT_EQ(count, 1) << id << " built once, then kept";
        keys.insert(id);
    }
    return keys;
}

TEST(TaskListPageViewTest, RowsAreMadeOnlyForTheDelegatesThatShowThem) {
    std::map<std::string, int> built;
    Host host;
    host.page("A", testing::listPage(pageViewCountedRows(built)));
    TaskListPageScene scene(host.inputs(), 600, 400);
    ASSERT_NE(scene.list(), nullptr);
    scene.scope.window().renderFrame();
    const std::set<std::string> first = pageViewMadeRows(scene.list());
    ASSERT_FALSE(first.empty());
    // A loose bound: it tells a viewport's worth of delegates from all 1,000 without fixing the
    // row height.
    EXPECT_LT(first.size(), 100U);
    EXPECT_EQ(pageViewKeys(built), first);

    // Scrolled far down, only the rows coming into view are made.
    scene.list()->setProperty("contentY", 30000);
    scene.scope.window().renderFrame();
    const std::set<std::string> scrolled = pageViewMadeRows(scene.list());
    // The first row stays made as the list's current item.
    ASSERT_FALSE(scrolled.contains("r1"));
    // `built` counts from the start, so it has to match the delegates of both positions together.
    std::set<std::string> seen = first;
    seen.insert(scrolled.begin(), scrolled.end());
    EXPECT_EQ(pageViewKeys(built), seen) << "the rows between were never made";

    // A new rendering of the same tasks is one change over the page, and makes only the rows
    // its delegates show again.
    TaskListPageModel* model = scene.screen().pageModel(TaskListTab::list("A"));
    ASSERT_NE(model, nullptr);
    // Attached before the new inputs, so no change is missed, and after the first page, whose
    // building is not counted.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    std::map<std::string, int> rebuilt;
    host.page("A", testing::listPage(pageViewCountedRows(rebuilt)));
    scene.setInputs(host.inputs());
    scene.scope.window().renderFrame();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(0).value<QModelIndex>().row(), 0);
    // The change spans the page from index 0 to the last one, though only a few rows are on view.
    EXPECT_EQ(changed.front().at(1).value<QModelIndex>().row(), model->rowCount() - 1);
    EXPECT_EQ(pageViewKeys(rebuilt), pageViewMadeRows(scene.list()));
    scene.scope.snapshotEachLook(QStringLiteral("many-rows"));
}

// The same rows read at a new revision (a new minute): one change over the page, the shown rows
// made again at once and a row scrolled out when it comes back, the rest never.
TEST(TaskListPageViewTest, ANewRowRevisionMakesTheShownRowsAgainAndTheOthersWhenTheyShow) {
    // Shared by the test and all builders: each build reads the number of that moment, so a title
    // such as "r1 at 0" tells when its data was made.
    const auto revision = std::make_shared<std::uint64_t>(0);
    std::map<std::string, int> built;
    std::vector<TaskListRow> rows;
    for (int index = 0; index < 1000; ++index) {
        const std::string id = "r" + std::to_string(index);
        rows.emplace_back(
            domain::TaskId{id}, false, false,
            [&built, revision, id] {
                ++built[id];
                TaskListRowViewData row = testing::pageRow(id);
                row.title = id + " at " + std::to_string(*revision);
                return row;
            },
            revision);
    }
    Host host;
    host.page("A", testing::listPage(rows));
    TaskListPageScene scene(host.inputs(), 600, 400);
    ASSERT_NE(scene.list(), nullptr);
    scene.scope.window().renderFrame();
    const std::set<std::string> top = pageViewMadeRows(scene.list());
    ASSERT_TRUE(top.contains("r1"));
    const auto title = [&](const char* id) {
        QQuickItem* row = TaskListPageScene::findItem(
            scene.list(), QStringLiteral("app-shell-task-row-%1").arg(QLatin1String(id)));
        // A hidden delegate counts as none, because one let go of can still exist with its former
        // title.
        return row != nullptr && row->isVisible() ? accessible(row, QAccessible::Name) : QString();
    };
    EXPECT_TRUE(title("r1").startsWith(QStringLiteral("r1 at 0"))) << title("r1").toStdString();
    scene.list()->setProperty("contentY", 30000);
    scene.scope.window().renderFrame();
    const std::set<std::string> scrolled = pageViewMadeRows(scene.list());
    ASSERT_FALSE(scrolled.contains("r1"));
    // A copy, to tell the builds of the new revision from those made while scrolling.
    const std::map<std::string, int> before = built;

    TaskListPageModel* model = scene.screen().pageModel(TaskListTab::list("A"));
    ASSERT_NE(model, nullptr);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    *revision = 1;
    TaskListScreenInputs next = host.inputs();
    // The rows are the same as before; the number given with the inputs is what differs, next to
    // the one the builders read.
    next.rowRevision = 1;
    scene.setInputs(next);
    scene.scope.window().renderFrame();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(1).value<QModelIndex>().row(), model->rowCount() - 1);
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    for (const auto& [id, count] : built) {
        // A row on view was built once more, so 1 becomes 2; one built earlier but out of view
        // stays at 1; one that first appears now must have exactly 1.
        EXPECT_EQ(count, before.contains(id) ? before.at(id) + (scrolled.contains(id) ? 1 : 0) : 1)
            << id;
    }
    const std::string shown = *scrolled.begin();
    EXPECT_TRUE(title(shown.c_str()).startsWith(QString::fromStdString(shown + " at 1")))
        << title(shown.c_str()).toStdString();

    scene.list()->setProperty("contentY", 0);
    scene.scope.window().renderFrame();
    EXPECT_TRUE(title("r1").startsWith(QStringLiteral("r1 at 1"))) << title("r1").toStdString();
    // r1 missed the change while out of view, so its count rises by one on its return and not
    // before.
    EXPECT_EQ(built.at("r1"), before.at("r1") + 1);
    EXPECT_FALSE(built.contains("r500")) << "a row never shown is never made";
}

// Rows r<first> to r40, each with its own due text and comments, and attachments on every other
// one, so that a delegate serves rows with as many meta items and with fewer or more.
TaskListPageData metaRows(int first) {
    std::vector<TaskListRow> rows;
    for (int index = first; index <= 40; ++index) {
        // A row depends on its own index alone, so r20 is the same in metaRows(1) and
        // metaRows(20): 20 comments and no attachment, while r21 has 21 comments and one.
        TaskListRowViewData row = testing::pageRow("r" + std::to_string(index));
        row.due =
            TaskListRowDue{"In " + std::to_string(index) + " days", TaskListRowDueTone::signal};
        row.commentCount = index;
        row.attachmentCount = index % 2;
        rows.emplace_back(std::move(row));
    }
    return testing::listPage(std::move(rows));
}

// The picture of the row `id` of `scene`, without the scroll bar's side.
QImage rowPicture(TaskListPageScene& scene, const std::string& id) {
    QQuickItem* row =
        scene.scope.item(QString::fromStdString("app-shell-task-row-" + id + "-swipeable"));
    // EXPECT does not leave the function, so a null item is also turned into a null image here.
    EXPECT_NE(row, nullptr) << id;
    if (row == nullptr) {
        return {};
    }
    const QPointF top = row->mapToScene({0, 0});
    // toAlignedRect() widens the rectangle to whole pixels. The 20 px taken off the width keep out
    // the scroll bar, which differs between a list of 40 rows and one of 21.
    return scene.scope.window().window().grabWindow().copy(
        QRectF(top.x(), top.y(), row->width() - 20, row->height()).toAlignedRect());
}

TEST(TaskListPageViewTest, ARowInADelegateAnotherRowHadDrawsItsOwnTask) {
    Host host;
    host.page("A", metaRows(1));
    TaskListPageScene scrolled(host.inputs(), 600, 400);
    QQuickItem* list = scrolled.list();
    ASSERT_NE(list, nullptr);
    scrolled.scope.window().renderFrame();
    // Steps of 120 px with a frame each give delegates that leave the view the chance to serve
    // rows coming in.
    for (double top = 120; !pageViewMadeRows(list).contains("r24"); top += 120) {
        ASSERT_LT(top, list->property("contentHeight").toDouble()) << "r24 never came";
        list->setProperty("contentY", top);
        scrolled.scope.window().renderFrame();
    }
    ASSERT_FALSE(pageViewMadeRows(list).contains("r1"));
    // r20 at the top, as in a page that starts with it (0 is ListView.Beginning).
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 19), Q_ARG(int, 0));
    scrolled.scope.window().renderFrame();

    // r20 comes first here without any scrolling. The earlier scene keeps the inputs it was given,
    // so its rows stay as they are.
    host.page("A", metaRows(20));
    TaskListPageScene fresh(host.inputs(), 600, 400);
    fresh.scope.window().renderFrame();

    // Rows with and without attachments: r20 and r22 have none, r21 and r23 one, so both numbers
    // of meta items are compared.
    for (const char* id : {"r20", "r21", "r22", "r23"}) {
        SCOPED_TRACE(id);
        const QImage shown = rowPicture(scrolled, id);
        // Two null images would compare equal, so that has to be ruled out first.
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(shown, rowPicture(fresh, id));
    }
}

TEST(TaskListPageViewTest, ARowScrolledOutServesTheNextRowAtOnceAndOlderRowsSayWhenTheyShow) {
    Host host;
    std::vector<std::string> open;
    std::vector<std::string> older;
    for (int index = 1; index <= 30; ++index) {
        open.push_back("a" + std::to_string(index));
        older.push_back("x" + std::to_string(index));
    }
    // The 30 older rows come after the 30 open ones, too many for 400 px, so the two kinds are
    // looked at from opposite ends of the list.
    auto block = olderBlock(30, true, pageRows({}, older));
    std::set<std::string> olderShown;
    block.onTaskVisibilityChange = [&](const std::string& id, bool visible) {
        // The set holds what was last reported, so a task said to show must not be in it and one
        // said to be gone must be.
        EXPECT_EQ(olderShown.contains(id), !visible) << id << " reported twice";
        if (visible) {
            olderShown.insert(id);
        } else {
            olderShown.erase(id);
        }
    };
    host.page("A", testing::listPage(pageRows(open), block));
    // With motion: a row given another task must not animate into it.
    TaskListPageScene scene(host.inputs(), 600, 400);
    QQuickItem* list = scene.list();
    ASSERT_NE(list, nullptr);
    scene.scope.window().renderFrame();
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const auto delegates = [content] {
        // Collected as pointers, so the same item found again later under another row proves that
        // it was reused.
        std::set<QQuickItem*> made;
        for (QQuickItem* element : content->childItems()) {
            if (element->isVisible()) {
                made.insert(element);
            }
        }
        return made;
    };
    const std::set<QQuickItem*> atTop = delegates();
    EXPECT_TRUE(olderShown.empty());

    // At the end only older rows show, in delegates the open rows had.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    scene.scope.window().renderFrame();
    const std::set<std::string> shownAtEnd = pageViewMadeRows(list);
    ASSERT_TRUE(shownAtEnd.contains("x30"));
    // An open row may stay made at the end, as the list's current item, and has no visibility
    // report, so the ids with x alone are compared.
    std::set<std::string> olderAtEnd;
    std::ranges::copy_if(shownAtEnd, std::inserter(olderAtEnd, olderAtEnd.end()),
                         [](const std::string& id) { return id.starts_with('x'); });
    EXPECT_EQ(olderShown, olderAtEnd);
    // a2 and not a1, since the first row can stay made as the list's current item.
    EXPECT_EQ(testing::shownCount(scene.scope.window(), QStringLiteral("app-shell-task-row-a2")), 0)
        << "a row let go of is hidden";
    // An older row in a delegate an open row had: struck through and done at once.
    const auto delegateOf = [content](QQuickItem* item) {
        // Climbs from a row to the direct child of the content item, which is the delegate; an
        // item outside the list ends as null.
        while (item != nullptr && item->parentItem() != content) {
            item = item->parentItem();
        }
        return item;
    };
    std::optional<std::string> reusedOlder;
    for (const std::string& id : olderAtEnd) {
        const QString name = QString::fromStdString("app-shell-task-row-" + id);
        if (atTop.contains(delegateOf(scene.scope.item(name)))) {
            reusedOlder = id;
        }
    }
    ASSERT_TRUE(reusedOlder.has_value()) << "delegates serve again";
    const QString row = QString::fromStdString("app-shell-task-row-" + *reusedOlder);
    QQuickItem* strike =
        TaskListPageScene::findItem(scene.scope.item(row), QStringLiteral("title-strike"));
    ASSERT_NE(strike, nullptr);
    // Read after a single frame without waiting: a strike still growing would be narrower than the
    // title and fail.
    EXPECT_EQ(strike->width(), strike->parentItem()->width());
    EXPECT_EQ(scene.scope.item(row + QStringLiteral("-completion-disc"))->opacity(), 1);
    EXPECT_TRUE(accessible(scene.scope.item(row), QAccessible::Name)
                    .contains(QString::fromStdString("Task " + *reusedOlder)));

    // Back at the top, the older rows have said they are gone and the open rows show open.
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    scene.scope.window().renderFrame();
    EXPECT_TRUE(olderShown.empty());
    // a3 is an open row on view at the start again; its delegate may have served an older row, so
    // the strike and the disc have to be back at zero.
    QQuickItem* first = scene.scope.item(QStringLiteral("app-shell-task-row-a3"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TaskListPageScene::findItem(first, QStringLiteral("title-strike"))->width(), 0);
    EXPECT_EQ(scene.scope.item(QStringLiteral("app-shell-task-row-a3-completion-disc"))->opacity(),
              0);
}

// As on the desktop, Return and the keypad's Enter act as Space on what has the focus.
TEST(TaskListPageViewTest, EnterOpensTheFocusedRowAndPressesTheFocusedButton) {
    struct Case {
        const char* name;
        const char* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* call;
    };
    const Case cases[] = {
        {"Return on a row", "app-shell-task-row-A", Qt::Key_Return, Qt::NoModifier, "open A"},
        {"the keypad's Enter on a row", "app-shell-task-row-B", Qt::Key_Enter, Qt::KeypadModifier,
         "open B"},
        {"Return on a row's completion", "app-shell-task-row-A-completion", Qt::Key_Return,
         Qt::NoModifier, "toggle A"},
        {"Return on reopen all", "app-shell-task-list-tasks-completed-reopen-all", Qt::Key_Return,
         Qt::NoModifier, "reopen A"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Host host;
        host.page("A", testing::listPage(pageRows({"A", "B"}, {"C"})));
        host.reopenAll.emplace();
        host.reopenAll->onRequest = [&](const std::string& listID) {
            host.calls.push_back("reopen " + listID);
        };
        TaskListPageScene scene(host.inputs(), 600, 760, true);
        QQuickItem* focused = scene.scope.item(QString::fromUtf8(each.focused));
        ASSERT_NE(focused, nullptr);
        // Focus is given directly, without a click, which would itself call the Host.
        focused->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focused->hasActiveFocus());

        QTest::keyClick(&scene.scope.window().window(), each.key, each.modifiers);

        ASSERT_TRUE(runtime::runUntil([&] { return !host.calls.empty(); }));
        // The whole list is compared, so a completion key that had also opened its row by then
        // would fail.
        EXPECT_EQ(host.calls, Names{each.call});
    }
}

TEST(TaskListPageViewTest, RowsAnimateOnListPagesOnlyAndNeverUnderReducedMotion) {
    struct Case {
        const char* name;
        bool today;
        bool reduceMotion;
        bool animated;
    };
    const Case cases[] = {
        {"a list page", false, false, true},
        {"a list page under reduced motion", false, true, false},
        {"Today", true, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Host host;
        host.todaySelected = each.today;
        // Both pages get a row, so a list stands whichever tab is current and its properties can
        // be read.
        host.sections = {{"today", "Today", pageRows({"T1"})}};
        host.page("A", testing::listPage(pageRows({"A"})));
        TaskListPageScene scene(host.inputs(), 600, 760, each.reduceMotion);
        ASSERT_NE(scene.list(), nullptr);
        // The ListView plays these transitions for rows that come, go or make room; a null
        // property means that they jump to their places.
        for (const char* transition : {"add", "remove", "displaced"}) {
            EXPECT_EQ(scene.list()->property(transition).value<QObject*>() != nullptr,
                      each.animated)
                << transition;
        }
    }
}

}  // namespace page_view_test
}  // namespace quorla::ui
