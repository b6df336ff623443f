/*
 * Assembles the task list store with the stores and sources it reads, and owns them together.
 * Construction follows their dependencies: first the due-time history, the composer's list choices
 * and the motion, then the time zone source and its store, then the task list store over all of
 * these, and last the motion's binding and the settled release, which need the finished store.
 * Display settings reach the store as pairs of a read and a subscribe function. Members are
 * destroyed in reverse order of declaration, so the task list store goes before the members it
 * points to.
 */
#include "Quorla/AppEnvironment/TaskListComposition.h"

#include <algorithm>
#include <utility>

#include <QUuid>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/Settings/SystemDisplayTimeZoneSource.h"
#include "AppComposition/Settings/SystemTimeZoneWatcher.h"
#include "AppComposition/TaskDetail/PreferencesTaskDueTimeHistoryPersistence.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/PreferencesComposerListSelectionPersistence.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/TaskList/TaskListComposerListSelectionStore.h"
#include "AppComposition/TaskList/TaskListMotion.h"
#include "AppComposition/TaskList/TaskListSettledMemoryRelease.h"
#include "Persistence/Access/SqlConnectionPool.h"
#include "Runtime/Clock.h"
#include "Runtime/FreedMemory.h"
#include "Runtime/NotificationCenter.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"

namespace quorla::app {
namespace {

using app_composition::TaskListStore;

runtime::TrackedValue<domain::CompletedTaskVisibility> completedTaskVisibility(
    ui::DisplaySettingsStore* settings) {
    if (settings == nullptr) {
        // Without settings the value is constant, so subscribe may drop its callback: there is no
        // change to report.
        return {.read = [] { return domain::CompletedTaskVisibility::day1; },
                .subscribe = [](const QObject*, const std::function<void()>&) {}};
    }
    // Both closures capture the raw pointer, so the settings store must outlive whoever holds the
    // returned value.
    return {.read = [settings] { return settings->completedTaskVisibility(); },
            .subscribe =
                [settings](const QObject* context, std::function<void()> onChange) {
                    runtime::observeNextChange(
                        settings, &ui::DisplaySettingsStore::completedTaskVisibilityChanged,
                        context, std::move(onChange));
                }};
}

// Counts are read unless the rows hide them.
runtime::TrackedValue<bool> commentCountsEnabled(ui::DisplaySettingsStore* settings) {
    if (settings == nullptr) {
        return {.read = [] { return true; },
                .subscribe = [](const QObject*, const std::function<void()>&) {}};
    }
    return {.read =
                [settings] {
                    const auto& hidden = settings->taskRowDisplaySettings().hiddenItems();
                    // True when the search runs off the end: an empty hidden list gives true, a
                    // list that holds `comments` gives false.
                    return std::ranges::find(hidden, firestore::TaskRowDisplayItem::comments) ==
                           hidden.end();
                },
            .subscribe =
                [settings](const QObject* context, std::function<void()> onChange) {
                    // This signal covers the row settings as a whole, not the comments item alone,
                    // so read() may give the same value as before when onChange runs.
                    runtime::observeNextChange(
                        settings, &ui::DisplaySettingsStore::taskRowDisplaySettingsChanged, context,
                        std::move(onChange));
                }};
}

}  // namespace

// Members are initialised in the header's order, `inputs_` first. The others therefore read
// `inputs_` and not the parameter, which has been moved from by then. `waitClock` and
// `accountData` are dereferenced during construction and must not be null.
TaskListComposition::TaskListComposition(Inputs inputs)
    : inputs_(std::move(inputs)),
      dueTimeHistory_(std::make_unique<app_composition::TaskDueTimeHistoryStore>(
          std::make_unique<app_composition::PreferencesTaskDueTimeHistoryPersistence>(
              inputs_.preferences))),
      composerLists_(std::make_unique<app_composition::TaskListComposerListSelectionStore>(
          std::make_unique<app_composition::PreferencesComposerListSelectionPersistence>(
              inputs_.preferences))),
      motion_(std::make_unique<app_composition::TaskListMotion>(inputs_.reduceMotion,
                                                                *inputs_.waitClock)) {
    runtime::NotificationCenter& notifications = runtime::NotificationCenter::defaultCenter();
    std::shared_ptr<const app_composition::DisplayTimeZoneSource> zone = inputs_.timeZoneSource;
    // A source given by the caller is used as it is and gets no watcher; `zoneWatcher_` then stays
    // null.
    if (!zone) {
        app_composition::SystemDisplayTimeZoneSource system;
        // The watcher is made from `system` first because the next statement moves it into the
        // shared source.
        zoneWatcher_ =
            std::make_unique<app_composition::SystemTimeZoneWatcher>(system, notifications);
        zone = std::make_shared<app_composition::SystemDisplayTimeZoneSource>(std::move(system));
    }
    // The same `zone` goes to this store and to the task list store below, so both work from one
    // source.
    displayTimeZone_ = std::make_unique<app_composition::DisplayTimeZoneStore>(zone, notifications);
    // The raw pointers handed over here are to members declared before `store_`, which therefore
    // outlive it. Keep that order in the header when adding a member the store reads. The closure
    // for "now" holds its own share of the wall clock.
    store_ = std::make_unique<TaskListStore>(TaskListStore::Arguments{
        .accountData = inputs_.accountData,
        .dueTimeHistory = dueTimeHistory_.get(),
        .composerListSelection = composerLists_.get(),
        .locale = inputs_.locale,
        .timeZoneSource = zone,
        .notificationCenter = notifications,
        .displayTimeZone = displayTimeZone_.get(),
        .nowMilliseconds = [clock = inputs_.wallClock] { return clock->nowMilliseconds(); },
        // The system's text form, upper case as it is made.
        .taskID =
            [] {
                // Qt writes the hex digits in lower case, hence toUpper(). Without braces the text
                // has 36 characters: 32 digits and four hyphens.
                return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
            },
        // Reports reach the launch's analytics store through the relay: this store can be made
        // before it.
        .analytics = app_composition::ProductAnalyticsRelay::shared(),
        .completionPause = motion_->completionPause(),
        .animateRowChanges = motion_->animateRowChanges(),
        .rowDepartureDuration = motion_->rowDepartureDuration(),
        .observeListTasks = nullptr,
        .observeListFirstRows = nullptr,
        .completedTaskVisibility = completedTaskVisibility(inputs_.displaySettings),
        .commentCountsEnabled = commentCountsEnabled(inputs_.displaySettings),
        .observeTaskCommentCounts = nullptr,
        .clock = *inputs_.waitClock,
    });
    // The store takes its pause, animation and duration from the motion when it is made, while the
    // motion needs the store itself. Binding closes that circle once both exist.
    motion_->bind(store_.get());
    // Takes references to the account data, the store and the clock. It is the last member
    // declared, so it is destroyed first, while all three are still there.
    settledRelease_ = std::make_unique<app_composition::TaskListSettledMemoryRelease>(
        *inputs_.accountData, *store_, *inputs_.waitClock, [] {
            // The start's reads leave the account's connections caching megabytes of pages and
            // statements.
            runtime::releaseFreedMemory(persistence::SqlConnectionPool::releaseCachedMemoryOfAll);
        });
}

TaskListComposition::~TaskListComposition() {
    // The destructor's body runs before any member is destroyed. `store_` goes before `motion_`,
    // so without this the motion would stay bound to a store that no longer exists.
    motion_->bind(nullptr);
}

}  // namespace quorla::app
