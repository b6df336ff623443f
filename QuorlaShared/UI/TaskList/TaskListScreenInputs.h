// Everything the task list's host hands the screen on each change, in the screen's order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QQmlComponent>

#include "AppLogic/Navigation/Route.h"
#include "AppLogic/TaskList/TaskRowDisplayLogic.h"
#include "Domain/Core/Identifiers.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "UI/Components/AppStateVariant.h"
#include "UI/TaskList/TaskListAnnouncementBalloonData.h"
#include "UI/TaskList/TaskListBatchSelectionData.h"
#include "UI/TaskList/TaskListComposerInputs.h"
#include "UI/TaskList/TaskListComposerValues.h"
#include "UI/TaskList/TaskListReopenAllAction.h"
#include "UI/TaskList/TaskListRowViewData.h"
#include "UI/TaskList/TaskListScreenValues.h"
#include "UI/TaskList/TaskListTab.h"

namespace quorla::ui {

// The composer's text, owned by the host, and how the screen writes it.
struct TaskListTextBinding {
    std::string value;
    std::function<void(const std::string&)> write;
};

// Optional inputs stay optional; a binding is its value and its write. Views the host supplies
// (`advertisement`, the two banners) are components the screen may make; the banners and `tasks`
// are accepted and never drawn.
struct TaskListScreenInputs {
    std::optional<TaskListReopenAllAction> reopenAll;
    std::optional<TaskListBatchSelectionData> batchSelection;
    std::function<void()> onAIExtraction;
    std::vector<TaskListChoice> workspaces;
    std::vector<TaskListChoice> lists;
    std::vector<TaskListRowViewData> tasks;
    firestore::TaskRowDisplayConfig taskRowDisplaySettings =
        app_logic::TaskRowDisplayLogic::defaultSettings();
    std::unordered_map<domain::ListId, TaskListPageData> listPages;
    std::vector<TaskListSectionData> sections;
    // What alone changed in `listPages` since the last inputs, when the host knows it.
    std::optional<TaskListRowChange> rowChange;
    // Moves on when the same rows read differently (a new minute): each shown row of every page
    // reads its view data again.
    std::uint64_t rowRevision = 0;
    bool todaySelected = false;
    std::optional<std::int64_t> todayCount;
    std::optional<AppStateVariant> todayState;
    bool reordering = false;
    std::optional<domain::TaskId> scrollToTaskID;
    std::optional<TaskListTab> scrollToTaskColumn;
    std::unordered_map<TaskListTab, domain::TaskId> firstVisibleTaskIDs;
    std::function<void(const TaskListTab&, const domain::TaskId&)> onFirstVisibleTaskChange;
    std::optional<AppStateVariant> state;
    bool creating = false;
    // Whether the composer's AI button can start an extraction now.
    bool aiExtractionAvailable = false;
    std::optional<std::string> composerError;
    std::vector<TaskListComposerSuggestion> suggestions;
    TaskListComposerMetadata composerMetadata;
    std::optional<TaskListComposerFocusBinding> composerFocused;
    bool composerPreservesFocusWhileUnavailable = false;
    QPointer<QQmlComponent> advertisement;
    std::function<void(bool usesColumns)> onColumnLayoutChange;
    std::function<void(const TaskListTab&, bool visible)> onColumnVisibilityChange;
    std::optional<std::function<void(const TaskListTab&, const std::string& taskID)>>
        onColumnToggleCompletion;
    std::optional<std::function<void(const TaskListTab&)>> onColumnRetry;
    std::optional<QImage> backgroundImage;
    bool hasUnreadAnnouncements = false;
    std::optional<TaskListAnnouncementBalloonData> announcementBalloon;
    QPointer<QQmlComponent> accountRegistrationBanner;
    QPointer<QQmlComponent> reviewBanner;
    TaskListTextBinding composerText;
    std::function<void(const std::string& workspaceID)> onSelectWorkspace;
    std::function<void(const std::string& listID)> onSelectList;
    std::function<void()> onSelectToday;
    std::function<void(const app_logic::Route&)> onNavigate;
    std::function<void()> onSubmit;
    std::function<void(const std::string& taskID)> onOpenTask;
    std::function<void(const std::string& taskID)> onToggleCompletion;
    std::function<void(const std::vector<std::string>& taskIDs, const std::string& taskID)>
        onReorder;
    std::function<void(const std::string& taskID)> onDelete;
    std::function<void()> onRetry;
    std::function<std::vector<TaskListMenuAction>(const std::string& taskID)> menu;
};

}  // namespace quorla::ui
