/*
 * Shows the task list screen in a test window and checks its strip of side-by-side columns: which
 * column leads, what a drag or a tab click selects, which columns are made ahead, and at what
 * width one page takes over. The screen's data comes either from a real store over a local
 * account, through a fixture, or from hand-built inputs whose callbacks only record what they are
 * told. One scene class shows both kinds and reads the ListView by property and method name.
 * Columns are counted as tabs are, with Today at 0 and the lists after it. Positions are read
 * after the scene has settled or inside a wait.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/TaskList/TaskListPageRows.h"
#include "UI/testing/TaskList/TaskListStoreScreenHost.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace column_strip_test {

using app_composition::testing::LocalAccountFixture;
using app_composition::testing::TaskListStoreHarness;
using runtime::runUntil;

// The screen with its tab strip, its single page and its columns.
const char* const kColumnStripScreen = R"(TaskListScreenView {
    anchors.fill: parent
    model: root.model
    tabStrip: Component {
        TaskListTabStrip {
            model: root.model
        }
    }
    page: Component {
        TaskListPageView {
            model: root.model.pageModel(root.model.shownTab)
        }
    }
    columns: Component {
        TaskListColumnStrip {
            model: root.model
        }
    }
})";

// The third fixture argument is the same for every task, so two tasks made here differ in id, list
// and title alone.
domain::Task columnStripTask(std::string id, std::string listID, std::string title) {
    domain::Task task = app_logic::testing::testTask(std::move(id), std::move(listID), "a");
    task.title = {std::move(title)};
    return task;
}

// The screen `width` × 640 over `screen`.
class ColumnStripScene {
public:
    // The scene borrows the screen model and hands its pointer to QML as `root.model`, so the
    // model has to outlive the scene. It settles before returning, so a caller can read positions
    // straight away.
    ColumnStripScene(TaskListScreenModel& screen, int width) : screen_(&screen) {
        scope.show(QString::fromUtf8(kColumnStripScreen),
                   {{QStringLiteral("model"), QVariant::fromValue(screen_)}}, width, 640);
        settle();
    }

    // The first frame lays out what has changed, the event loop then runs what that posted, and
    // the second frame applies it. With a single frame, positions could be read before a posted
    // scroll has taken place.
    void settle() {
        scope.window().renderFrame();
        runtime::runUntilIdle();
        scope.window().renderFrame();
    }
    // The root item and the window are given the width separately, and both are needed for the
    // layout and the rendered surface to agree. The height stays at the 640 the scene started
    // with.
    void resize(int width) {
        scope.window().root()->setWidth(width);
        scope.window().window().resize(width, 640);
        settle();
    }
    // The columns' ListView, or null in one page.
    [[nodiscard]] QQuickItem* strip() const {
        // The columns sit in a loader whose `item` is null while they are not in use, which is how
        // one page is told apart. The ListView is taken to be the first child of the loaded item,
        // so another child placed before it would mislead every query below.
        QQuickItem* loader = scope.item(QStringLiteral("app-shell-task-list-tasks-columns"));
        auto* columns = loader->property("item").value<QQuickItem*>();
        return columns != nullptr && !columns->childItems().isEmpty()
                   ? columns->childItems().front()
                   : nullptr;
    }
    // The left of the column of the tab `index`, in the window.
    [[nodiscard]] double columnLeft(int index) const {
        // `itemAtIndex` gives null for a column the ListView has not made, and -1 then stands for
        // "no position". The result is in window coordinates, so it can be compared with the
        // strip's own left edge.
        QQuickItem* column = nullptr;
        QMetaObject::invokeMethod(strip(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, column),
                                  Q_ARG(int, index));
        return column != nullptr ? column->mapToScene({0, 0}).x() : -1;
    }
    // A drag by `dx` across the middle of the columns, resting before the release.
    void drag(int dx) {
        // The drag starts at the window's centre, which leaves room for the 300 pixels the tests
        // use: at 960 wide it runs from x 480 to 180 for a `dx` of -300.
        QQuickWindow* window = &scope.window().window();
        const QPoint start(window->width() / 2, window->height() / 2);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 20; ++step) {
            // Twenty small moves make a drag rather than a jump: a `dx` of -300 goes 15 pixels at
            // a time, 10 ms apart.
            QTest::mouseMove(window, start + QPoint(dx * step / 20, 0), 10);
        }
        // The pointer stays on the end point for 200 ms so that its speed dies down. A release at
        // full speed would count as a flick and could carry the strip past the column meant.
        QTest::mouseMove(window, start + QPoint(dx, 0), 200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(dx, 0), 10);
    }
    // `moving` covers the user's drag and the glide that follows it, so false means that the strip
    // has come to rest after the release.
    [[nodiscard]] bool atRest() const { return !strip()->property("moving").toBool(); }
    // Whether the column of the tab `index` is made, in view or not.
    [[nodiscard]] bool made(int index) const {
        // The same query as for a position, but asking just whether the item exists, since a
        // column made ahead exists while it lies outside the view.
        QQuickItem* column = nullptr;
        QMetaObject::invokeMethod(strip(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, column),
                                  Q_ARG(int, index));
        return column != nullptr;
    }

    TaskListScreenModel* screen_;
    testing::DisplayScopeWindow scope;
};

// An account holding "Home" (l1, selected) with "Call mum" and "Work" (l2) with "Send invoice",
// its real task list store and the screen over it.
class TaskListColumnStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = harness_.makeStore(false, false);
        // The account has two tasks but the store is waited on for one: it holds the tasks of the
        // selected list, l1, and "Call mum" is its only one.
        ASSERT_TRUE(runUntil([&] { return store_->tasks().size() == 1; }));
        // The host refers to the store and reads the time from the harness clock through this
        // fixture, so both must still be there while the host lives.
        host_ = std::make_unique<testing::TaskListStoreScreenHost>(
            *store_, [this] { return static_cast<double>(harness_.clock.nowMilliseconds()); });
    }
    // The order follows who refers to whom: the scene shows the host's screen model and the host
    // works on the store. The clock's sleepers are cancelled last, while the store and the harness
    // still exist.
    void TearDown() override {
        scene_.reset();
        host_.reset();
        harness_.clock.cancelSleepers();
    }
    // Each test opens the window itself because the width decides what is tested: 600 gives one
    // page, 960 gives two columns. The host must already be made.
    void show(int width) { scene_ = std::make_unique<ColumnStripScene>(host_->screen(), width); }
    // Today is recognised by the kind of route, so it is not mixed up with having no list, which
    // reads "none".
    [[nodiscard]] std::string selectedList() const {
        const auto& selection = store_->selection();
        if (std::holds_alternative<app_logic::TaskListRoute::Today>(selection)) {
            return "today";
        }
        const std::optional<domain::ListId> list = store_->selectedListID();
        return list ? list->value : "none";
    }
    // Running until idle delivers the click's posted work, but the store may take longer to change
    // its selection, so tests wait for that separately.
    void click(const char* identifier) {
        testing::clickIdentified(scene_->scope.window(), QString::fromLatin1(identifier));
        runtime::runUntilIdle();
    }

    // Members are built in this order and destroyed in reverse: the harness needs the account's
    // controller, and the store comes from the harness.
    LocalAccountFixture account_{
        {app_logic::testing::listOf("l1", "a"), app_logic::testing::listOf("l2", "b")},
        {columnStripTask("a", "l1", "Call mum"), columnStripTask("b", "l2", "Send invoice")}};
    TaskListStoreHarness harness_{account_.controller()};
    std::unique_ptr<app_composition::TaskListStore> store_;
    std::unique_ptr<testing::TaskListStoreScreenHost> host_;
    std::unique_ptr<ColumnStripScene> scene_;
};

TEST_F(TaskListColumnStripTest, TabsSelectOnTheStoreTheShownTabOnlyScrollsAndListsNavigates) {
    show(600);
    ASSERT_EQ(selectedList(), "l1");

    // The selection changes in the store first, and the row of "Send invoice" shows once the page
    // has followed, so the two are waited for one after the other.
    click("app-shell-list-row-l2");
    ASSERT_TRUE(runUntil([&] { return selectedList() == "l2"; }));
    ASSERT_TRUE(runUntil([&] {
        return testing::shownCount(scene_->scope.window(),
                                   QStringLiteral("app-shell-task-row-b")) == 1;
    }));
    EXPECT_EQ(host_->screen().shownTab(), TaskListTab::list("l2"));

    // The request is a value that differs after each new one. Clicking the tab already shown
    // changes it, which asks for a scroll, while the selection stays at l2.
    const QString request = host_->screen().columnScrollRequest();
    click("app-shell-list-row-l2");
    EXPECT_NE(host_->screen().columnScrollRequest(), request);
    EXPECT_EQ(selectedList(), "l2");

    click("app-shell-task-list-today-tab");
    ASSERT_TRUE(runUntil([&] { return selectedList() == "today"; }));
    EXPECT_EQ(host_->screen().shownTab(), TaskListTab::today());

    // The tab clicks above must have left no route behind: choosing a tab is a selection, and the
    // lists button is what navigates.
    EXPECT_TRUE(host_->routes().empty());
    click("app-shell-open-lists");
    EXPECT_EQ(host_->routes(), std::vector<app_logic::Route>{app_logic::ListsRoute{}});
}

TEST_F(TaskListColumnStripTest, ADragThatRestsOnAColumnSelectsItsListAndRequestsScrollBack) {
    show(960);
    ASSERT_NE(scene_->strip(), nullptr);
    // The strip's own left edge in the window is the place a leading column must reach.
    const double leading = scene_->strip()->mapToScene({0, 0}).x();
    ASSERT_TRUE(runUntil([&] { return scene_->columnLeft(1) == leading; }))
        << "the selected list's column leads";

    // At 960 the columns are (960 - 8) / 2 = 476 wide and start 484 apart. A drag of 300 passes
    // the midpoint of 242, so the strip rests on the next column, l2.
    scene_->drag(-300);
    ASSERT_TRUE(runUntil([&] { return selectedList() == "l2"; }));
    ASSERT_TRUE(runUntil([&] { return scene_->atRest(); }));
    // With l2 leading there is no further list to fill the second half, so this holds only if the
    // strip has room after its last column.
    EXPECT_EQ(scene_->columnLeft(2), leading) << "the last column reaches the leading edge";
    EXPECT_EQ(host_->screen().shownTab(), TaskListTab::list("l2"));

    // Moves the view from code, without a pointer. The strip must not take this for a choice by
    // the user, or restoring a position would change the selection.
    QMetaObject::invokeMethod(scene_->strip(), "positionViewAtIndex", Q_ARG(int, 0),
                              Q_ARG(int, 0 /* ListView.Beginning */));
    scene_->settle();
    EXPECT_EQ(scene_->columnLeft(0), leading);
    EXPECT_EQ(selectedList(), "l2") << "a scroll the user did not make selects nothing";

    // l2 is still the shown tab although the strip stands at Today, so the click has nothing to
    // select and serves as a request to scroll back.
    click("app-shell-list-row-l2");
    scene_->settle();
    EXPECT_EQ(scene_->columnLeft(2), leading) << "the shown tab's column comes back";
    EXPECT_EQ(selectedList(), "l2");

    click("app-shell-task-list-today-tab");
    ASSERT_TRUE(runUntil([&] { return selectedList() == "today"; }));
    scene_->settle();
    EXPECT_EQ(scene_->columnLeft(0), leading);
}

