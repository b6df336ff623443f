// What one desktop widget shows: the outcome of reading its source, the names it resolved to and
// the open tasks in display order; and the widget's configuration reduced to identifiers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Task/Task.h"

namespace quorla::app_logic {

// No `workspaceID` means the user's personal workspace; no `listID` the built-in Today source.
struct WidgetTaskSelection {
    std::optional<std::string> workspaceID;
    std::optional<std::string> listID;
    bool assignedToMeOnly = false;

    bool operator==(const WidgetTaskSelection&) const = default;
};

// `ready`: the source was found (its tasks may be none). `appRequired`: no database read or no
// workspace to choose; the user has to open the application. `workspaceLeft`: the chosen workspace
// is no longer the user's. `listDeleted`: the chosen list is gone. Never stored or sent.
enum class WidgetTaskState { ready, appRequired, workspaceLeft, listDeleted };

struct WidgetTaskSnapshot {
    WidgetTaskState state = WidgetTaskState::appRequired;
    std::optional<std::string> userID;
    std::optional<std::string> workspaceID;
    std::optional<std::string> workspaceName;
    std::optional<std::string> listID;
    std::optional<std::string> listName;
    std::vector<domain::Task> tasks;

    [[nodiscard]] std::size_t totalCount() const { return tasks.size(); }

    bool operator==(const WidgetTaskSnapshot&) const = default;
};

}  // namespace quorla::app_logic
