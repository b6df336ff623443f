/*
 * Drives the task list host over a real store and account database, and checks what reaches the
 * screen. A test builds a scene from lists, tasks and a route, then either shows it in a window
 * or, where only the host's output matters, calls appear(). It changes one source, such as the
 * fake clock, the account, the navigator or a settings store, and polls until the effect arrives.
 * The effect is read as shown rows, spoken names, the host's inputs or the page models' signals.
 * Baselines and signal spies are set up only once the scene is at rest, so that they count just
 * the change under test.
 */
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppComposition/testing/AccountDataHarness.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/Announcements/FakeAnnouncementSource.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "AppLogic/testing/WorkspaceSharing/FakeWorkspaceBackgroundImageFiles.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/tests/Root/TaskList/RootTaskListHostScene.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskList/TaskListPageLogic.h"
#include "UI/TaskList/TaskListPageModel.h"
#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/testing/ComponentChecks.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/RecordingDisplaySettings.h"
#include "UI/testing/TaskList/TaskListPageRoles.h"

namespace quorla::app {
namespace root_task_list_host_test {

using app_logic::AccountTaskQueryState;
using app_logic::TaskListRoute;
using runtime::runUntil;
using testing::HostScene;
using testing::kTenOClock;
using testing::list;
using testing::listRoute;
using testing::showContent;
using testing::task;
using testing::today;

const QString kRow = QStringLiteral("app-shell-task-row-t1");
// A heading's name is this prefix and the section's id, so HostScene::section answers kSection +
// "today" or kSection + "overdue".
const QString kSection = QStringLiteral("app-shell-task-list-tasks-");

TEST(RootTaskListHostTest, ATaskDueThisMinuteMovesFromTodayToOverdueAtTheBoundary) {
    domain::Task due = task("t1", "Pay rent", "a");
    // 10:00:30.
    due.due = domain::ScheduledDue{.at = {.seconds = 1'741'428'030}, .timeZone = {"UTC"}};
    // The clock starts at 10:00:00, half a minute before the due, so the task begins in the
    // section for today.
    HostScene scene({list("l1", "Inbox", "a")}, {due}, today());
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.section(kRow) == kSection + "today"; }));
    EXPECT_TRUE(scene.spoken(kRow).startsWith(QStringLiteral("Today, Pay rent")))
        << scene.spoken(kRow).toStdString();
    EXPECT_EQ(scene.host->nowMilliseconds(), kTenOClock);
    // No minute boundary has been passed yet; the count goes up by one for a rendered boundary,
    // not for a change of the store.
    EXPECT_EQ(scene.host->renderRevision(), 0);
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-today"));
    // Both baselines are taken after the rows have settled and the looks are done, so the
    // differences below belong to the minute alone.
    const std::int64_t refreshes = scene.harness.displayTimeZone.refreshGeneration();
    const int published = scene.host->revision();