TEST_F(TaskListColumnStripTest, RightToLeftTheColumnsLeadFromTheRightAndADragRightMovesOn) {
    show(960);
    // The look is picked by its place in the list. The assertion on the layout direction below
    // makes this test stop early if that place no longer holds a right-to-left look.
    scene_->scope.setLook(testing::kSnapshotLooks[2]);
    scene_->settle();
    ASSERT_TRUE(scene_->strip()->property("effectiveLayoutDirection").toInt() == Qt::RightToLeft);
    // Right to left, a leading column touches the strip's right edge, so its left is the strip's
    // left plus its width less one column. With the strip at 0 that is 960 - 476 = 484.
    const double trailingLeft = scene_->strip()->mapToScene({0, 0}).x() + scene_->strip()->width() -
                                host_->screen().columnWidth();
    ASSERT_TRUE(runUntil([&] { return scene_->columnLeft(1) == trailingLeft; }));

    // The drag is mirrored too: moving right by 300 brings in l2 from the left, as moving left
    // does in the other direction.
    scene_->drag(+300);
    ASSERT_TRUE(runUntil([&] { return selectedList() == "l2"; }));
    ASSERT_TRUE(runUntil([&] { return scene_->atRest(); }));
    EXPECT_EQ(scene_->columnLeft(2), trailingLeft);
}

