// One row of the list-manager screen.
#pragma once

#include <string>

#include "AppLogic/ListManager/ListManagerFlow.h"
#include "Domain/Core/Identifiers.h"

namespace quorla::app_logic {

// A list as the screen shows it, identified by `id`; `isSelected` marks the list selected for the
// workspace's task list.
struct ListManagerRow {
    domain::ListId id;
    std::string name;
    bool isSelected = false;

    // The flow's view of the row.
    [[nodiscard]] ListManagerFlowList flowList() const { return {.id = id, .name = name}; }

    bool operator==(const ListManagerRow&) const = default;
};

}  // namespace quorla::app_logic
