// The task list screen's own presentation state, made with the screen and kept while it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QRectF>
#include <QUuid>

#include "Domain/Core/Identifiers.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/TaskList/TaskListScreenValues.h"
#include "UI/TaskList/TaskListTab.h"
#include "UI/ViewState/FreshViewStateUUID.h"

namespace quorla::ui {

// In the screen's order, with the initial values; the anchors belong to the screen's model.
struct TaskListScreenViewState {
    // A deletion awaiting confirmation.
    std::optional<std::string> deletingTaskID;
    std::optional<std::string> menuTaskID;
    std::optional<TaskListTab> menuTab;
    std::vector<TaskListMenuAction> accessibleMenu;
    std::string accessibleMenuTitle;
    bool menuPresented = false;
    // A submenu to present once the current dialog has closed.
    std::optional<TaskListMenuAction> nextMenu;
    // The shown tab, set locally before the host confirms it.
    std::optional<TaskListTab> pagerTab;
    // Renewed at every tab selection; the columns scroll to the shown tab when it changes.
    QUuid columnScrollRequest = freshViewStateUUID();
    std::optional<domain::TaskId> scrolledTaskID;
    bool keyboardVisible = false;
    double bottomBarHeight = 0;
    bool advertisementVisible = false;
    double listTopFade = 0;
    std::int64_t selectedColumnRegionIndex = 0;
    std::unordered_map<TaskListTab, std::int64_t> columnAppearanceCounts;
    std::optional<TaskListTab> leadingColumnTab;
    QPointer<UIPresentationAnchor> settingsBalloonAnchor;
    QPointer<UIPresentationAnchor> listBalloonAnchor;
    QRectF settingsBalloonFrame;
    QRectF listBalloonFrame;
};

}  // namespace quorla::ui