// The width where columns begin comes from the narrowest column, 320: (648 - 8) / 2 is exactly
// 320, while (647 - 8) / 2 is 319.5 and falls short.
TEST_F(TaskListColumnStripTest, TwoColumnsAt648AndOnePageAt647) {
    show(648);
    ASSERT_NE(scene_->strip(), nullptr);
    EXPECT_EQ(host_->screen().columnWidth(), 320);
    const double leading = scene_->strip()->mapToScene({0, 0}).x();
    ASSERT_TRUE(runUntil([&] { return scene_->columnLeft(1) == leading; }));
    ASSERT_TRUE(runUntil([&] {
        return testing::shownCount(scene_->scope.window(),
                                   QStringLiteral("app-shell-task-row-a")) == 1;
    }));
    // The callback runs for each look, since a change of direction moves the leading edge and the
    // strip needs time to follow.
    scene_->scope.snapshotEachLook(QStringLiteral("two-columns-648"), [&](const auto& look) {
        // Right to left, the selected list's column leads from the right.
        const bool mirrored = look.locale == l10n::AppLocale::ar;
        // Mirrored, the edge lies at the strip's width less one column: 648 - 320 = 328 to the
        // right of the left-to-right edge.
        const double edge = mirrored ? leading + scene_->strip()->width() - 320 : leading;
        // An ASSERT in a lambda returns from the lambda alone, so the look's name tells which one
        // failed.
        ASSERT_TRUE(runUntil([&] { return scene_->columnLeft(1) == edge; })) << look.name;
    });

    scene_->resize(647);
    EXPECT_EQ(scene_->strip(), nullptr);
    // Exactly one row shows that the page has taken the columns' place: with both still shown, the
    // task would be found twice.
    EXPECT_EQ(testing::shownCount(scene_->scope.window(), QStringLiteral("app-shell-task-row-a")),
              1);
    scene_->scope.snapshotEachLook(QStringLiteral("one-page-647"));
}

