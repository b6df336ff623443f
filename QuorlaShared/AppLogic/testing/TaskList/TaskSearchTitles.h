// What a task search shows, as titles, for tests of the search.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/TaskList/TaskSearch.h"

namespace quorla::app_logic::testing {

// The titles of a ready result, in order; none while loading or failed.
inline std::optional<std::vector<std::string>> readyTitles(const TaskSearchResultState& result) {
    const auto* ready = std::get_if<TaskSearchResultState::Ready>(&result.value);
    if (ready == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> titles;
    for (const auto& row : ready->results) {
        titles.push_back(row.title);
    }
    return titles;
}

}  // namespace quorla::app_logic::testing
