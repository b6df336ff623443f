// Task detail stores over one account of a real database, with the application's stores they
// read and recorders of what they hand to their host.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskDetail/PreferencesTaskDueTimeHistoryPersistence.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/SettableDisplayTimeZoneSource.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "Runtime/NotificationCenter.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition::testing {

// The display zone is "UTC"; new reminder identifiers are "reminder-1", "reminder-2", ...; row
// changes run at once and are counted; rows move for `rowDuration` on a fake clock of their own.
// Main thread only.
class TaskDetailStoreHarness {
public:
    TaskDetailStoreHarness(const std::vector<domain::List>& lists,
                           const std::vector<domain::Task>& tasks)
        : account(lists, tasks) {}
    TaskDetailStoreHarness(const TaskDetailStoreHarness&) = delete;
    TaskDetailStoreHarness& operator=(const TaskDetailStoreHarness&) = delete;
    // A row still away or settling holds its store, and the store this clock.
    ~TaskDetailStoreHarness() { motionClock->cancelSleepers(); }

    // A store of the task opened from the route's list and workspace.
    [[nodiscard]] std::shared_ptr<TaskDetailStore> makeStore(
        std::optional<std::string> listID = std::nullopt,
        std::optional<std::string> workspaceID = std::nullopt, std::string taskID = "t1") {
        const auto clock = account.clock();
        return TaskDetailStore::create({
            .accountData = &accountData,
            .dueTimeHistory = &history,
            .taskID = std::move(taskID),
            .listID = std::move(listID),
            .workspaceID = std::move(workspaceID),
            .displayTimeZone = &displayTimeZone,
            .guideAssets = guideAssets,
            .nowMilliseconds = [this] { return nowMilliseconds(); },
            .reminderID = [this] { return "reminder-" + std::to_string(++reminderIDs); },
            .clock = clock,
            .animateRowChanges =
                [this](const std::function<void()>& change) {
                    ++animations;
                    change();
                },
            .rowDepartureDuration = [this] { return rowDuration; },
            .motionClock = motionClock,
            .onNotice = [this](const TaskDetailNotice& notice) { notices.push_back(notice); },
            .analytics = analytics,
            .onReturn = [this](const app_logic::TaskListRoute& route) { routes.push_back(route); },
        });
    }

    // The keys of the notices raised so far.
    [[nodiscard]] std::vector<std::string> noticeKeys() const {
        std::vector<std::string> keys;
        for (const auto& notice : notices) {
            keys.push_back(notice.key);
        }
        return keys;
    }

    LocalAccountFixture account;
    AccountDataStore accountData{account.controller()};
    runtime::NotificationCenter notifications;
    DisplayTimeZoneStore displayTimeZone{std::make_shared<SettableDisplayTimeZoneSource>("UTC"),
                                         notifications};
    QTemporaryDir preferences;
    TaskDueTimeHistoryStore history{std::make_unique<PreferencesTaskDueTimeHistoryPersistence>(
        std::make_shared<shared_preferences::PreferencesFile>(
            preferences.filePath("Quorla.ini").toStdString()))};
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    // The guide pictures the stores are given.
    std::vector<app_logic::PublicOnboardingGuideAsset> guideAssets;
    std::shared_ptr<runtime::FakeClock> motionClock = std::make_shared<runtime::FakeClock>();
    // What `rowDepartureDuration` answers; none, as when the system reduces motion, unless set.
    std::optional<std::chrono::milliseconds> rowDuration;
    // What the stores' `nowMilliseconds` reads; the account's clock unless set.
    std::optional<double> nowOverride;
    std::vector<TaskDetailNotice> notices;
    std::vector<app_logic::TaskListRoute> routes;
    int animations = 0;
    int reminderIDs = 0;

private:
    [[nodiscard]] double nowMilliseconds() const {
        return nowOverride.value_or(account.clock()->nowMilliseconds());
    }
};

}  // namespace quorla::app_composition::testing