TEST(TaskListColumnStripStateTest, AColumnInErrorRetriesItsOwnTabAndContactsSupport) {
    std::vector<std::string> calls;
    TaskListScreenInputs inputs;
    // A is selected and leads, with B beside it. B has a normal page, so the error state's buttons
    // are found once each in the window.
    inputs.lists = {{"A", "Home", true}, {"B", "Work", false}};
    inputs.listPages.emplace(domain::ListId{"A"}, testing::statePage(AppStateVariant::error));
    inputs.listPages.emplace(domain::ListId{"B"}, testing::listPage(testing::pageRows({"b1"})));
    // The screen-wide retry is recorded under a plain "retry", so the expected calls at the end
    // also prove that a column's button does not end up here.
    inputs.onRetry = [&] { calls.emplace_back("retry"); };
    inputs.onColumnRetry = [&](const TaskListTab& tab) { calls.push_back("retry " + tab.key()); };
    inputs.onNavigate = [&](const app_logic::Route& route) {
        // The whole route is compared, source and kind included, so a support route opened for
        // another reason is recorded as "another route".
        const auto* support = std::get_if<app_logic::SupportRoute>(&route);
        calls.emplace_back(support != nullptr &&
                                   *support ==
                                       app_logic::SupportRoute{
                                           .source = app_logic::RouteSupportSource::taskListError,
                                           .kind = app_logic::SupportRequestKind::problem}
                               ? "support for a task list problem"
                               : "another route");
    };
    TaskListScreenModel screen(std::move(inputs), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 648);
    const QString state = QStringLiteral("app-shell-task-list-tasks-state");
    ASSERT_TRUE(runUntil([&] {
        return testing::shownCount(scene.scope.window(), state + "-primary-action") == 1 &&
               testing::shownCount(scene.scope.window(), state + "-secondary-action") == 1;
    }));
    scene.scope.snapshotEachLook(QStringLiteral("column-error"));

    testing::clickIdentified(scene.scope.window(), state + "-primary-action");
    testing::clickIdentified(scene.scope.window(), state + "-secondary-action");
    runtime::runUntilIdle();

    // The order counts as well: the primary button retries with the key of its own tab, "list:A",
    // and the secondary one then opens support.
    EXPECT_EQ(calls, (std::vector<std::string>{"retry list:A", "support for a task list problem"}));
}

// The screen's host over Today, A ("Home") and B ("Work"), Today shown, every selection kept and
// every column visibility told ("<tab> shown" or "<tab> hidden").
struct ColumnStripHost {
    std::vector<std::string> selections;
    std::vector<std::string> visibility;

    // The callbacks capture this host by address, so it has to outlive the model and must not be
    // moved. They record and do nothing more: a selection told here is not fed back into the
    // inputs, which go on naming Today.
    TaskListScreenInputs inputs(std::optional<QImage> background = std::nullopt) {
        TaskListScreenInputs made;
        made.lists = {{"A", "Home", false}, {"B", "Work", false}};
        made.todaySelected = true;
        // Today has no sections and is therefore empty, so the rows found in the window belong to
        // the lists.
        made.sections = {};
        made.listPages.emplace(domain::ListId{"A"},
                               testing::listPage(testing::pageRows({"a1", "a2", "a3"})));
        made.listPages.emplace(domain::ListId{"B"}, testing::listPage(testing::pageRows({"b1"})));
        made.backgroundImage = std::move(background);
        made.onSelectList = [this](const std::string& id) { selections.push_back(id); };
        made.onSelectToday = [this] { selections.emplace_back("today"); };
        made.onColumnVisibilityChange = [this](const TaskListTab& tab, bool visible) {
            // A tab's key is "today" or "list:" and the list's id, which gives entries such as
            // "list:A shown".
            visibility.push_back(tab.key() + (visible ? " shown" : " hidden"));
        };
        return made;
    }
    // With C ("Errands") after B.
    TaskListScreenInputs fourTabs() {
        // The fourth tab, at index 3, makes it possible for a column to be neither in view nor
        // next to it at 960, where two are in view.
        TaskListScreenInputs made = inputs();
        made.lists.push_back({"C", "Errands", false});
        made.listPages.emplace(domain::ListId{"C"}, testing::listPage(testing::pageRows({"c1"})));
        return made;
    }
    // What was told since the last call, in order of tab.
    std::vector<std::string> toldVisibility() {
        // Taking the record also empties it, so tests call this without using the result to forget
        // what was told during setup.
        std::vector<std::string> told = std::exchange(visibility, {});
        // The order in which columns report within one step is not part of the check. Sorted, the
        // "list:" entries come before "today".
        std::ranges::sort(told);
        return told;
    }
};

