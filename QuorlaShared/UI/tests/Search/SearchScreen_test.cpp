/*
 * Drives the search screen in a real window, mostly over a real search store and a local account
 * database. A recording model sits between screen and store and counts queries, starts, stops,
 * retries and requests for more. Typed text goes from the field through that model to the store,
 * and the results come back through the screen's own model into the rows. Opening a task or
 * leaving is recorded in properties of the QML root. Queries finish on the event loop, so the
 * tests wait for a ready result with the expected row count before they touch rows.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Search/SearchStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/TaskList/SearchModel.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Search/SearchIdentifiers.h"
#include "UI/Search/SearchResultsModel.h"
#include "UI/Search/SearchScreenModel.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Search/RecordingSearchModel.h"

namespace quorla::ui {
namespace search_screen_test {

using Strings = std::vector<std::string>;
using testing::RecordingSearchModel;

// Builds a task in list "l1". The last argument is its order key: the tests give ascending keys
// and expect the rows in that order. A completed task gets a completion time along with its
// status.
domain::Task task(const std::string& id, const std::string& title, std::optional<std::string> note,
                  bool completed, const std::string& key) {
    domain::Task task = app_logic::testing::testTask(id, "l1", key);
    task.title = domain::TaskTitle{title};
    if (note) {
        task.note = domain::TaskNote{*note};
    }
    if (completed) {
        task.status = domain::TaskStatus::completed;
        task.completedAt = domain::Instant{.seconds = 1, .nanoseconds = 0};
    }
    return task;
}

// The search screen over the real search store over an account database holding "Buy milk"
// (open, note "2 liters"), "Milk tea" (completed, note " \n") and "Bread", in that order.
class SearchScreenTest : public ::testing::Test {
protected:
    // Member initializers run before this body, so the account, the stores and the window all
    // exist when the screen is shown.
    SearchScreenTest() { show(store_.get()); }
    // The screen over an account holding `tasks` instead.
    explicit SearchScreenTest(const std::vector<domain::Task>& tasks)
        : account_{{app_logic::testing::listOf("l1", "a")}, tasks} {
        show(store_.get());
    }
    void show(QObject* model) {
        QVariantMap properties;
        properties.insert(QStringLiteral("searchStore"), QVariant::fromValue<QObject*>(model));
        properties.insert(QStringLiteral("detail"), false);
        // Opened tasks are collected as one flat list of task id and list id, so opening t1 and
        // then t2 reads t1, l1, t2, l1. The handler assigns a new array each time, which keeps the
        // order and any repeats visible to the tests.
        properties.insert(QStringLiteral("opened"), QStringList{});
        properties.insert(QStringLiteral("leaves"), 0);
        scope_.show(
            QStringLiteral("SearchScreen { anchors.fill: parent; model: root.searchStore; "
                           "taskDetailPresented: root.detail; onOpenTask: (taskId, listId) => "
                           "root.opened = root.opened.concat([taskId, listId]); "
                           "onLeave: root.leaves += 1 }"),
            properties, 480, 560);
        screen_ = scope_.item(QStringLiteral("app-shell-search-screen"));
        runtime::runUntilIdle();
        // The field takes the focus a frame or more after it is shown; what is typed before
        // goes nowhere.
        fieldFocused_ =
            runtime::runUntil([&] { return input() != nullptr && input()->hasActiveFocus(); });
    }
    // The focus is awaited while the fixture is constructed, where ASSERT cannot be used because
    // it returns from the function. The result is kept and checked here, and a failure in SetUp
    // keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(fieldFocused_) << "the field takes the focus when shown"; }
    // This body runs before any member is destroyed, so queued events and offloaded work end while
    // the stores and the database they may use are still there.
    ~SearchScreenTest() override {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] QQuickItem* find(const QString& identifier) const {
        return scope_.window().findByIdentifier(identifier);
    }
    // The field is looked up on each call and may be null until the screen has created it, which
    // is why the first wait tests for null.
    [[nodiscard]] QQuickItem* input() const {
        return find(QStringLiteral("app-shell-search-input"));
    }
    [[nodiscard]] QQuickItem* row(const std::string& taskId) const {
        return find(QString::fromStdString(SearchIdentifiers::taskRow(taskId)));
    }
    void click(QQuickItem* item) {
        ASSERT_NE(item, nullptr);
        // A frame is rendered first so that the item's position is the laid-out one. The idle run
        // afterwards lets the effects of the click arrive before the test reads them.
        scope_.window().renderFrame();
        QTest::mouseClick(
            &scope_.window().window(), Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        runtime::runUntilIdle();
    }
    // Both the result kind and the count must match. The count alone would not do: a wait for no
    // rows could be met before the search has finished.
    [[nodiscard]] bool showsRows(int count) const {
        return runtime::runUntil([&] {
            const auto* model = screenModel();
            return model != nullptr && model->resultKind() == QStringLiteral("ready") &&
                   model->resultCount() == count;
        });
    }
    // Gives null when the screen was not found or the property holds an object of another type,
    // and the waits treat null as not ready yet.
    [[nodiscard]] SearchScreenModel* screenModel() const {
        return screen_ == nullptr ? nullptr
                                  : qobject_cast<SearchScreenModel*>(
                                        screen_->property("screenModel").value<QObject*>());
    }
    // A missing item and a hidden one both count as not shown. Visibility in Qt Quick includes the
    // parents, so an item in a hidden container is not shown either.
    [[nodiscard]] bool shown(const QString& identifier) const {
        QQuickItem* item = find(identifier);
        return item != nullptr && item->isVisible();
    }

    // The order of these members matters. Each store holds a pointer to what is declared above it,
    // and members are destroyed in reverse, so the window with the screen goes first and the
    // account last.
    app_composition::testing::LocalAccountFixture account_{
        {app_logic::testing::listOf("l1", "a")},
        {task("t1", "Buy milk", "2 liters", false, "a"), task("t2", "Milk tea", " \n", true, "b"),
         task("t3", "Bread", std::nullopt, false, "c")}};
    app_composition::AccountDataStore accountData_{account_.controller()};
    app_composition::SearchStore searchStore_{&accountData_};
    std::unique_ptr<RecordingSearchModel> store_ =
        std::make_unique<RecordingSearchModel>(&searchStore_);
    testing::DisplayScopeWindow scope_;
    QQuickItem* screen_ = nullptr;
    bool fieldFocused_ = false;
};

TEST_F(SearchScreenTest, TypingSearchesEachTextAndShowsTheRowsInTheStoresOrder) {
    ASSERT_NE(screenModel(), nullptr);
    ASSERT_TRUE(runtime::runUntil([&] { return input()->hasActiveFocus(); }))
        << "the field takes the focus when shown";
    EXPECT_EQ(store_->starts, 1);
    scope_.snapshotEachLook(QStringLiteral("empty-query"), {}, testing::kSnapshotLooksWithGerman);

    scope_.window().typeText(QStringLiteral("m"));
    scope_.window().typeText(QStringLiteral("i"));
    scope_.window().typeText(QStringLiteral("l"));

    // The queries are compared right after typing, without waiting for results: each keystroke has
    // to reach the store as a query of its own, not merged with the next.
    EXPECT_EQ(store_->queries, (Strings{"m", "mi", "mil"}));
    // The text "mil" is found in "Buy milk" and "Milk tea", whatever the case of the letters, and
    // not in "Bread".
    ASSERT_TRUE(showsRows(2));
    scope_.window().renderFrame();
    QQuickItem* first = row("t1");
    QQuickItem* second = row("t2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Positions are compared in the scene, so this checks the order on screen and not just the
    // order in the model.
    EXPECT_LT(first->mapToScene({0, 0}).y(), second->mapToScene({0, 0}).y());
    EXPECT_EQ(first->property("title").toString(), QStringLiteral("Buy milk"));
    EXPECT_EQ(first->property("description").toString(), QStringLiteral("Open · 2 liters"));
    EXPECT_EQ(second->property("title").toString(), QStringLiteral("Milk tea"));
    EXPECT_EQ(second->property("description").toString(), QStringLiteral("Completed"));
    scope_.snapshotEachLook(QStringLiteral("rows"));

    scope_.window().pressKey(Qt::Key_Return);
    // The looks above may have laid the rows out anew: the row is found again.
    EXPECT_TRUE(runtime::runUntil([&] {
        QQuickItem* shown = row("t1");
        return shown != nullptr && shown->hasActiveFocus();
    })) << "Return goes on to the first row";
    EXPECT_EQ(input()->property("text").toString(), QStringLiteral("mil"));
    EXPECT_TRUE(scope_.window().root()->property("opened").toStringList().isEmpty())
        << "and opens nothing yet";
}

// A keyboard-only user reaches the found tasks from the field and opens one: the arrows go from
// the field to the rows and back, Tab too, and Return or Space open the focused row.
TEST_F(SearchScreenTest, TheKeysReachEveryRowFromTheFieldAndOpenTheFocusedOne) {
    scope_.window().typeText(QStringLiteral("mil"));
    ASSERT_TRUE(showsRows(2));
    scope_.window().renderFrame();
    QQuickItem* first = row("t1");
    QQuickItem* second = row("t2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    struct Step {
        Qt::Key key;
        QQuickItem* focused;
        const char* what;
    };
    // The steps are one continuous walk: each starts from the focus the step before left. It
    // begins in the field and ends on the first row, which the Return after the loop relies on to
    // open t1.
    const std::vector<Step> steps = {
        {Qt::Key_Down, first, "Down from the field"},
        {Qt::Key_Down, second, "Down to the next row"},
        {Qt::Key_Down, second, "Down on the last row stays"},
        {Qt::Key_Up, first, "Up to the row before"},
        {Qt::Key_Up, input(), "Up on the first row back to the field"},
        {Qt::Key_Tab, first, "Tab from the field"},
        {Qt::Key_Tab, second, "Tab to the next row"},
        {Qt::Key_Backtab, first, "Shift+Tab back"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier still set, so this step
        // sends both.
        scope_.window().pressKey(step.key,
                                 step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(runtime::runUntil([&] { return step.focused->hasActiveFocus(); }));
        if (step.focused != input()) {
            EXPECT_TRUE(step.focused->property("visualFocus").toBool()) << "the ring shows";
        }
    }

    scope_.window().pressKey(Qt::Key_Return);
    EXPECT_EQ(scope_.window().root()->property("opened").toStringList(),
              (QStringList{QStringLiteral("t1"), QStringLiteral("l1")}));
    // The focus has to stay on the opened row, because this arrow is expected to go from the first
    // row to the second.
    scope_.window().pressKey(Qt::Key_Down);
    ASSERT_TRUE(runtime::runUntil([&] { return second->hasActiveFocus(); }));
    EXPECT_TRUE(second->property("visualFocus").toBool()) << "the ring follows the arrow";
    scope_.window().pressKey(Qt::Key_Space);
    EXPECT_EQ(scope_.window().root()->property("opened").toStringList(),
              (QStringList{QStringLiteral("t1"), QStringLiteral("l1"), QStringLiteral("t2"),
                           QStringLiteral("l1")}));
    scope_.snapshotEachLook(QStringLiteral("row-focused"));
}

TEST_F(SearchScreenTest, LoadingShowsTheStateWithoutAButtonAndTheErrorOneButtonThatRetries) {
    scope_.window().typeText(QStringLiteral("b"));

    // Checked before the loop turns, while the real store's query still runs.
    ASSERT_EQ(screenModel()->resultKind(), QStringLiteral("loading"));
    EXPECT_TRUE(shown(QStringLiteral("app-shell-search-state")));
    EXPECT_EQ(find(QStringLiteral("app-shell-search-state-title"))->property("text"),
              QStringLiteral("Searching…"));
    // The search covers all objects under the root, so the button must not exist at all while
    // loading; being hidden would not be enough.
    EXPECT_EQ(scope_.window().root()->findChild<QQuickItem*>(
                  QStringLiteral("app-shell-search-state-primary-action")),
              nullptr);
    ASSERT_TRUE(showsRows(2)) << "\"Buy milk\" and \"Bread\"";

    // The real store reaches its error only through a broken database.
    // A snapshot needs frames, during which the real store's query ends: the scripted model
    // stays loading until told.
    RecordingSearchModel failing;
    // The query is set before the screen is shown, so this screen opens in the loading state. The
    // model is declared before its window and so outlives the screen that uses it.
    failing.setQuery("milk");
    testing::DisplayScopeWindow errorScope;
    QVariantMap properties;
    properties.insert(QStringLiteral("searchStore"), QVariant::fromValue<QObject*>(&failing));
    errorScope.show(QStringLiteral("SearchScreen { anchors.fill: parent; model: root.searchStore; "
                                   "taskDetailPresented: false }"),
                    properties, 480, 560);
    errorScope.snapshotEachLook(QStringLiteral("loading"));
    failing.setResult({app_logic::TaskSearchResultState::Error{}});
    errorScope.window().renderFrame();
    EXPECT_EQ(errorScope.window()
                  .findByIdentifier(QStringLiteral("app-shell-search-state-title"))
                  ->property("text"),
              QStringLiteral("Couldn’t search"));
    QQuickItem* retry = errorScope.window().findByIdentifier(
        QStringLiteral("app-shell-search-state-primary-action"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->property("text"), QStringLiteral("Try again"));
    errorScope.snapshotEachLook(QStringLiteral("error"));
    // The fixture's click helper renders and clicks in the fixture's own window, so the click in
    // this second window is written out.
    QTest::mouseClick(
        &errorScope.window().window(), Qt::LeftButton, {},
        retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
    EXPECT_EQ(failing.retries, 1);
}

TEST_F(SearchScreenTest, AnEmptyQueryShowsNothingWhileTheStoreStillHoldsResults) {
    scope_.window().typeText(QStringLiteral("milk"));
    ASSERT_TRUE(showsRows(2));

    // One Backspace for each letter of "milk", so the last query sent is the empty one.
    for (int index = 0; index < 4; ++index) {
        scope_.window().pressKey(Qt::Key_Backspace);
    }
    runtime::runUntilIdle();

    EXPECT_EQ(store_->queries.back(), "");
    // None of the three areas may show: neither rows, nor the message for no matches, nor the
    // loading or error state.
    EXPECT_FALSE(shown(QStringLiteral("app-shell-search-results")) ||
                 shown(QStringLiteral("app-shell-search-empty")) ||
                 shown(QStringLiteral("app-shell-search-state")));
}

TEST_F(SearchScreenTest, NoMatchAndAQueryOfSpacesShowTheEmptyState) {
    for (const QString& typed : {QStringLiteral("zzz"), QStringLiteral("   ")}) {
        SCOPED_TRACE(typed.toStdString());
        // Selecting everything and deleting it clears the text of the pass before. The field keeps
        // its content between passes, and the second query must be three spaces alone.
        scope_.window().pressKey(Qt::Key_A, Qt::ControlModifier);
        scope_.window().pressKey(Qt::Key_Backspace);
        scope_.window().typeText(typed);
        EXPECT_EQ(store_->queries.back(), typed.toStdString()) << "searched as typed";
        ASSERT_TRUE(showsRows(0));
        scope_.window().renderFrame();
        EXPECT_TRUE(shown(QStringLiteral("app-shell-search-empty")));
        EXPECT_EQ(find(QStringLiteral("app-shell-search-empty-title"))->property("text"),
                  QStringLiteral("No matches"));
        EXPECT_EQ(find(QStringLiteral("app-shell-search-empty-message"))->property("text"),
                  QStringLiteral("Try a different word."));
        if (typed == QStringLiteral("zzz")) {
            scope_.snapshotEachLook(QStringLiteral("no-match"));
        }
    }
    // Ctrl+A and Backspace were meant for the field; the stored title shows that they did not act
    // on the tasks.
    EXPECT_EQ(account_.storedTask("t1")->title.value, "Buy milk") << "nothing stored changed";
}

TEST_F(SearchScreenTest, ClickingARowTakesTheFocusThenOpensTheTaskOnce) {
    scope_.window().typeText(QStringLiteral("bread"));
    ASSERT_TRUE(showsRows(1));

    click(find(QString::fromStdString(SearchIdentifiers::taskRow("t3"))));

    EXPECT_FALSE(input()->hasActiveFocus());
    // The list holds exactly one pair of ids. Had the click opened the task twice, there would be
    // four entries.
    EXPECT_EQ(scope_.window().root()->property("opened").toStringList(),
              (QStringList{QStringLiteral("t3"), QStringLiteral("l1")}));
}

TEST_F(SearchScreenTest, TheTaskDetailClosingFocusesTheFieldAndNeverStartsOrStops) {
    ASSERT_TRUE(runtime::runUntil([&] { return input()->hasActiveFocus(); }));
    QQuickItem* root = scope_.window().root();
    root->setProperty("detail", true);
    // The focus is moved off the field by hand, so that a later focus on the field can only come
    // from the detail closing.
    screen_->forceActiveFocus();
    runtime::runUntilIdle();
    EXPECT_FALSE(input()->hasActiveFocus()) << "going to true leaves the focus alone";

    // The change from true to false is what gives the focus back. The store's counts stay as they
    // were, since the screen itself was visible all along.
    root->setProperty("detail", false);

    ASSERT_TRUE(runtime::runUntil([&] { return input()->hasActiveFocus(); }));
    EXPECT_EQ(store_->starts, 1);
    EXPECT_EQ(store_->stops, 0);

    // Hiding the screen is what stops the store, and showing it again starts it a second time.
    // These counts contrast with the detail's opening and closing above, which changed neither.
    screen_->setVisible(false);
    runtime::runUntilIdle();
    EXPECT_EQ(store_->stops, 1);
    screen_->setVisible(true);
    runtime::runUntilIdle();
    EXPECT_EQ(store_->starts, 2);
}

TEST_F(SearchScreenTest, ALongPasteIsTheWholeQuery) {
    const QString pasted = QStringLiteral("a").repeated(10000);

    // All 10,000 characters arrive in one paste. The whole text is compared on both sides, in the
    // store's last query and in the screen's model, so a length limit in either place would fail.
    scope_.window().paste(pasted);

    EXPECT_EQ(store_->queries.back(), pasted.toStdString());
    EXPECT_EQ(screenModel()->query(), pasted);
}

TEST_F(SearchScreenTest, UnderArabicTheChevronIsOnTheLeft) {
    // The locale changes after the screen has been shown, so the layout must mirror itself while
    // it is in use.
    scope_.store().setLocalePreference(DisplayLocalePreference::app(l10n::AppLocale::ar));
    scope_.window().typeText(QStringLiteral("bread"));
    ASSERT_TRUE(showsRows(1));
    scope_.window().renderFrame();

    const QString row = QString::fromStdString(SearchIdentifiers::taskRow("t3"));
    QQuickItem* chevron = find(row + QStringLiteral("-chevron"));
    ASSERT_NE(chevron, nullptr);
    // The chevron's left edge has to lie in the left half of the screen; in a left-to-right layout
    // it would be at the right end of the row.
    EXPECT_LT(chevron->mapToScene({0, 0}).x(), screen_->width() / 2);
}

// Walks the whole visual tree, hidden items included, because a lookup that returns one item could
// not reveal that two rows carry the same identifier.
int countIdentified(QQuickItem* item, const QString& identifier) {
    int count = item->objectName() == identifier ? 1 : 0;
    for (QQuickItem* child : item->childItems()) {
        count += countIdentified(child, identifier);
    }
    return count;
}

// Rows scrolled away are given to the rows scrolled to, and a narrower query gives the view new
// rows: every row carries the task it shows, once, and none a task no longer found.
TEST(SearchScreenRowsTest, ReusedRowsCarryOnlyTheTasksTheyShow) {
    constexpr int kTaskCount = 60;
    std::vector<domain::Task> tasks;
    for (int index = 0; index < kTaskCount; ++index) {
        const std::string number = std::to_string(index);
        // The order key is padded to two digits, so "k05" sorts before "k10" as text, where "k5"
        // would come after it. Ids and titles stay unpadded, so the checks can build them from the
        // plain index.
        tasks.push_back(task("t" + number, "Task " + number, std::nullopt, false,
                             std::string(index < 10 ? "k0" : "k") + number));
    }
    app_composition::testing::LocalAccountFixture account{{app_logic::testing::listOf("l1", "a")},
                                                          tasks};
    app_composition::AccountDataStore accountData{account.controller()};
    app_composition::SearchStore store{&accountData};
    testing::DisplayScopeWindow scope;
    QVariantMap properties;
    properties.insert(QStringLiteral("searchStore"), QVariant::fromValue<QObject*>(&store));
    scope.show(QStringLiteral("SearchScreen { anchors.fill: parent; model: root.searchStore; "
                              "taskDetailPresented: false }"),
               properties, 480, 560);
    auto* model =
        qobject_cast<SearchScreenModel*>(scope.item(QStringLiteral("app-shell-search-screen"))
                                             ->property("screenModel")
                                             .value<QObject*>());
    ASSERT_NE(model, nullptr);
    const auto shows = [&](int count) {
        return runtime::runUntil([&] {
            return model->resultKind() == QStringLiteral("ready") && model->resultCount() == count;
        });
    };
    // Goes through all 60 tasks, not just the found ones. A task outside the results must have no
    // row, even a leftover one. A found task may have none, since a list creates rows only near
    // its view, but if it has one it must be the only one and show the matching title.
    const auto expectEachRowItsOwnTask = [&] {
        scope.window().renderFrame();
        QStringList found;
        for (int row = 0; row < model->resultCount(); ++row) {
            found.append(model->results()
                             ->data(model->results()->index(row, 0), SearchResultsModel::TaskIdRole)
                             .toString());
        }
        for (int index = 0; index < kTaskCount; ++index) {
            const QString id = QStringLiteral("t%1").arg(index);
            const QString identifier =
                QString::fromStdString(SearchIdentifiers::taskRow(id.toStdString()));
            const int count = countIdentified(scope.window().root(), identifier);
            if (!found.contains(id)) {
                EXPECT_EQ(count, 0) << identifier.toStdString() << " is no longer found";
            } else if (count > 0) {
                EXPECT_EQ(count, 1) << identifier.toStdString();
                EXPECT_EQ(scope.window().findByIdentifier(identifier)->property("title"),
                          QStringLiteral("Task %1").arg(index));
            }
        }
    };
    ASSERT_TRUE(runtime::runUntil([&] {
        return scope.window()
            .findByIdentifier(QStringLiteral("app-shell-search-input"))
            ->hasActiveFocus();
    }));

    scope.window().typeText(QStringLiteral("task"));
    ASSERT_TRUE(shows(kTaskCount));
    auto* list = scope.window().findByIdentifier(QStringLiteral("app-shell-search-results"));
    // The list is sent to its end and then back to its top, so rows are reused in both directions.
    // Both positions are computed once, before the first one is applied.
    for (const qreal y : {list->property("contentHeight").toReal() - list->height(), qreal{0}}) {
        list->setProperty("contentY", y);
        expectEachRowItsOwnTask();
    }
    // The list is left at its end on purpose: the narrower query then arrives while the view is
    // far down a much longer list.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    scope.window().renderFrame();
    const QString last = QString::fromStdString(SearchIdentifiers::taskRow(
        model->results()
            ->data(model->results()->index(kTaskCount - 1, 0), SearchResultsModel::TaskIdRole)
            .toString()
            .toStdString()));
    ASSERT_NE(scope.window().findByIdentifier(last), nullptr) << "the last row is shown";

    // "Task 5" and "Task 50" to "Task 59": other tasks in each place, so the rows are made anew.
    scope.window().typeText(QStringLiteral(" 5"));
    ASSERT_TRUE(shows(11));
    expectEachRowItsOwnTask();
    // The view stood at the end of 60 rows when the results shrank to 11, so finding the first
    // row's item shows that the list has come back to its beginning.
    const QString first = model->results()
                              ->data(model->results()->index(0, 0), SearchResultsModel::TaskIdRole)
                              .toString();
    EXPECT_NE(scope.window().findByIdentifier(
                  QString::fromStdString(SearchIdentifiers::taskRow(first.toStdString()))),
              nullptr)
        << "the first row is shown";
}

TEST_F(SearchScreenTest, EscapeLeavesTheSearchFromItsField) {
    ASSERT_TRUE(input()->hasActiveFocus());

    QTest::keyClick(&scope_.window().window(), Qt::Key_Escape);

    // The root's counter goes up once per leave request, so one press of Escape must make exactly
    // one.
    EXPECT_EQ(scope_.window().root()->property("leaves").toInt(), 1);
}

// 250 tasks whose titles all hold "t", in the order of their numbers.
std::vector<domain::Task> numberedTasks() {
    std::vector<domain::Task> tasks;
    // All numbers have four digits, so the keys "k1000" to "k1249" sort as text in the order of
    // the numbers.
    for (int number = 1000; number < 1250; ++number) {
        tasks.push_back(task("t" + std::to_string(number), "Task " + std::to_string(number),
                             std::nullopt, false, "k" + std::to_string(number)));
    }
    return tasks;
}

class SearchScreenPagesTest : public SearchScreenTest {
protected:
    // These tasks replace the fixture's three before the screen is first shown, so no test here
    // sees the default ones.
    SearchScreenPagesTest() : SearchScreenTest(numberedTasks()) {}

    [[nodiscard]] QQuickItem* list() const {
        return find(QStringLiteral("app-shell-search-results"));
    }
    [[nodiscard]] double contentY() const { return list()->property("contentY").toDouble(); }
    // Turns the touchpad's wheel over the list toward the end, 120 points at a time, until `done`
    // holds or the list is at its end.
    [[nodiscard]] bool scrollUntil(const std::function<bool()>& done) {
        QQuickWindow& window = scope_.window().window();
        const QPointF at = list()->mapToScene(QPointF(list()->width() / 2, list()->height() / 2));
        const auto wheel = [&](Qt::ScrollPhase phase, int pixels) {
            // The same distance is given as pixel and as angle delta, as a touchpad does, and the
            // phase marks the event as part of one gesture. Negative values move the content
            // toward its end.
            QWheelEvent event(at, window.mapToGlobal(at), QPoint(0, pixels), QPoint(0, pixels),
                              Qt::NoButton, Qt::NoModifier, phase, false,
                              Qt::MouseEventSynthesizedBySystem);
            // Each event comes 16 milliseconds after the one before. The time is kept in a member,
            // so a second scroll in the same test continues from it and does not step back.
            timestamp_ += 16;
            event.setTimestamp(timestamp_);
            QCoreApplication::sendEvent(&window, &event);
            runtime::runUntilIdle();
        };
        scope_.window().renderFrame();
        // A gesture is one begin, up to 400 updates and one end. The condition is tested before
        // each update, so scrolling stops close to the point where it first holds. The result is
        // the condition's value after the end event, so reaching the list's end without it gives
        // false.
        wheel(Qt::ScrollBegin, 0);
        // The first events may go to the wheel's threshold; the list's end stops it.
        for (int sent = 0; !done() && sent < 400; ++sent) {
            if (sent > 10 && list()->property("atYEnd").toBool()) {
                break;
            }
            wheel(Qt::ScrollUpdate, -120);
            scope_.window().renderFrame();
        }
        wheel(Qt::ScrollEnd, 0);
        return done();
    }

    ulong timestamp_ = 0;
};

TEST_F(SearchScreenPagesTest, ScrollingNearTheEndOfAShortQuerysResultsShowsTheNextPage) {
    scope_.window().typeText(QStringLiteral("t"));
    // The letter matches all 250 tasks, but a page holds 100, so the first result is ready with
    // more to show.
    ASSERT_TRUE(showsRows(100));
    ASSERT_TRUE(screenModel()->moreToShow());
    EXPECT_EQ(store_->showMores, 0) << "a page far longer than the list asks for no more";

    // Halfway down the hundred rows nothing more is asked; within a screen of their end the next
    // page is, and it arrives below them: the rows in view stay where they are.
    const double firstPageHeight = list()->property("contentHeight").toDouble();
    ASSERT_TRUE(scrollUntil([&] { return contentY() >= firstPageHeight / 2; }));
    EXPECT_EQ(store_->showMores, 0);
    ASSERT_TRUE(scrollUntil([&] { return store_->showMores > 0; }));
    const double position = contentY();
    // The lower edge of the view is at position plus one list height, so this says that at most
    // one more list height of rows was left when the request was made. The one point subtracted
    // forgives rounding.
    EXPECT_GE(position + 2 * list()->height(), firstPageHeight - 1);
    ASSERT_TRUE(showsRows(200));
    // The position must be exactly the same: the new rows are added below, and the view may not
    // move because of them.
    EXPECT_EQ(contentY(), position);

    // The last page is asked for the same way; it arrives once the account answers.
    const int second = store_->showMores;
    // The count so far is the baseline, so this waits for a new request and not for the one that
    // brought the second page. The third page holds the last 50 tasks, which makes 250.
    ASSERT_TRUE(scrollUntil([&] { return store_->showMores > second; }));
    ASSERT_TRUE(showsRows(250));
    EXPECT_FALSE(screenModel()->moreToShow());
    const int asked = store_->showMores;
    EXPECT_TRUE(scrollUntil([&] { return list()->property("atYEnd").toBool(); }));
    // The list now stands at its very end, the place where a further request would be made if the
    // screen did not know that nothing is left.
    EXPECT_EQ(store_->showMores, asked) << "the last page asks for no more";
    EXPECT_EQ(screenModel()->resultCount(), 250);
    scope_.window().renderFrame();
    EXPECT_NE(row("t1249"), nullptr);
}

// A found task deleted above the rows in view takes its row away and leaves the rows in view where
// they are: the list neither jumps to its top nor shows other tasks there.
TEST_F(SearchScreenPagesTest, DeletingAFoundTaskAboveTheViewKeepsTheRowsInViewWhereTheyAre) {
    scope_.window().typeText(QStringLiteral("t"));
    ASSERT_TRUE(showsRows(100));
    const double height = list()->property("contentHeight").toDouble();
    // A third of the way down puts the first row well above the view, and the row in view is
    // checked below not to be that first one.
    ASSERT_TRUE(scrollUntil([&] { return contentY() >= height / 3; }));
    scope_.window().renderFrame();
    const auto middle = [&] {
        QQuickItem* item = nullptr;
        // The list's itemAt takes content coordinates, so the scroll position is added to half the
        // list's height. It gives null where no row lies, hence the checks on both results.
        QMetaObject::invokeMethod(list(), "itemAt", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(qreal, list()->width() / 2),
                                  Q_ARG(qreal, contentY() + list()->height() / 2));
        return item;
    };
    QQuickItem* shown = middle();
    ASSERT_NE(shown, nullptr);
    const QString identifier = shown->objectName();
    // The place is measured against the list's frame and not its content. Removing a row above may
    // shift the content position, while what the user sees has to stay put. Identifier and place
    // are copied now because the item may later be reused or destroyed.
    const double place = shown->mapToItem(list(), QPointF(0, 0)).y();
    ASSERT_NE(identifier, QString::fromStdString(SearchIdentifiers::taskRow("t1000")));

    account_.receiveDeletion(task("t1000", "Task 1000", std::nullopt, false, "k1000"));
    // The count alone would not show the deletion: t1000 goes, but a task from beyond the page
    // fills the gap and the count is 100 again. The first row turning into t1001 is what tells
    // that the new results have arrived.
    ASSERT_TRUE(runtime::runUntil([&] {
        return screenModel()->resultCount() == 100 &&
               screenModel()
                       ->results()
                       ->data(screenModel()->results()->index(0, 0), SearchResultsModel::TaskIdRole)
                       .toString() == QStringLiteral("t1001");
    }));
    scope_.window().renderFrame();

    QQuickItem* after = middle();
    ASSERT_NE(after, nullptr);
    // The same task must be found at the middle again, and the next check requires it at the same
    // height, so a list that jumped and one that slid by one row both fail.
    EXPECT_EQ(after->objectName().toStdString(), identifier.toStdString());
    EXPECT_EQ(after->mapToItem(list(), QPointF(0, 0)).y(), place);
}

}  // namespace search_screen_test
}  // namespace quorla::ui