    // One step to 10:01:00 passes the due at 10:00:30 and lands exactly on the minute boundary
    // that wakes the host.
    scene.harness.clock.advanceBy(60'000);

    ASSERT_TRUE(runUntil([&] { return scene.section(kRow) == kSection + "overdue"; }));
    EXPECT_TRUE(scene.spoken(kRow).startsWith(QStringLiteral("Overdue, Pay rent")))
        << scene.spoken(kRow).toStdString();
    EXPECT_EQ(scene.shown(kSection + "today"), 0) << "an empty section is left out";
    // The host's time is the boundary it rendered, 10:01:00, which is also the fake clock's time
    // here.
    EXPECT_EQ(scene.host->nowMilliseconds(), kTenOClock + 60'000);
    EXPECT_EQ(scene.host->renderRevision(), 1);
    EXPECT_EQ(scene.harness.displayTimeZone.refreshGeneration(), refreshes + 1)
        << "the store's clock is refreshed once more";
    EXPECT_EQ(scene.host->revision(), published + 1)
        << "the store's changes under the new minute render once";
}

// A section's first row says the section's heading before its title and the rows below it do
// not; a row that becomes a section's first says the heading from then on.
TEST(RootTaskListHostTest, OnlyASectionsFirstRowSaysItsHeading) {
    domain::Task first = task("t1", "Pay rent", "a");
    // 10:00:30 and 10:40.
    first.due = domain::ScheduledDue{.at = {.seconds = 1'741'428'030}, .timeZone = {"UTC"}};
    domain::Task second = task("t2", "Water plants", "b");
    second.due = domain::ScheduledDue{.at = {.seconds = 1'741'430'400}, .timeZone = {"UTC"}};
    const QString secondRow = QStringLiteral("app-shell-task-row-t2");
    HostScene scene({list("l1", "Inbox", "a")}, {first, second}, today());
    scene.show();
    // Both rows must be placed before their names are compared; section() answers an empty string
    // while a row is not shown, so polling can start at once.
    ASSERT_TRUE(runUntil([&] {
        return scene.section(kRow) == kSection + "today" &&
               scene.section(secondRow) == kSection + "today";
    }));
    EXPECT_TRUE(scene.spoken(kRow).startsWith(QStringLiteral("Today, Pay rent")))
        << scene.spoken(kRow).toStdString();
    EXPECT_TRUE(scene.spoken(secondRow).startsWith(QStringLiteral("Water plants")))
        << scene.spoken(secondRow).toStdString();

    // At 10:01 the first task is overdue and the second, due at 10:40, is not. The second row's
    // own task is unchanged, yet its name must change because the row above it left the section.
    scene.harness.clock.advanceBy(60'000);

    ASSERT_TRUE(runUntil([&] { return scene.section(kRow) == kSection + "overdue"; }));
    EXPECT_TRUE(scene.spoken(kRow).startsWith(QStringLiteral("Overdue, Pay rent")))
        << scene.spoken(kRow).toStdString();
    EXPECT_TRUE(scene.spoken(secondRow).startsWith(QStringLiteral("Today, Water plants")))
        << scene.spoken(secondRow).toStdString();
}

// The texts shown under `item`, in the order of its children, joined by a space.
QString rowShownText(const QQuickItem* item) {
    // A hidden item ends the walk for its whole subtree, so text under it is left out even if its
    // own items count as shown. A null item gives an empty string, which lets a caller poll for a
    // row that does not exist yet.
    if (item == nullptr || !item->isVisible()) {
        return {};
    }
    QStringList parts;
    // The class is matched by name, which also covers types derived from QQuickText and needs no
    // private Qt header.
    if (item->inherits("QQuickText")) {
        parts.push_back(item->property("text").toString());
    }
    for (const QQuickItem* child : item->childItems()) {
        // Empty results are dropped before joining, so an item without text adds no second space:
        // "a", "" and "b" give "a b".
        if (const QString text = rowShownText(child); !text.isEmpty()) {
            parts.push_back(text);
        }
    }
    return parts.join(QLatin1Char(' '));
}

// At 10:00 UTC on Saturday 8 March 2025: a due later today shows its time in the locale's hour
// cycle, every other day its date and weekday in the locale's own form of them (with the year only
// outside this year), a passed one is overdue unless the task is completed.
TEST(RootTaskListHostTest, ARowsDueReadsInTheLocalesWordsDateFormAndHourCycle) {
    struct Case {
        const char* id;
        const char* name;
        std::int64_t dueSeconds;
        bool completed;
        const char* english;
        const char* german;
        const char* japanese;
    };
    // The dues are offsets from 10:00 on 8 March 2025. 7 hours later is 17:00 the same day, 300
    // days later is 2 January 2026 and 70 days earlier is 28 December 2024, so the last two cross
    // a year's end in either direction.
    constexpr std::int64_t kTen = 1'741'428'000;
    constexpr std::int64_t kHour = 3'600;
    constexpr std::int64_t kDay = 24 * kHour;
    const Case cases[] = {
        {"t1", "later today", kTen + 7 * kHour, false, "Today 5:00\u202fPM", "Heute 17:00",
         "今日 17:00"},
        {"t2", "this morning, done", kTen - kHour, true, "Today 9:00\u202fAM", "Heute 09:00",
         "今日 9:00"},
        {"t3", "tomorrow at five", kTen + kDay + 7 * kHour, false, "Sun, 3/9", "So., 9.3.",
         "3/9(日)"},
        {"t4", "this morning, open", kTen - kHour, false, "Overdue 3/8", "Überfällig 8.3.",
         "期限切れ 3/8"},
        {"t5", "yesterday, done", kTen - kDay, true, "Fri, 3/7", "Fr., 7.3.", "3/7(金)"},
        {"t6", "next year", kTen + 300 * kDay, false, "Fri, 1/2/2026", "Fr., 2.1.2026",
         "2026/1/2(金)"},
        {"t7", "last year, open", kTen - 70 * kDay, false, "Overdue 12/28/2024",
         "Überfällig 28.12.2024", "期限切れ 2024/12/28"},
    };
    std::vector<domain::Task> tasks;
    for (const Case& each : cases) {
        // The id doubles as the order key, so the rows stand in the order of the cases.
        domain::Task made = task(each.id, each.name, each.id);
        made.due = domain::ScheduledDue{.at = {.seconds = each.dueSeconds}, .timeZone = {"UTC"}};
        // Completion is what parts "t2" from "t4": both were due at 9:00, but the completed one
        // reads "Today" and the open one "Overdue".
        if (each.completed) {
            made.status = domain::TaskStatus::completed;
            made.completedAt = domain::Instant{.seconds = kTen - 60};
        }
        tasks.push_back(std::move(made));
    }
    // Today holds the open tasks due before the day ends, with the same rows.
    const auto inToday = [&](const Case& each) {
        // 14 hours after 10:00 is midnight, and a due at midnight itself belongs to the next day.
        // Of the seven cases this leaves "t1", "t4" and "t7".
        return !each.completed && each.dueSeconds < kTen + 14 * kHour;
    };
    // Each route gets a scene of its own, so the list's rows and Today's are checked from a fresh
    // start with the same tasks.
    for (const TaskListRoute& route : {listRoute("l1"), today()}) {
        const bool todayTab = std::holds_alternative<TaskListRoute::Today>(route.selection);
        HostScene scene({list("l1", "Inbox", "a")}, tasks, route);
        scene.show(640);
        // The screen shows before the list's rows are read.
        ASSERT_TRUE(
            runUntil([&] { return scene.shown(QStringLiteral("app-shell-task-row-t1")) == 1; }));
        // The item is looked up anew at each call, so the wait below follows a row that is made
        // again. A missing one reads as an empty string and is polled again.
        const auto dueText = [&](const Case& each) {
            return rowShownText(scene.item(
                QStringLiteral("app-shell-task-row-%1-due").arg(QLatin1String(each.id))));
        };

        for (const l10n::AppLocale locale :
             {l10n::AppLocale::en, l10n::AppLocale::de, l10n::AppLocale::ja}) {
            // The language changes while the rows are on screen: the scene is not rebuilt, so the
            // rows must reword what they already show.
            scene.host->setLocale(locale);
            for (const Case& each : cases) {
                if (todayTab && !inToday(each)) {
                    continue;
                }
                // The trace names the case, language and page, since one failing line here stands
                // for many combinations.
                SCOPED_TRACE(std::string(each.name) + " in " +
                             std::string(domain::toRawValue(locale)) +
                             (todayTab ? ", Today" : ", the list"));
                const QString expected =
                    QString::fromUtf8(locale == l10n::AppLocale::de   ? each.german
                                      : locale == l10n::AppLocale::ja ? each.japanese
                                                                      : each.english);

                ASSERT_TRUE(runUntil([&] { return dueText(each) == expected; }))
                    << "shown: \"" << dueText(each).toStdString() << "\"";
            }
        }
        if (todayTab) {
            // The count 0 is a check that the skipped cases are really absent, not just left
            // uncompared.
            EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-row-t3")), 0) << "tomorrow";
        } else {
            constexpr ui::testing::ScopeLook kJapanese{"ja", l10n::AppLocale::ja,
                                                       design_tokens::ThemeColorScheme::light};
            scene.scope->snapshotEachLook(QStringLiteral("root-task-list-dates"), {},
                                          std::array{kJapanese});
        }
    }
}

// "t0" to "t39", "Pay rent", due from 10:00:30 on, a minute apart.
std::vector<domain::Task> fortyTasksDueAMinuteApart() {
    std::vector<domain::Task> tasks;
    for (int index = 0; index < 40; ++index) {
        const std::string id = "t" + std::to_string(index);
        // Two digits keep the text order equal to the number order: "a02" comes before "a10",
        // while "a2" would come after it. 40 tasks fit in two digits, and the key with its ending
        // zero takes 4 of the 8 bytes.
        char orderKey[8];
        std::snprintf(orderKey, sizeof orderKey, "a%02d", index);
        domain::Task made = task(id.c_str(), "Pay rent", orderKey);
        // "t0" is due at 10:00:30, "t1" at 10:01:30 and "t39" at 10:39:30, so each minute that
        // passes makes exactly one more task overdue.
        made.due = domain::ScheduledDue{.at = {.seconds = 1'741'428'030 + 60 * index},
                                        .timeZone = {"UTC"}};
        tasks.push_back(std::move(made));
    }
    return tasks;
}

// Rows scrolled out keep their delegates for others and their data for later: what they show
// when they come back is the current minute's and the store's latest.
TEST(RootTaskListHostTest, ShownAndScrolledBackRowsShowTheCurrentMinuteAndTheStoresLatest) {
    const std::vector<domain::Task> tasks = fortyTasksDueAMinuteApart();
    HostScene scene({list("l1", "Inbox", "a")}, tasks, listRoute("l1"));
    scene.show();
    const QString first = QStringLiteral("app-shell-task-row-t0");
    const QString second = QStringLiteral("app-shell-task-row-t1");
    const QString third = QStringLiteral("app-shell-task-row-t2");
    ASSERT_TRUE(runUntil([&] { return scene.shown(third) == 1; }));
    QQuickItem* list = HostScene::pageList(scene.scope->window().window().contentItem());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(scene.spoken(first).contains(QStringLiteral("Today 10:00")))
        << scene.spoken(first).toStdString();
    // Setting contentY moves the view without a gesture. The event loop and a frame then let it
    // make and release delegates before the rows are looked at.
    const auto scrollTo = [&](double top) {
        list->setProperty("contentY", top);
        runtime::runUntilIdle();
        scene.scope->window().renderFrame();
    };
    // The list's start moves while rows of unknown height are made: its top is its origin.
    const auto scrollToTop = [&] { scrollTo(list->property("originY").toDouble()); };
    // This is how far the content reaches past one view's height. It must be above 0, or scrolling
    // there would leave the first rows in view and the later steps would prove nothing.
    const double bottom =
        list->property("contentHeight").toDouble() - list->property("height").toDouble();
    ASSERT_GT(bottom, 0);

    // The pointer is kept only to compare identity after the minute: the same item means the
    // delegate stayed and took new words.
    const QQuickItem* shownRow = scene.item(first);
    // At 10:01:00 "t0", due at 10:00:30, is overdue, while "t1", due at 10:01:30, still reads as
    // today.
    scene.harness.clock.advanceBy(60'000);
    ASSERT_TRUE(runUntil([&] { return scene.host->renderRevision() == 1; }));
    // On a list's page the name starts with the title; the section heading spoken first belongs to
    // Today's rows.
    EXPECT_TRUE(scene.spoken(first).startsWith(QStringLiteral("Pay rent, Overdue")))
        << scene.spoken(first).toStdString();
    EXPECT_EQ(scene.item(first), shownRow) << "the shown row is reworded in place";
    EXPECT_TRUE(scene.spoken(second).contains(QStringLiteral("Today 10:01")))
        << scene.spoken(second).toStdString();

    // 10:02 while the first rows are out of view: back in view, the second one is overdue too.
    scrollTo(bottom);
    // The row must really be gone before the clock moves, so that what it shows later comes from
    // its return and not from an update in view.
    ASSERT_EQ(scene.shown(second), 0);
    scene.harness.clock.advanceBy(60'000);
    ASSERT_TRUE(runUntil([&] { return scene.host->renderRevision() == 2; }));
    scrollToTop();
    ASSERT_TRUE(runUntil([&] { return scene.shown(second) == 1 && scene.shown(third) == 1; }));
    // At 10:02:00 the due of "t1", 10:01:30, has passed, and that of "t2", 10:02:30, has not.
    EXPECT_TRUE(scene.spoken(second).contains(QStringLiteral("Overdue")))
        << scene.spoken(second).toStdString();
    EXPECT_TRUE(scene.spoken(third).contains(QStringLiteral("Today 10:02")))
        << scene.spoken(third).toStdString();

    // Renamed by another device while out of view: back in view, it shows the new title.
    scrollTo(bottom);
    ASSERT_EQ(scene.shown(third), 0);
    // The new version is a copy with only the title changed, so the due text in the name below
    // must stay "Today 10:02".
    domain::Task renamed = tasks.at(2);
    renamed.title = domain::TaskTitle{"Buy milk"};
    scene.account.receiveTasks({renamed});
    ASSERT_TRUE(runUntil([&] {
        const auto& shown = scene.store->tasks();
        // The size is tested first because at() throws on a list that is too short.
        return shown.size() > 2 && shown.at(2).title.value == "Buy milk";
    }));
    // The store has the new title now; the page gets to take it while the row is still out of
    // view.
    runtime::runUntilIdle();
    scrollToTop();
    ASSERT_TRUE(runUntil([&] { return scene.shown(third) == 1; }));
    EXPECT_TRUE(scene.spoken(third).startsWith(QStringLiteral("Buy milk, Today 10:02")))
        << scene.spoken(third).toStdString();
    // The rows were scrolled out while they still faded in: back in view they show whole.
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-later-minute"));
}

// The list remembers the task at its top as the user scrolls, and a list shown again (the screen
// came back) opens there. The rows are placed by their delegates, which the view moves.
TEST(RootTaskListHostTest, AListShownAgainOpensAtTheTaskThatWasAtItsTop) {
    HostScene scene({list("l1", "Inbox", "a")}, fortyTasksDueAMinuteApart(), listRoute("l1"));
    scene.show();
    // The store keeps the top task by list. No entry reads as an empty string, which matches no
    // task and keeps the waits going.
    const auto remembered = [&] {
        const auto& ids = scene.store->firstVisibleTaskIDs();
        const auto found = ids.find(TaskListRoute::List{"l1"});
        return found != ids.end() ? found->second.value : std::string();
    };
    ASSERT_TRUE(runUntil([&] { return remembered() == "t0"; })) << remembered();
    const auto listShown = [&] {
        return HostScene::pageList(scene.scope->window().window().contentItem());
    };
    // How far below the list's top the row of `taskID` is.
    const auto belowTop = [&](const char* taskID) {
        // The row's own origin is mapped into the list view, so 0 means exactly at its top. A row
        // without an item gives -1, which the check for more than 0 below rejects.
        QQuickItem* row = scene.item(QStringLiteral("app-shell-task-row-") + taskID);
        return row == nullptr ? -1.0 : row->mapToItem(listShown(), QPointF(0, 0)).y();
    };

    QQuickItem* list = listShown();
    ASSERT_NE(list, nullptr);
    const double fifth = belowTop("t5");
    ASSERT_GT(fifth, 0);
    // Adding the row's distance to the scroll position brings it to the top: with contentY at 0
    // and the row 300 below, contentY becomes 300.
    list->setProperty("contentY", list->property("contentY").toDouble() + fifth);
    runtime::runUntilIdle();
    scene.scope->window().renderFrame();
    ASSERT_TRUE(runUntil([&] { return remembered() == "t5"; })) << remembered();

    // Only the window and its content go away. The host and the store live on, so the position has
    // to come from the store.
    scene.scope.reset();
    runtime::runUntilIdle();
    scene.show();
    ASSERT_TRUE(
        runUntil([&] { return scene.shown(QStringLiteral("app-shell-task-row-t5")) == 1; }));
    // One pixel of tolerance allows for rounding in the view's placement.
    EXPECT_NEAR(belowTop("t5"), 0, 1);
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-row-t0")), 0);
    // Opening the list again must not replace the remembered task with the first one.
    EXPECT_EQ(remembered(), "t5");
}

TEST(RootTaskListHostTest, ALateWakePublishesTheLatestBoundaryPassed) {
    HostScene scene({list("l1", "Inbox", "a")}, {}, today());
    // No window is needed: appear() alone starts the host, and its time and revision are read
    // directly.
    scene.appear();
    // Three and a half minutes in one step: one wake, at 10:03.
    scene.harness.clock.setNowMilliseconds(kTenOClock + 210'000);
    // The step to 10:03:30 passes the boundaries at 10:01, 10:02 and 10:03, yet the revision goes
    // up by 1 and not by 3.
    ASSERT_TRUE(runUntil([&] { return scene.host->renderRevision() == 1; }));
    // Letting the loop run dry gives a second render the chance to happen, so the unchanged count
    // below means something.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.host->nowMilliseconds(), kTenOClock + 180'000);
    EXPECT_EQ(scene.host->renderRevision(), 1);
}

TEST(RootTaskListHostTest, TheListPageShowsTheListsRowsInDisplayOrder) {
    HostScene scene({list("l1", "Inbox", "a")},
                    {task("t1", "Pay rent", "a"), task("t2", "Buy milk", "b")}, listRoute("l1"));
    scene.show();
    ASSERT_TRUE(
        runUntil([&] { return scene.shown(QStringLiteral("app-shell-task-row-t2")) == 1; }));
    // The row's nearest visible ancestor whose name starts with that prefix must be the list's own
    // view, which ties the row to this page.
    EXPECT_EQ(scene.container(kRow, QStringLiteral("app-shell-task-list-tasks-list")),
              QStringLiteral("app-shell-task-list-tasks-list"));
    const QQuickItem* first = scene.item(kRow);
    const QQuickItem* second = scene.item(QStringLiteral("app-shell-task-row-t2"));
    // Scene positions are compared because a row's own y is relative to its parent.
    EXPECT_LT(first->mapToScene({0, 0}).y(), second->mapToScene({0, 0}).y());
    EXPECT_EQ(scene.spoken(QStringLiteral("app-shell-list-row-l1")), QStringLiteral("Inbox"));
    EXPECT_TRUE(scene.host->storeShowsRoute());
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-list"));
}

TEST(RootTaskListHostTest, InColumnsTheNextListsColumnComesOnScreenWithItsRowsAndADragSelectsIt) {
    HostScene scene({list("l1", "Inbox", "a"), list("l2", "Work", "b")},
                    {task("t1", "Pay rent", "a"), task("t2", "Send invoice", "a", "l2")},
                    listRoute("l1"));
    // This width gives the page room for columns, so both lists can be on screen at once; the
    // default of 420 is used for the single page.
    scene.show(960);
    ASSERT_TRUE(runUntil([&] { return scene.shown(kRow) == 1; }));
    // Its column reported visible, the store reads the second list too.
    ASSERT_TRUE(
        runUntil([&] { return scene.shown(QStringLiteral("app-shell-task-row-t2")) == 1; }));
    EXPECT_LT(scene.item(kRow)->mapToScene({0, 0}).x(),
              scene.item(QStringLiteral("app-shell-task-row-t2"))->mapToScene({0, 0}).x());
    // With two columns, scene.settled() would look only at the first list it finds. This climbs
    // from the given row to the view that holds it, so each column is checked by itself.
    const auto columnSettled = [&](const QString& row) {
        const QQuickItem* list = scene.item(row);
        while (list != nullptr && list->objectName() != "app-shell-task-list-tasks-list") {
            list = list->parentItem();
        }
        return ui::testing::pageSettled(list);
    };
    ASSERT_TRUE(runUntil([&] {
        return columnSettled(kRow) && columnSettled(QStringLiteral("app-shell-task-row-t2"));
    }));
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-columns"));

    QQuickWindow* window = &scene.scope->window().window();
    const QPoint start(window->width() / 2, window->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // Twenty moves of 15 pixels, 10 ms apart, drag the columns 300 pixels to the left in steps, as
    // a hand would, rather than in one jump.
    for (int step = 1; step <= 20; ++step) {
        QTest::mouseMove(window, start - QPoint(15 * step, 0), 10);
    }
    // A last move to the same point after 200 ms leaves the pointer at rest before the release, so
    // the end position decides and not the speed of the drag.
    QTest::mouseMove(window, start - QPoint(300, 0), 200);
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(300, 0), 10);

    ASSERT_TRUE(runUntil([&] {
        const auto* selection =
            std::get_if<TaskListRoute::List>(&scene.navigator.state().taskList.selection);
        // The selection can hold another kind of route, for which get_if gives null; that counts
        // as not there yet.
        return selection != nullptr && selection->listId == "l2";
    })) << "the column at rest at the leading edge is the navigator's list";
}

TEST(RootTaskListHostTest, RowsShowMembersOnlyAMemoOnlyForTextAndBusyWhileAnyTaskIsSaved) {
    domain::Task assigned = task("t1", "Pay rent", "a");
    assigned.assigneeUserIds = {domain::UserId{"u2"}, domain::UserId{"u9"}};
    // A note of only spaces and line breaks must count as no memo.
    assigned.note = domain::TaskNote{" \n "};
    domain::Task noted = task("t2", "Buy milk", "b");
    noted.note = domain::TaskNote{"semi-skimmed"};
    HostScene scene({list("l1", "Inbox", "a")}, {assigned, noted}, listRoute("l1"));
    // "u2" joins "w1"; "u9" never was a member.
    scene.account.receiveWorkspace(domain::makeWorkspace(
        domain::WorkspaceId{"w1"}, domain::WorkspaceKind::shared,
        {domain::testing::membershipOf("u1", domain::MembershipRole::owner, "w1"),
         domain::testing::membershipOf("u2", domain::MembershipRole::member, "w1", "Sam")},
        "Team", true));
    scene.appear();
    // The rows of "l1"'s page as the host handed them to the screen last.
    const auto rows = [&] {
        // The host may have no page for the list yet; an empty result then keeps the wait polling.
        // The rows are copied out because the host replaces its inputs on later updates.
        const auto& pages = scene.host->inputs().listPages;
        const auto page = pages.find(domain::ListId{"l1"});
        std::vector<ui::TaskListRowViewData> made;
        if (page != pages.end()) {
            for (const ui::TaskListRow& row : page->second.tasks) {
                made.push_back(row.data());
            }
        }
        return made;
    };
    // Waiting for two rows is not enough: they can be there before the memberships, and "u2" could
    // not be matched to a member until then.
    ASSERT_TRUE(runUntil([&] {
        const auto* ready = scene.store->ready();
        return rows().size() == 2 && ready != nullptr && ready->workspace.memberships.size() == 2;
    }));

    const ui::TaskListRowViewData first = rows().at(0);
    // Of the two assigned ids only "u2" is a member, so "u9" is left out of the row.
    ASSERT_EQ(first.assignees.size(), 1U);
    EXPECT_EQ(first.assignees.front().userID, domain::UserId{"u2"});
    EXPECT_FALSE(first.hasMemo);
    EXPECT_TRUE(rows().at(1).hasMemo);
    EXPECT_FALSE(first.completionBusy);

    runtime::Promise<void> saved;
    // Commits are held until the promise is resolved, which keeps the save open long enough to
    // look at the busy state. The promise is captured by value, so the coroutine does not depend
    // on this local's address.
    scene.account.pauseAfterCommits([saved]() -> QCoro::Task<void> { co_await saved.wait(); });
    // The toggle is started but not waited for, since it cannot finish while its commit is held.
    auto toggling = runtime::spawn([&]() { return scene.store->toggleCompletion("t2"); });
    ASSERT_TRUE(runUntil([&] { return scene.store->updatingTaskID() == "t2"; }));
    EXPECT_TRUE(rows().at(0).completionBusy) << "every row reports busy";
    EXPECT_TRUE(rows().at(1).completionBusy);

    saved.resolve();
    scene.account.pauseAfterCommits({});
    // Saved, the row waits out the completion pause beside the minute clock's sleep.
    ASSERT_TRUE(runUntil([&] { return scene.harness.clock.sleeperCount() == 2; }));
    // One second ends the completion pause and stays well short of the next minute boundary, so no
    // minute is rendered in between.
    scene.harness.clock.advanceBy(1000);
    ASSERT_TRUE(runUntil([&] { return toggling.isFinished() && !scene.store->updatingTaskID(); }));
    EXPECT_FALSE(rows().at(0).completionBusy);
}

// A change of one task, another device's, reaches the shown page's model as that row's change,
// the other rows and their order as they were, and Today's rows (a task due today shows in both
// columns) as they were; a change of what the rows read beside their tasks (the members) tells
// every row once.
TEST(RootTaskListHostTest, AChangeOfOneTaskReachesThePageModelAsThatRowsChange) {
    domain::Task rent = task("t1", "Pay rent", "a");
    rent.assigneeUserIds = {domain::UserId{"u2"}};
    const domain::Task milk = task("t2", "Buy milk", "b");
    domain::Task call = task("t3", "Call Sam", "c");
    call.due =
        domain::ScheduledDue{.at = {.seconds = static_cast<std::int64_t>(kTenOClock / 1000) + 1800},
                             .timeZone = {"UTC"}};
    const auto team = [](const char* name) {
        return domain::makeWorkspace(
            domain::WorkspaceId{"w1"}, domain::WorkspaceKind::shared,
            {domain::testing::membershipOf("u1", domain::MembershipRole::owner, "w1"),
             domain::testing::membershipOf("u2", domain::MembershipRole::member, "w1", name)},
            "Team", true);
    };
    // `change` does one thing to a running scene, and `shown` tells from the list's rows that it
    // has arrived. The two id lists are the exact rows that the list's model and Today's model
    // must report.
    struct Case {
        const char* name;
        std::function<void(HostScene&)> change;
        std::vector<std::string> toldChanged;
        std::vector<std::string> todayToldChanged;
        std::function<bool(const std::vector<ui::TaskListRowViewData>&)> shown;
    };
    const std::vector<Case> cases{
        {"renamed",
         [&](HostScene& scene) {
             // A copy of the stored task with one field changed; a task built anew could differ in
             // other fields and hide which change told the row.
             domain::Task renamed = milk;
             renamed.title = domain::TaskTitle{"Buy oat milk"};
             scene.account.receiveTasks({renamed});
         },
         {"t2"},
         {},
         [](const auto& rows) { return rows.at(1).title == "Buy oat milk"; }},
        {"given a subtask",
         [&](HostScene& scene) {
             domain::Task parent = milk;
             parent.subtasks = {domain::Subtask{.completed = false,
                                                .id = domain::SubtaskId{"s1"},
                                                .orderKey = domain::OrderKey{"a"},
                                                .text = domain::SubtaskText{"Oat"},
                                                .textReadingJa = std::nullopt}};
             scene.account.receiveTasks({parent});
         },
         {"t2"},
         {},
         [](const auto& rows) { return rows.at(1).subtask.has_value(); }},
        {"commented",
         [&](HostScene& scene) {
             // The counts are read anew once their switch comes back on.
             scene.harness.countsAnswer = {{milk.id, 1}};
             scene.harness.commentCountsEnabled = false;
             scene.harness.commentCountsWatchers.notify();
             // The loop runs between off and on so that the switch being off is taken in by
             // itself; otherwise the two changes could pass as none.
             runtime::runUntilIdle();
             scene.harness.commentCountsEnabled = true;
             scene.harness.commentCountsWatchers.notify();
         },
         {"t2"},
         {},
         [](const auto& rows) { return rows.at(1).commentCount == 1; }},
        {"its assignee renamed",
         [&](HostScene& scene) { scene.account.receiveWorkspace(team("Samuel")); },
         {"t1", "t2", "t3"},
         {"t3"},
         [](const auto& rows) {
             return rows.at(0).assignees.size() == 1 &&
                    rows.at(0).assignees.front().name.ends_with("Samuel");
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HostScene scene({list("l1", "Inbox", "a")}, {rent, milk, call}, listRoute("l1"));
        // The workspace comes before the window, so that its arrival belongs to the setup and not
        // to the change under test.
        scene.account.receiveWorkspace(team("Sam"));
        scene.show(960);
        ui::TaskListPageModel* model = scene.host->screen()->pageModel(ui::TaskListTab::list("l1"));
        ui::TaskListPageModel* today = scene.host->screen()->pageModel(ui::TaskListTab::today());
        ASSERT_NE(model, nullptr);
        ASSERT_NE(today, nullptr);
        const auto rows = [model] {
            std::vector<ui::TaskListRowViewData> made;
            for (const auto& element : model->elements()) {
                if (element.row) {
                    made.push_back(element.row->data());
                }
            }
            return made;
        };
        // The list's rows, the resolved assignee and the task's row in Today's model must all be
        // there first; any of them arriving later would be counted as part of the change.
        ASSERT_TRUE(runUntil([&] {
            const auto* ready = scene.store->ready();
            return rows().size() == 3 && ready != nullptr &&
                   ready->workspace.memberships.size() == 2 && !rows().at(0).assignees.empty() &&
                   today->elementIndex(QStringLiteral("t3")) >= 0;
        }));
        runtime::runUntilIdle();
        // The tester follows the model's signals and ends the run at once if they contradict the
        // model's contents.
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        QAbstractItemModelTester todayTester(today,
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The tasks of the rows a page's model tells changed, in order.
        const auto follow = [](ui::TaskListPageModel* page, std::vector<std::string>& told) {
            QObject::connect(page, &QAbstractItemModel::dataChanged,
                             [page, &told](const QModelIndex& first, const QModelIndex& last) {
                                 // The range in the signal includes its last row. An element that
                                 // is not a task adds an empty string, so a report about one is
                                 // not lost but makes the comparison fail.
                                 for (int at = first.row(); at <= last.row(); ++at) {
                                     const auto& row = page->elements().at(at).row;
                                     told.push_back(row ? row->id() : std::string());
                                 }
                             });
        };
        std::vector<std::string> changed;
        std::vector<std::string> todayChanged;
        follow(model, changed);
        follow(today, todayChanged);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);

        each.change(scene);

        ASSERT_TRUE(runUntil([&] { return each.shown(rows()); }));
        // `shown` is true as soon as the data has arrived; what is still queued must also run, or
        // a surplus report would come after the comparison.
        runtime::runUntilIdle();
        // The whole vector is compared, so the order counts and a row told twice fails as surely
        // as a wrong one.
        EXPECT_EQ(changed, each.toldChanged);
        EXPECT_EQ(todayChanged, each.todayToldChanged);
        // A reset, or a removal followed by an insertion, would show the same rows in the end; the
        // sum of 0 rules that out.
        EXPECT_EQ(reset.count() + inserted.count() + removed.count() + moved.count(), 0);
        EXPECT_EQ(rows().at(0).title, "Pay rent");
        EXPECT_EQ(rows().at(2).title, "Call Sam");
    }
}

TEST(RootTaskListHostTest, ADeletedTaskLeavesThePageModelAsThatRowsRemoval) {
    HostScene scene({list("l1", "Inbox", "a")},
                    {task("t1", "Pay rent", "a"), task("t2", "Buy milk", "b"),
                     task("t3", "Call Sam", "c"), task("t4", "Water plants", "d")},
                    listRoute("l1"));
    scene.show();
    ui::TaskListPageModel* model = scene.host->screen()->pageModel(ui::TaskListTab::list("l1"));
    ASSERT_NE(model, nullptr);
    const auto shownIDs = [model] {
        std::vector<std::string> ids;
        for (const auto& element : model->elements()) {
            if (element.row) {
                ids.push_back(element.row->id());
            }
        }
        return ids;
    };
    ASSERT_TRUE(runUntil([&] { return shownIDs().size() == 4; }));
    runtime::runUntilIdle();
    // Each row's data is read once here, so the check of built() at the end tells whether the rows
    // have kept it. It also makes sure that no element is without a row, which the handler below
    // relies on.
    for (const auto& element : model->elements()) {
        ASSERT_TRUE(element.row);
        EXPECT_FALSE(element.row->data().title.empty());
    }
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::string> changed;
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [model, &changed](const QModelIndex& first, const QModelIndex& last) {
                         for (int at = first.row(); at <= last.row(); ++at) {
                             changed.push_back(model->elements().at(at).row->id());
                         }
                     });
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);

    scene.account.receiveDeletion(task("t2", "Buy milk", "b"));

    ASSERT_TRUE(runUntil([&] { return shownIDs().size() == 3; }));
    runtime::runUntilIdle();
    EXPECT_EQ(shownIDs(), (std::vector<std::string>{"t1", "t3", "t4"}));
    // This one is fatal because the signal's arguments are read next. They are the parent, the
    // first row and the last row; "t2" stood at position 1, so both positions are 1.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    EXPECT_EQ(reset.count() + inserted.count() + moved.count(), 0);
    // Only the rows after it, whose position moved up.
    EXPECT_EQ(changed, (std::vector<std::string>{"t3", "t4"}));
    // The rows that stayed keep what they made: no row is made again for another's change.
    for (const auto& element : model->elements()) {
        // A row made again for the deletion would start without its data, so this would be false
        // for it.
        EXPECT_TRUE(element.row->built()) << element.row->id();
    }
}

// `count` tasks "t000", "t001", … titled and ordered by their identifiers.
std::vector<domain::Task> longList(std::size_t count) {
    std::vector<domain::Task> tasks;
    for (std::size_t at = 0; at < count; ++at) {
        char id[24];
        // Three digits keep the text order equal to the number order for the lists used here, of
        // at most 120 tasks: "t009" comes before "t010" and "t119" is the last.
        std::snprintf(id, sizeof id, "t%03zu", at);
        tasks.push_back(task(id, id, id));
    }
    return tasks;
}

TEST(RootTaskListHostTest, ATaskDeletedFromALongListLeavesThePageModelAsOneRowAsAFreshPageShowsIt) {
    std::vector<domain::Task> withSubtasks = longList(120);
    withSubtasks[40].subtasks = {domain::Subtask{.completed = false,
                                                 .id = domain::SubtaskId{"s1"},
                                                 .orderKey = domain::OrderKey{"a"},
                                                 .text = domain::SubtaskText{"Oat"},
                                                 .textReadingJa = std::nullopt}};
    // `deleted` is the index in `tasks`, and the same number is the row's position in the page,
    // since the keys follow the index.
    struct Case {
        const char* name;
        std::vector<domain::Task> tasks;
        std::size_t deleted;
        // The screen renders a minute boundary before the delete: the rows it keeps stay kept.
        bool afterAMinute = false;
    };
    const std::vector<Case> cases{
        {"the first", longList(120), 0},  {"a middle one", longList(120), 60},
        {"the last", longList(120), 119}, {"one with subtasks", withSubtasks, 40},
        {"the only one", longList(1), 0}, {"a middle one after a minute", longList(120), 60, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HostScene scene({list("l1", "Inbox", "a")}, each.tasks, listRoute("l1"));
        scene.show();
        ui::TaskListPageModel* model = scene.host->screen()->pageModel(ui::TaskListTab::list("l1"));
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(
            runUntil([&] { return model->rowCount() == static_cast<int>(each.tasks.size()); }));
        runtime::runUntilIdle();
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The watcher is in place before the optional minute, while the spy for changed rows comes
        // after it. So the minute may report rows as changed, but a row it inserted, removed or
        // moved would count against the case.
        const ui::testing::ModelReshapes reshapes(model);
        const domain::Task& gone = each.tasks[each.deleted];
        if (each.afterAMinute) {
            const int rendered = scene.host->renderRevision();
            scene.harness.clock.advanceBy(60'000);
            // The wait compares with the revision read just before the step, so it does not depend
            // on how many boundaries the scene has rendered already.
            ASSERT_TRUE(runUntil([&] { return scene.host->renderRevision() > rendered; }));
            runtime::runUntilIdle();
        }
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // The last update's page, still held while the deletion updates the screen again.
        const ui::TaskListPageData held = scene.host->inputs().listPages.at(domain::ListId{"l1"});

        scene.account.receiveDeletion(gone);

        ASSERT_TRUE(runUntil(
            [&] { return model->elementIndex(QString::fromStdString(gone.id.value)) < 0; }));
        runtime::runUntilIdle();
        // The page copied before the deletion must still list all its tasks. Rows are kept between
        // updates, so this checks that the update did not alter them under a holder of the older
        // page.
        std::vector<std::string> heldIDs;
        for (const ui::TaskListRow& row : held.tasks) {
            heldIDs.push_back(row.id());
        }
        std::vector<std::string> listedIDs;
        for (const domain::Task& listed : each.tasks) {
            listedIDs.push_back(listed.id.value);
        }
        EXPECT_EQ(heldIDs, listedIDs) << "another update's rows changed with this one";
        reshapes.expectOnlyRemoved(static_cast<int>(each.deleted));
        // Only rows from the one before it on are told changed: the others were kept as they were.
        for (const QList<QVariant>& told : changed) {
            // For the task at 60, rows from 59 on may be told changed, since the row before the
            // gap has a new neighbour. A report for row 58 or lower would mean needless work on
            // rows that nothing touched.
            EXPECT_GE(told.at(0).toModelIndex().row(), static_cast<int>(each.deleted) - 1);
        }
        // A page made afresh from the same inputs.
        const ui::TaskListPageModel fresh(ui::TaskListTab::list("l1"), scene.host->screen());
        // The model that took the deletion step by step must end up the same as one built from the
        // final inputs in one go.
        ui::testing::expectSamePage(*model, fresh);
    }
}

TEST(RootTaskListHostTest, ATaskAddedToOrReadAnewInALongListReachesThePageModelAsOneRow) {
    // Tasks 30 to 39 are completed, so an open task must go in above them.
    std::vector<domain::Task> withCompleted = longList(40);
    for (std::size_t at = 30; at < 40; ++at) {
        withCompleted[at].status = domain::TaskStatus::completed;
    }
    // Its key alone would put it after "t050"; the pin is what brings it to the top, at 0. It was
    // pinned shortly before the scene's 10:00.
    domain::Task pinned = task("n", "Pinned", "t050");
    pinned.pinnedAt = domain::Instant{.seconds = 1'741'427'000, .nanoseconds = 0};
    // The key "t000a" falls between "t000" and "t001", hence place 1. The due at 12:00 today gives
    // the new row a due text without changing its place in the list.
    domain::Task dueToday = task("n", "Due today", "t000a");
    dueToday.due = domain::ScheduledDue{.at = {.seconds = 1'741'435'200, .nanoseconds = 0},
                                        .timeZone = domain::IanaTimeZone("UTC")};
    domain::Task renamed = task("t060", "Renamed", "t060");
    // `received` is what the account delivers, and `at` is its index among the page's task ids
    // once it has arrived.
    struct Case {
        const char* name;
        std::vector<domain::Task> tasks;
        domain::Task received;
        // Its row's place among the rows after.
        std::size_t at;
        // The row came, rather than read anew in its place.
        bool added = true;
    };
    // The places follow from text order: "t" is a prefix of "t000" and so comes first, "t060a"
    // follows the task at 60 and gets 61, and "u" comes after "t119" and gets 120. "t029a" follows
    // the last open task at 29 and gets 30.
    const std::vector<Case> cases{
        {"the first", longList(120), task("n", "New", "t"), 0},
        {"a middle one", longList(120), task("n", "New", "t060a"), 61},
        {"the last", longList(120), task("n", "New", "u"), 120},
        {"the last open one above completed ones", withCompleted, task("n", "New", "t029a"), 30},
        {"a pinned one", longList(120), pinned, 0},
        {"one due today", longList(120), dueToday, 1},
        {"the only one", {}, task("n", "New", "a"), 0},
        {"one read anew", longList(120), renamed, 60, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        HostScene scene({list("l1", "Inbox", "a")}, each.tasks, listRoute("l1"));
        scene.show();
        ui::TaskListPageModel* model = scene.host->screen()->pageModel(ui::TaskListTab::list("l1"));
        ASSERT_NE(model, nullptr);
        // An empty list has no rows to wait for, so its page is ready when it reports the empty
        // state; without that the insertion could hit a page that is still loading.
        ASSERT_TRUE(runUntil([&] {
            return each.tasks.empty() ? model->stateVariant() == "empty"
                                      : model->content() == "list" &&
                                            model->taskIDs()->ids().size() == each.tasks.size();
        }));
        runtime::runUntilIdle();
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        const ui::testing::ModelReshapes reshapes(model);
        // Read before the task arrives, so the difference below counts only the elements made over
        // again for it.
        const std::uint64_t made = model->elementsMade();

        scene.account.receiveTasks({each.received});

        const QString id = QString::fromStdString(each.received.id.value);
        // The id alone would not do for the task read anew, whose row is there from the start; the
        // title shows that the new version has arrived.
        ASSERT_TRUE(runUntil([&] {
            const int at = model->elementIndex(id);
            return at >= 0 && model->data(model->index(at), ui::TaskListPageModel::rowRole)
                                      .value<ui::TaskListRowValue>()
                                      .title() == QString::fromStdString(each.received.title.value);
        }));
        runtime::runUntilIdle();
        ASSERT_EQ(model->taskIDs()->ids().at(each.at), each.received.id);
        if (each.added) {
            reshapes.expectOnlyInserted(static_cast<int>(each.at));
        } else {
            // The key is unchanged, so the row must stay in its place and only its contents may
            // change.
            EXPECT_EQ(reshapes.reset.count() + reshapes.layout.count() + reshapes.inserted.count() +
                          reshapes.removed.count() + reshapes.moved.count(),
                      0);
        }
        // Taken in place: the first row of a list that showed none makes the page again.
        EXPECT_EQ(model->elementsMade() - made, each.tasks.empty() ? 1U : 0U);
        // A page made afresh from the same inputs.
        const ui::TaskListPageModel fresh(ui::TaskListTab::list("l1"), scene.host->screen());
        ui::testing::expectSamePage(*model, fresh);
    }
}

TEST(RootTaskListHostTest, AStoreNoticeIsShownOnceThenClearedAndASecondOneWaitsItsTurn) {
    HostScene scene({list("l1", "Inbox", "a")}, {task("t1", "Pay rent", "a")}, listRoute("l1"));
    scene.appear();
    ASSERT_TRUE(runUntil([&] { return scene.store->tasks().size() == 1; }));

    // Only members can be assigned: each attempt raises the store's notice.
    runtime::runToCompletion(scene.store->toggleAssignee("t1", "nobody"));
    ASSERT_TRUE(runUntil([&] { return scene.notices->activeNotice().has_value(); }));
    EXPECT_FALSE(scene.store->notice()) << "cleared once handed over";
    // A copy is kept because the notice is compared with its successor after it has gone.
    const ui::AppNotice first = *scene.notices->activeNotice();
    EXPECT_EQ(first.message, "Couldn’t change the assignees. Please try again.");
    EXPECT_EQ(first.dismissLabel, "Close");
    EXPECT_EQ(first.tone, ui::NoticeTone::error);
    EXPECT_EQ(first.accessibilityIdentifier, "app-shell-task-list-notice");

    // The second waits for the first one's exit, then shows.
    runtime::runToCompletion(scene.store->toggleAssignee("t1", "nobody"));
    // The store's notice is empty again and none is active: the second has been handed over while
    // the first makes its exit.
    ASSERT_TRUE(runUntil([&] { return !scene.store->notice() && !scene.notices->activeNotice(); }));
    // Notices run on the fixture's own clock, so this step does not move the host's minute.
    scene.noticeFixture.clock->advanceBy(ui::NoticeSlot::kExitMilliseconds);
    ASSERT_TRUE(runUntil([&] {
        const auto next = scene.notices->activeNotice();
        // Both notices have the same message, so only the next id tells the second one from the
        // first.
        return next && next->id == first.id + 1;
    }));
    EXPECT_EQ(scene.notices->activeNotice()->message, first.message);

    scene.noticeFixture.clock->advanceBy(4000 + ui::NoticeSlot::kExitMilliseconds);
    ASSERT_TRUE(runUntil([&] { return !scene.notices->activeNotice(); }));
    // A further minute gives a notice that was still queued time to come up again.
    scene.noticeFixture.clock->advanceBy(60'000);
    runtime::runUntilIdle();
    EXPECT_FALSE(scene.notices->activeNotice()) << "each notice shows once";
}

TEST(RootTaskListHostTest, AListDeletedByTheServerWhileShownIsReplacedByTheFirstList) {
    const domain::List errands = list("l2", "Errands", "b");
    HostScene scene({list("l1", "Inbox", "a"), errands}, {}, listRoute("l2"));
    scene.appear();
    // The list must really have been shown before it is deleted, since this test is about losing a
    // list in view.
    ASSERT_TRUE(runUntil([&] { return scene.host->storeShowsRoute(); }));

    scene.account.receiveDeletion(errands);

    // The new route asks for the workspace's first list rather than naming "l1", so it also holds
    // after the lists are reordered.
    const TaskListRoute first{.selection = TaskListRoute::FirstList{},
                              .workspaceId = app_composition::testing::kWorkspaceID};
    ASSERT_TRUE(runUntil([&] { return scene.navigator.state().taskList == first; }));
}

TEST(RootTaskListHostTest, AnUnavailableListIsReplacedOnlyWhileTheListIsInPlainView) {
    // "l2" is not among the lists (gone from the server).
    HostScene scene({list("l1", "Inbox", "a")}, {}, listRoute("l2"));
    // The sheet is up before the host appears, so there is no moment at which the missing list
    // would be in plain view.
    scene.navigator.setListsPresented(true);
    scene.appear();
    ASSERT_TRUE(runUntil([&] { return scene.store->ready() != nullptr; }));
    // Nothing is expected to happen here, so there is no condition to poll for; the loop runs dry
    // before the route is compared.
    runtime::runUntilIdle();
    EXPECT_EQ(scene.navigator.state().taskList, listRoute("l2")) << "the lists sheet is up";

    // The route is pushed before the sheet closes. In the other order the list would be in plain
    // view for a moment and be replaced too early.
    scene.navigator.setPath({app_logic::Route{app_logic::SettingsRoute{}}});
    scene.navigator.setListsPresented(false);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.navigator.state().taskList, listRoute("l2")) << "a route is pushed";

    scene.navigator.setPath({});
    runtime::runUntilIdle();
    const TaskListRoute first{.selection = TaskListRoute::FirstList{},
                              .workspaceId = app_composition::testing::kWorkspaceID};
    EXPECT_EQ(scene.navigator.state().taskList, first);
}

TEST(RootTaskListHostTest, AHostThatIsNotTheNavigatorsTaskListMovesNothing) {
    HostScene scene({list("l1", "Inbox", "a")}, {}, listRoute("l2"));
    // The host keeps "l2", which is not among the lists, while the navigator has moved on to
    // Today. Without this line the host would be entitled to replace the list.
    scene.navigator.showTaskList(today());
    scene.appear();
    ASSERT_TRUE(runUntil([&] { return scene.store->ready() != nullptr; }));
    // Closing the sheet is one of the changes after which a missing list is replaced, so the host
    // gets its chance to act and must leave it.
    scene.navigator.setListsPresented(true);
    scene.navigator.setListsPresented(false);
    runtime::runUntilIdle();
    EXPECT_EQ(scene.navigator.state().taskList, today());
}

TEST(RootTaskListHostTest, TheScreenStateFollowsTheAccountAndTheTodayQuery) {
    HostScene scene({list("l1", "Inbox", "a")}, {task("t1", "Pay rent", "a")}, today());
    scene.show();
    // The Today query's own first answer comes after the account's: it must not land on the error.
    ASSERT_TRUE(runUntil([&] {
        // Both the account and the Today query have to be ready: an answer arriving later would
        // overwrite the error set next.
        return scene.store->ready() != nullptr &&
               std::holds_alternative<AccountTaskQueryState::Ready>(
                   scene.store->todayQueryState().value);
    }));
    app_composition::testing::TaskListStoreTesting::setTodayQueryState(
        *scene.store, AccountTaskQueryState{AccountTaskQueryState::Error{}});
    // The route is the same as before; it is handed over again after the state was set directly,
    // and then the host's state is read.
    scene.host->setRoute(today());
    runtime::runUntilIdle();
    EXPECT_EQ(scene.host->stateName(), QStringLiteral("error"));
    // With the query failed the count is absent rather than 0, which would read as a day without
    // tasks.
    EXPECT_FALSE(scene.host->inputs().todayCount.has_value());
    EXPECT_EQ(scene.shown(QStringLiteral("app-shell-task-list-tasks-state")), 1);
    EXPECT_EQ(
        scene.item(QStringLiteral("app-shell-task-list-tasks-state"))->property("title").toString(),
        QStringLiteral("Couldn’t get things ready"));
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-error"));

    // The navigator and the host are moved separately, as this scene does not pass the navigator's
    // route on to the host.
    scene.navigator.showTaskList(listRoute("l1"));
    scene.host->setRoute(listRoute("l1"));
    runtime::runUntilIdle();
    // An empty name means that rows are shown. The Today query is still set to its error, so this
    // also shows that a list's page does not depend on it.
    EXPECT_EQ(scene.host->stateName(), QString());
}

// While the first download of the tasks is under way, each page the sync applies shows its rows;
// a page without rows yet, the list's or Today's, is loading, and empty only once it has ended.
TEST(RootTaskListHostTest, DuringTheFirstDownloadAPageWithoutRowsIsLoadingAndEmptyOnlyOnceItEnds) {
    using app_composition::testing::LocalAccountFixture;
    HostScene scene({list("l1", "Inbox", "a")}, {}, listRoute("l1"), {}, {}, {},
                    LocalAccountFixture::TaskDownload::underWay);
    scene.show(960);
    ui::TaskListScreenModel& screen = *scene.host->screen();
    // The variant each page shows in place of rows, "" with rows; and the rows of the list.
    const auto shown = [&](const ui::TaskListTab& tab) {
        // A page without a model reads "none", which matches none of the expected states, so the
        // wait polls on instead of using a null pointer.
        const ui::TaskListPageModel* page = screen.pageModel(tab);
        return page == nullptr ? QStringLiteral("none") : page->stateVariant();
    };
    const auto listRows = [&] {
        const ui::TaskListPageModel* page = screen.pageModel(ui::TaskListTab::list("l1"));
        return page == nullptr ? 0 : page->count();
    };
    // The three values are read in the same poll, so they must hold together and not merely one
    // after another.
    const auto shows = [&](const QString& today, const QString& list, int rows) {
        return shown(ui::TaskListTab::today()) == today &&
               shown(ui::TaskListTab::list("l1")) == list && listRows() == rows;
    };
    ASSERT_TRUE(runUntil([&] { return shows("loading", "loading", 0); }))
        << shown(ui::TaskListTab::today()).toStdString() << " "
        << shown(ui::TaskListTab::list("l1")).toStdString();

    // The false says that more pages follow. The list leaves its loading state with this one row,
    // while Today stays loading because the task has no due.
    scene.account.receiveTaskPage({task("t1", "Pay rent", "a")}, false);
    ASSERT_TRUE(runUntil([&] { return shows("loading", "", 1); }))
        << shown(ui::TaskListTab::today()).toStdString();
    EXPECT_EQ(scene.shown(kRow), 1);
    ASSERT_TRUE(runUntil([&] { return scene.settled(); }));
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-first-download"));

    // The last page brings no tasks and only ends the download. Now Today may say it is empty, and
    // the list keeps its row.
    scene.account.receiveTaskPage({}, true);
    ASSERT_TRUE(runUntil([&] { return shows("empty", "", 1); }))
        << shown(ui::TaskListTab::today()).toStdString();
    EXPECT_EQ(screen.pageModel(ui::TaskListTab::today())->stateTitleKey(),
              QStringLiteral("taskList.todayEmptyTitle"));
}

TEST(RootTaskListHostTest, AnUnreadAnnouncementsBalloonIsOfferedInPlainViewAndClaimedOnce) {
    const auto source = std::make_shared<app_logic::testing::FakeAnnouncementSource>();
    // This clock belongs to the announcements alone and is apart from the one in the scene, which
    // is why it needs its own cancelSleepers at the end.
    const auto clock = std::make_shared<runtime::FakeClock>(kTenOClock);
    QTemporaryDir folder;
    const auto preferences = std::make_shared<shared_preferences::PreferencesFile>(
        std::filesystem::path(folder.path().toStdString()) / "application.ini");
    const auto announcements = app_composition::AnnouncementsStore::create(
        {.source = source, .clock = clock, .preferences = preferences});
    HostScene scene({list("l1", "Inbox", "a")}, {}, listRoute("l1"),
                    {.announcements = announcements.get()});
    EXPECT_FALSE(scene.host->hasUnreadAnnouncements());

    // The load cannot finish before the fake source answers, so it runs beside the test, which
    // first waits for its one fetch to arrive.
    auto loading = runtime::spawn([announcements](runtime::CancellationToken token) {
        return announcements->load("en", std::move(token));
    });
    ASSERT_TRUE(runUntil([&] { return source->fetches.waiting() == 1; }));
    source->fetches.answer(
        {{{app_logic::Announcement{
             .id = "a1", .publishedAt = {1'741'000'000, 0}, .title = "News", .body = ""}}},
         std::chrono::system_clock::time_point(std::chrono::milliseconds(1'741'428'000'000))});
    ASSERT_TRUE(runUntil([&] { return loading.isFinished(); }));

    // No user configuration: unread, and claimed without a confirmation time.
    EXPECT_TRUE(scene.host->hasUnreadAnnouncements());
    EXPECT_TRUE(scene.host->inputs().hasUnreadAnnouncements);
    EXPECT_EQ(scene.host->announcementBalloonID(), QStringLiteral("a1"));
    scene.navigator.setListsPresented(true);
    EXPECT_EQ(scene.host->announcementBalloonID(), QString()) << "a sheet is up";
    scene.navigator.setListsPresented(false);
    // The extraction view hides the balloon just as the lists sheet does, and closing it offers
    // the same balloon again, as nothing has claimed it yet.
    scene.host->setAIExtractionPresented(true);
    EXPECT_FALSE(scene.host->inputs().announcementBalloon.has_value());
    scene.host->setAIExtractionPresented(false);
    ASSERT_TRUE(scene.host->inputs().announcementBalloon.has_value());

    // The first claim goes through the callback in the screen's inputs and the second through the
    // host, so the two ways must share one claim.
    EXPECT_TRUE(scene.host->inputs().announcementBalloon->claim());
    EXPECT_FALSE(scene.host->claimAnnouncementBalloon()) << "claimed once";
    // The claim is written to the preferences under the announcement's id, so it does not rest on
    // the host's memory alone.
    EXPECT_EQ(preferences->string("announcements.balloon.shown.a1"), "a1");
    clock->cancelSleepers();
}

TEST(RootTaskListHostTest, AFailedBackgroundLoadIsToldInTheDisplaySettingsLanguage) {
    ui::DisplaySettingsStore settings(std::make_shared<ui::testing::RecordingDisplaySettings>(),
                                      [] { return std::vector<std::string>{"en"}; });
    // The display settings say the pseudo-locale enXA and the host is later given plain English.
    // The message below can therefore only be in the pseudo-locale if the settings' language was
    // used.
    settings.setLocalePreference(ui::DisplayLocalePreference::app(l10n::AppLocale::enXA));
    const auto files = std::make_shared<app_logic::testing::FakeWorkspaceBackgroundImageFiles>();
    // Reading the background throws, so this tests the failed load, not an absent picture.
    files->failing["read"] = std::make_exception_ptr(std::runtime_error("disk gone"));
    app_composition::WorkspaceBackgroundImageStore backgrounds(files);
    HostScene scene({list("l1", "Inbox", "a")}, {}, listRoute("l1"),
                    {.displaySettings = &settings, .workspaceBackgrounds = &backgrounds});
    scene.host->setLocale(l10n::AppLocale::en);
    scene.appear();

    ASSERT_TRUE(runUntil([&] { return scene.notices->activeNotice().has_value(); }));
    const ui::AppNotice shown = *scene.notices->activeNotice();
    EXPECT_EQ(
        shown.message,
        "［ Çööûûŀðñ’ŧ çħååñĝéé ŧħéé ƀååçķĝŕööûûñð îîḿååĝéé. Þŀééååšéé ŧŕý ååĝååîîñ. ～～ ］");
    EXPECT_EQ(shown.dismissLabel, "［ Çŀööšéé ～～ ］");
    EXPECT_EQ(shown.tone, ui::NoticeTone::error);
    EXPECT_EQ(shown.accessibilityIdentifier, "app-shell-task-list-notice");
    EXPECT_FALSE(scene.host->inputs().backgroundImage.has_value());
}

TEST(RootTaskListHostTest, TheLoadedBackgroundIsDrawnBehindTheColumnsAndUndecodableDataGivesNone) {
    const auto files = std::make_shared<app_logic::testing::FakeWorkspaceBackgroundImageFiles>();
    // The fake files are keyed by user and workspace, and these are the ones the scene's account
    // uses; with another pair the store would find no picture.
    const app_logic::WorkspaceBackgroundImageScope scope{.userID = "u1", .workspaceID = "w1"};
    // An unusual size of 4 × 3 makes the picture easy to recognise by its size alone, both in the
    // inputs and in the item.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    // The buffer writes into `png`, so the bytes stored next are a real PNG that has to be decoded
    // again.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    files->files[scope] = png.toStdString();
    app_composition::WorkspaceBackgroundImageStore backgrounds(files);
    HostScene scene({list("l1", "Inbox", "a")}, {task("t1", "Pay rent", "a")}, listRoute("l1"),
                    {.workspaceBackgrounds = &backgrounds});
    scene.show(960);
    ASSERT_TRUE(runUntil([&] { return scene.host->inputs().backgroundImage.has_value(); }));
    EXPECT_EQ(scene.host->inputs().backgroundImage->size(), QSize(4, 3));
    QQuickItem* background = scene.item(QStringLiteral("app-shell-task-list-background"));
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(runUntil(
        [&] { return background->property("image").value<QImage>().size() == QSize(4, 3); }));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kRow) == 1; }));
    // A row still fading in could tint the pixels compared below.
    ASSERT_TRUE(runUntil([&] { return scene.settled(); })) << "the row has come in";

    // In the gap between the columns and under the list's row: the picture under the wash.
    scene.scope->window().renderFrame();
    const QImage frame = scene.scope->window().window().grabWindow();
    const QColor canvas = ui::testing::themeColor(background, "surface.canvas");
    const QColor cyan(Qt::darkCyan);
    for (const QPoint point : {QPoint(480, 450), QPoint(720, 450)}) {
        const QColor pixel = frame.pixelColor(point);
        // A pixel is 80 % canvas and 20 % picture. With a canvas channel of 255, dark cyan's red
        // of 0 gives 204 and its green of 128 gives about 230; a deviation of 2 allows for
        // rounding.
        EXPECT_NEAR(pixel.red(), 0.8 * canvas.red() + 0.2 * cyan.red(), 2) << point.x();
        EXPECT_NEAR(pixel.green(), 0.8 * canvas.green() + 0.2 * cyan.green(), 2) << point.x();
        EXPECT_NEAR(pixel.blue(), 0.8 * canvas.blue() + 0.2 * cyan.blue(), 2) << point.x();
    }
    scene.scope->snapshotEachLook(QStringLiteral("root-task-list-background"));

    // The bytes are saved without being decoded, so the failure shows up only when the host makes
    // an image of them; the earlier picture must then go rather than stay.
    runtime::runToCompletion(backgrounds.save("not an image", scope, 100));
    ASSERT_TRUE(runUntil([&] { return !scene.host->inputs().backgroundImage.has_value(); }));
    EXPECT_TRUE(runUntil([&] { return background->property("image").value<QImage>().isNull(); }));
}

// The account's screen state as the host's state: over the fake session, whose first sync fails
// as the case says, or whose user has no workspace.
TEST(RootTaskListHostTest, AnAccountThatIsNotReadyGivesTheLoadingOfflineOrErrorState) {
    using Reason = app_logic::InitialAccountSyncError::Reason;
    // No `failure` means that the first sync succeeds; the account then has no workspace, and the
    // host goes on showing loading.
    struct Case {
        const char* name;
        std::optional<Reason> failure;
        const char* state;
        // The snapshot's name; none takes none.
        const char* snapshot;
    };
    for (const Case& given :
         {Case{"offline", Reason::offline, "offline", "root-task-list-offline"},
          Case{"failed", Reason::syncFailed, "error", nullptr},
          Case{"no workspaces", std::nullopt, "loading", "root-task-list-loading"}}) {
        SCOPED_TRACE(given.name);
        app_composition::testing::AccountDataHarness account;
        *account.opener.syncFailure = given.failure;
        account.opener.store->setTaskList(local_db::LocalInitialTaskListState::noWorkspaces(
            {.id = domain::UserId{"u1"}, .personalWorkspaceId = {}, .workspaceIds = {}}));
        // runToCompletion passes on the error of a failed sync. The catch keeps it from ending the
        // test, because the state left behind is what matters here.
        try {
            runtime::runToCompletion(account.controller->connect("u1", true));
        } catch (...) {
            // A failed first sync ends the connection with its error.
        }
        runtime::runUntilIdle();
        app_composition::testing::TaskListStoreHarness harness(account.controller);
        const auto store = harness.makeStore();
        ui::testing::NoticeFixture noticeFixture;
        const auto notices = noticeFixture.makeStore();
        ui::AppNavigator navigator(today());
        // The shared pointer has no owner, so it does not delete the harness's clock; the harness
        // is declared before the host and so outlives it.
        const std::shared_ptr<runtime::Clock> clock(std::shared_ptr<void>(), &harness.clock);
        RootTaskListHost host({.stores = {.taskList = store.get(),
                                          .accountData = &harness.accountData,
                                          .navigator = &navigator,
                                          .notices = notices.get()},
                               .wallClock = clock,
                               .monotonicClock = clock,
                               .route = today(),
                               .onInviteMembers = {},
                               .publicAssetsBaseURL = std::nullopt,
                               .lifecycle = nullptr});
        EXPECT_EQ(host.stateName(), QString::fromLatin1(given.state));
        // The page's content is worked out from the host's own inputs, so the host's state and the
        // one the page shows are held to the same name.
        const auto shown =
            ui::TaskListPageLogic::pageContent(ui::TaskListTab::today(), false, host.inputs());
        ASSERT_TRUE(shown.state.has_value());
        EXPECT_EQ(domain::toRawValue(shown.state->variant), std::string_view(given.state));
        if (given.snapshot != nullptr) {
            // The window is local to this block and so is gone before the host it shows.
            auto scope = std::make_unique<ui::testing::DisplayScopeWindow>();
            showContent(*scope, host);
            EXPECT_EQ(ui::testing::shownCount(scope->window(),
                                              QStringLiteral("app-shell-task-list-tasks-state")),
                      1);
            scope->snapshotEachLook(QString::fromLatin1(given.snapshot));
        }
        // This is done by hand in each round, as the scene whose destructor does it elsewhere is
        // not used here.
        harness.clock.cancelSleepers();
    }
}

}  // namespace root_task_list_host_test
}  // namespace quorla::app