// The column headers shown left of `right`, leftmost first.
std::vector<QQuickItem*> columnStripHeaders(QQuickItem* item, double right) {
    std::vector<std::pair<double, QQuickItem*>> found;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
        // An item counts as visible even when it is scrolled out of the window, so the position
        // has to be checked too.
        if (at->isVisible() && at->objectName() == QStringLiteral("task-list-column-header")) {
            const double x = at->mapToScene({0, 0}).x();
            // A header counts if its left edge lies in the window. At 960 those at 0 and 484 do,
            // the one at 968 does not, and neither does one partly gone on the left.
            if (x >= 0 && x < right) {
                found.emplace_back(x, at);
            }
        }
        for (QQuickItem* child : at->childItems()) {
            collect(child);
        }
    };
    collect(item);
    // Child items come in no promised order across the screen, so the position in the window
    // decides.
    std::ranges::sort(found, {}, [](const auto& each) { return each.first; });
    std::vector<QQuickItem*> headers;
    for (const auto& [x, header] : found) {
        headers.push_back(header);
    }
    return headers;
}

std::vector<std::string> columnStripTitles(QQuickItem* item, double right) {
    std::vector<std::string> titles;
    for (const QQuickItem* header : columnStripHeaders(item, right)) {
        titles.push_back(header->property("text").toString().toStdString());
    }
    return titles;
}

// The state views shown in the window, leftmost first.
std::vector<QQuickItem*> columnStripStates(QQuickItem* item) {
    // No bound on the position is applied here, so this suits a screen whose columns are all in
    // view, as both are where it is called.
    std::vector<QQuickItem*> found;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
        if (at->isVisible() &&
            at->objectName() == QStringLiteral("app-shell-task-list-tasks-state")) {
            found.push_back(at);
        }
        for (QQuickItem* child : at->childItems()) {
            collect(child);
        }
    };
    collect(item);
    std::ranges::sort(found, {}, [](QQuickItem* each) { return each->mapToScene({0, 0}).x(); });
    return found;
}

// A new account's one empty list, "Home", selected, beside Today.
TEST(TaskListColumnStripOneListTest, TheListAndTodayFillTheWindowAtEveryWidthAndStayThere) {
    domain::List home = app_logic::testing::listOf("l1", "a");
    home.name = domain::ListName{"Home"};
    // The account has no tasks, so both columns show their empty state instead of rows.
    LocalAccountFixture account({home}, {});
    TaskListStoreHarness harness(account.controller());
    const std::unique_ptr<app_composition::TaskListStore> store = harness.makeStore(false, false);
    ASSERT_TRUE(runUntil([&] { return store->selectedListID() == domain::ListId{"l1"}; }));
    testing::TaskListStoreScreenHost host(
        *store, [&] { return static_cast<double>(harness.clock.nowMilliseconds()); });
    std::unique_ptr<ColumnStripScene> scene;

    // The second width resizes the same scene, which also checks that a strip already laid out
    // widens its columns.
    for (const int width : {960, 1280}) {
        SCOPED_TRACE(width);
        if (scene == nullptr) {
            scene = std::make_unique<ColumnStripScene>(host.screen(), width);
        } else {
            scene->resize(width);
        }
        ASSERT_NE(scene->strip(), nullptr);
        // Two tabs share the whole width less the gap of 8: 476 each at 960 and 636 each at 1280,
        // where a third column would fit if there were a third tab.
        const double columnWidth = (width - 8) / 2.0;
        const double left = scene->strip()->mapToScene({0, 0}).x();
        // The selected list does not lead here, as that would leave half the window blank. Its
        // column starts one column and one gap in, at 484 or 644 from the strip's left.
        ASSERT_TRUE(runUntil([&] {
            scene->settle();
            return scene->columnLeft(1) == left + columnWidth + 8;
        })) << "the list's column ends at the window's right edge";
        EXPECT_EQ(host.screen().columnWidth(), columnWidth);
        EXPECT_EQ(scene->columnLeft(0), left);
        EXPECT_EQ(scene->strip()->property("contentWidth").toDouble(), width)
            << "nothing beyond the two columns to scroll to";
        EXPECT_EQ(columnStripTitles(scene->scope.window().root(), width),
                  (std::vector<std::string>{"Today", "Home"}));
        ASSERT_TRUE(
            runUntil([&] { return columnStripStates(scene->scope.window().root()).size() == 2; }));
        // The states are sorted from the left, so the last one belongs to the list and the first
        // to Today.
        QQuickItem* listState = columnStripStates(scene->scope.window().root()).back();
        EXPECT_EQ(testing::textItems(listState, QStringLiteral("No tasks yet")).size(), 1U);
        EXPECT_GE(listState->mapToScene({0, 0}).x(), left + columnWidth);
        EXPECT_LE(listState->mapToScene({listState->width(), 0}).x(), left + width);
        scene->scope.snapshotEachLook(QStringLiteral("one-list-") + QString::number(width));

        // The content is as wide as the window, so the strip has nowhere to go and returns. The
        // selection must stay too, although the user did drag.
        scene->drag(-300);
        ASSERT_TRUE(runUntil([&] { return scene->atRest(); }));
        scene->settle();
        EXPECT_EQ(scene->columnLeft(1), left + columnWidth + 8) << "a drag leaves no half blank";
        EXPECT_EQ(store->selectedListID(), domain::ListId{"l1"});
    }
    // The scene goes before the sleepers are cancelled, in the same order as in the fixture's
    // teardown.
    scene.reset();
    harness.clock.cancelSleepers();
}

