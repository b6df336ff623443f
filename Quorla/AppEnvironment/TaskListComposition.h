// The application's one task list store and the stores it reads beside the account data: the
// due-time history, the Today composer's list choices, the display time zone and the row motion;
// and the release of the freed heap and the database's cached pages and statements once the list
// settles.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace quorla::app_composition {
class AccountDataStore;
class DisplayTimeZoneSource;
class DisplayTimeZoneStore;
class ReduceMotionSource;
class TaskDueTimeHistoryStore;
class SystemTimeZoneWatcher;
class TaskListComposerListSelectionStore;
class TaskListMotion;
class TaskListSettledMemoryRelease;
class TaskListStore;
}  // namespace quorla::app_composition

namespace quorla::runtime {
class Clock;
}

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

// Main thread only. Everything it is given outlives it. The store follows the account data store
// from its construction on: a ready account shows its selected workspace.
class TaskListComposition {
public:
    struct Inputs {
        app_composition::AccountDataStore* accountData = nullptr;
        std::shared_ptr<shared_preferences::PreferencesFile> preferences;
        // Wall time for the store's "now"; a clock that never steps for the row motion.
        std::shared_ptr<runtime::Clock> wallClock;
        std::shared_ptr<runtime::Clock> waitClock;
        std::shared_ptr<const app_composition::ReduceMotionSource> reduceMotion;
        // None: the system's zone, followed through its files on the default notification centre.
        std::shared_ptr<const app_composition::DisplayTimeZoneSource> timeZoneSource;
        // The store's locale until the host sets the view's.
        std::string locale;
        // The completed-task setting and the row's hidden items (comments hidden: no counts are
        // read) follow these; none: the defaults, never changing.
        ui::DisplaySettingsStore* displaySettings = nullptr;
    };

    explicit TaskListComposition(Inputs inputs);
    ~TaskListComposition();
    TaskListComposition(const TaskListComposition&) = delete;
    TaskListComposition& operator=(const TaskListComposition&) = delete;

    [[nodiscard]] app_composition::TaskListStore& store() const { return *store_; }
    [[nodiscard]] app_composition::TaskDueTimeHistoryStore& dueTimeHistory() const {
        return *dueTimeHistory_;
    }
    [[nodiscard]] app_composition::DisplayTimeZoneStore& displayTimeZone() const {
        return *displayTimeZone_;
    }

private:
    Inputs inputs_;
    std::unique_ptr<app_composition::TaskDueTimeHistoryStore> dueTimeHistory_;
    std::unique_ptr<app_composition::TaskListComposerListSelectionStore> composerLists_;
    std::unique_ptr<app_composition::SystemTimeZoneWatcher> zoneWatcher_;
    std::unique_ptr<app_composition::DisplayTimeZoneStore> displayTimeZone_;
    std::unique_ptr<app_composition::TaskListMotion> motion_;
    std::unique_ptr<app_composition::TaskListStore> store_;
    std::unique_ptr<app_composition::TaskListSettledMemoryRelease> settledRelease_;
};

}  // namespace quorla::app