TEST(TaskListColumnStripInputsTest, At960TodayAAndBShowTwoColumns476WideUnderTheirTitles) {
    ColumnStripHost host;
    TaskListScreenModel screen(host.inputs(), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 960);
    ASSERT_NE(scene.strip(), nullptr);
    EXPECT_EQ(screen.visibleColumnCount(), 2);
    EXPECT_EQ(screen.columnWidth(), 476);
    // Neighbouring columns start one width and one gap apart, 484. The third would start at 968,
    // outside the window, and so only two titles are expected.
    EXPECT_EQ(scene.columnLeft(1) - scene.columnLeft(0), 476 + 8);
    EXPECT_EQ(columnStripTitles(scene.scope.window().root(), 960),
              (std::vector<std::string>{"Today", "Home"}));

    QQuickItem* header = columnStripHeaders(scene.scope.window().root(), 960).front();
    EXPECT_EQ(header->width(), 476);
    EXPECT_EQ(header->property("leftPadding").toDouble(), 16);
    EXPECT_EQ(header->property("topPadding").toDouble(), 8);
    EXPECT_EQ(header->property("color").value<QColor>(),
              testing::themeColor(header, "text.primary"));
    // Laying out the strip for the first time must not be reported as a choice of the user.
    EXPECT_TRUE(host.selections.empty());
}

TEST(TaskListColumnStripInputsTest, OnlyTheUsersDragSelectsAndARequestBringsTheShownTabBack) {
    ColumnStripHost host;
    TaskListScreenModel screen(host.inputs(), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 960);
    const double leading = scene.strip()->mapToScene({0, 0}).x();
    ASSERT_TRUE(runUntil([&] { return scene.columnLeft(0) == leading; }));

    // Puts B in front from code while Today stays the shown tab, which sets up the scroll back
    // that follows.
    QMetaObject::invokeMethod(scene.strip(), "positionViewAtIndex", Q_ARG(int, 2),
                              Q_ARG(int, 0 /* ListView.Beginning */));
    scene.settle();
    ASSERT_EQ(scene.columnLeft(2), leading);
    // Selecting the tab already shown leaves the host untold and only brings its column back.
    screen.selectTab(TaskListTab::today());
    scene.settle();
    EXPECT_EQ(scene.columnLeft(0), leading) << "Today comes back";
    EXPECT_TRUE(host.selections.empty()) << "Today was shown already";

    scene.drag(-300);
    // Both conditions are needed: the strip may be at rest before the selection is told, or the
    // selection told while it still glides.
    ASSERT_TRUE(runUntil([&] { return scene.atRest() && !host.selections.empty(); }));
    scene.settle();
    EXPECT_EQ(scene.columnLeft(1), leading);
    EXPECT_EQ(host.selections, std::vector<std::string>{"A"});

    QMetaObject::invokeMethod(scene.strip(), "positionViewAtIndex", Q_ARG(int, 0),
                              Q_ARG(int, 0 /* ListView.Beginning */));
    scene.settle();
    EXPECT_EQ(host.selections, std::vector<std::string>{"A"}) << "a programmatic scroll";
}

TEST(TaskListColumnStripInputsTest, TheNeighbourOnEachSideIsMadeAheadAndOnlyColumnsInViewAreTold) {
    ColumnStripHost host;
    TaskListScreenModel screen(host.fourTabs(), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 960);
    const double leading = scene.strip()->mapToScene({0, 0}).x();
    EXPECT_EQ(host.toldVisibility(), (std::vector<std::string>{"list:A shown", "today shown"}));
    // Today and A fill the view, so B at index 2 is the one neighbour and C at index 3 lies one
    // column too far.
    EXPECT_TRUE(scene.made(2)) << "B, next to the view";
    EXPECT_FALSE(scene.made(3));

    // C leads, alone before the trailing room; B stays made before it.
    screen.selectTab(TaskListTab::list("C"));
    scene.settle();
    ASSERT_EQ(scene.columnLeft(3), leading);
    // B is made but out of view both before and after this step, so it must not appear in what was
    // told.
    EXPECT_EQ(host.toldVisibility(),
              (std::vector<std::string>{"list:A hidden", "list:C shown", "today hidden"}));
    EXPECT_FALSE(scene.made(0));
    EXPECT_FALSE(scene.made(1));
    EXPECT_TRUE(scene.made(2));

    // Back to A, from code: Today, before the view, is made ahead as well as C after it.
    screen.selectTab(TaskListTab::list("A"));
    scene.settle();
    ASSERT_EQ(scene.columnLeft(1), leading);
    EXPECT_EQ(host.toldVisibility(),
              (std::vector<std::string>{"list:A shown", "list:B shown", "list:C hidden"}));
    EXPECT_TRUE(scene.made(0));
    EXPECT_TRUE(scene.made(3));

    // A drag halfway to B shows three columns at once, each told once.
    QQuickWindow* window = &scene.scope.window().window();
    // The drag is written out here because the check needs the button still held: on release the
    // strip snaps and one of the three columns leaves the view.
    const QPoint start(window->width() / 2, window->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 20; ++step) {
        // The moves add up to 12 × 20 = 240 of the 484 between columns. C then starts near 968 -
        // 240 = 728, inside the window, while A has not quite left it.
        QTest::mouseMove(window, start - QPoint(12 * step, 0), 10);
    }
    ASSERT_TRUE(runUntil([&] { return !host.visibility.empty(); }));
    EXPECT_EQ(host.toldVisibility(), std::vector<std::string>{"list:C shown"});
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(240, 0), 10);
    ASSERT_TRUE(runUntil([&] { return scene.atRest(); }));
    scene.settle();
    // 240 is just short of the midpoint at 242, so either resting place is accepted. If B leads, A
    // is hidden; if A leads again, C is.
    const std::vector<std::string> told = host.toldVisibility();
    EXPECT_TRUE(told == std::vector<std::string>{"list:A hidden"} ||
                told == std::vector<std::string>{"list:C hidden"})
        << "the drag rests on A or on B";
}

// Today (empty) and A lead; once C leads, A's column is let go of and its rows with it.
TEST(TaskListColumnStripInputsTest, TheRowsOfAColumnLetGoOfAreOutOfReachAtOnceAndGoAfterTheFrame) {
    ColumnStripHost host;
    TaskListScreenModel screen(host.fourTabs(), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 960);
    // The pointer turns null when the row is destroyed, which is how its end is noticed below.
    QPointer<QQuickItem> row = scene.scope.item(QStringLiteral("app-shell-task-row-a1"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isVisible());
    const QPointer<QQuickItem> rowElement =
        scene.scope.item(QStringLiteral("app-shell-task-row-a1-swipeable"));

    screen.selectTab(TaskListTab::list("C"));
    // Serves the posted scroll request without rendering, since a frame would already let the old
    // rows go. Deferred deletions need the separate call that follows, as a plain one does not
    // deliver them outside an event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(scene.made(1));

    // Until then neither the keyboard nor a screen reader meets them.
    for (const char* name : {"app-shell-task-row-a1", "app-shell-task-row-a2",
                             "app-shell-task-row-a3", "app-shell-task-row-a1-completion"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(testing::shownCount(scene.scope.window(), QString::fromLatin1(name)), 0);
    }
    // The row may or may not have been destroyed by now, and the accessible state can be asked for
    // only if it is still there.
    if (row != nullptr) {
        EXPECT_TRUE(testing::accessibleState(row).invisible);
    }
    // Tab into B, made ahead, selects it and makes A's column anew: only the old rows must not
    // take the focus.
    QQuickWindow* window = &scene.scope.window().window();
    for (int press = 0; press < 12; ++press) {
        QTest::keyClick(window, Qt::Key_Tab);
        // The focus can sit on an item inside a row, so each ancestor is compared with the old
        // row's element as well.
        for (QQuickItem* at = window->activeFocusItem(); at != nullptr; at = at->parentItem()) {
            EXPECT_NE(at, rowElement) << at->objectName().toStdString() << " took the focus after "
                                      << press + 1 << " presses";
        }
    }

    scene.scope.window().renderFrame();
    EXPECT_TRUE(runUntil([&] { return row == nullptr; })) << "destroyed after the frame";
}

TEST(TaskListColumnStripInputsTest, RightToLeftTheColumnsInViewAreToldAsLeftToRight) {
    ColumnStripHost host;
    TaskListScreenModel screen(host.fourTabs(), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 960);
    scene.scope.setLook(testing::kSnapshotLooks[2]);
    scene.settle();
    ASSERT_EQ(scene.strip()->property("effectiveLayoutDirection").toInt(), Qt::RightToLeft);
    const double leading =
        scene.strip()->mapToScene({0, 0}).x() + scene.strip()->width() - screen.columnWidth();
    ASSERT_EQ(scene.columnLeft(0), leading);
    // Forgets what was told while the scene opened and turned right to left, so the next check
    // sees one step alone.
    host.toldVisibility();

    screen.selectTab(TaskListTab::list("C"));
    scene.settle();
    ASSERT_EQ(scene.columnLeft(3), leading);
    EXPECT_EQ(host.toldVisibility(),
              (std::vector<std::string>{"list:A hidden", "list:C shown", "today hidden"}));

    screen.selectTab(TaskListTab::list("A"));
    scene.settle();
    ASSERT_EQ(scene.columnLeft(1), leading);
    EXPECT_EQ(host.toldVisibility(),
              (std::vector<std::string>{"list:A shown", "list:B shown", "list:C hidden"}));
    EXPECT_TRUE(scene.made(0));
}

TEST(TaskListColumnStripInputsTest, InAProgramsWindowAColumnAheadIsMadeInIdleTime) {
    ColumnStripHost host;
    TaskListScreenModel screen(host.fourTabs(), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 960);
    // Today starts in view and is therefore made. Going to C lets go of it, so that its return can
    // be watched.
    screen.selectTab(TaskListTab::list("C"));
    scene.settle();
    ASSERT_FALSE(scene.made(0));
    host.toldVisibility();
    // From here on columns ahead wait for idle time, whereas in the tests above settling was
    // enough to make them.
    scene.scope.window().incubateInIdleTime();

    screen.selectTab(TaskListTab::list("A"));
    // The request is served on the next loop turn; the step itself makes nothing.
    QCoreApplication::sendPostedEvents();
    // A leads already while Today is not yet made, which shows that the scroll does not wait for
    // the neighbour.
    ASSERT_EQ(scene.columnLeft(1), scene.strip()->mapToScene({0, 0}).x());
    EXPECT_FALSE(scene.made(0));
    ASSERT_TRUE(runUntil([&] { return scene.made(0); })) << "Today, made while nothing happens";
    // Today is missing from the list because making a column ahead does not bring it into view.
    EXPECT_EQ(host.toldVisibility(),
              (std::vector<std::string>{"list:A shown", "list:B shown", "list:C hidden"}));
}

TEST(TaskListColumnStripInputsTest, ThreeColumnsAt976OverTheWorkspaceBackground) {
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 320);
    gradient.setColorAt(0, QColor(0xd9, 0x4f, 0x30));
    gradient.setColorAt(1, QColor(0x2f, 0x6f, 0xd0));
    painter.fillRect(image.rect(), gradient);
    // Painting ends before the image is copied into the inputs, so the copy holds the finished
    // gradient and no painter is active on it.
    painter.end();
    ColumnStripHost host;
    TaskListScreenModel screen(host.inputs(image), std::make_shared<runtime::FakeClock>());
    ColumnStripScene scene(screen, 976);
    // Three columns and two gaps need 3 × 320 + 2 × 8 = 976, so this is the narrowest window that
    // holds them.
    ASSERT_EQ(screen.visibleColumnCount(), 3);
    EXPECT_EQ(screen.columnWidth(), 320);
    EXPECT_EQ(columnStripTitles(scene.scope.window().root(), 976),
              (std::vector<std::string>{"Today", "Home", "Work"}));
    scene.scope.snapshotEachLook(QStringLiteral("three-columns-background-976"));
}

}  // namespace column_strip_test
}  // namespace quorla::ui
