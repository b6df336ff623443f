// What a task search shows, as titles, for tests of the search's model.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/TaskList/SearchModel.h"

namespace quorla::app_composition::testing {

// The titles of a ready result, in order; none while loading or failed.
inline std::optional<std::vector<std::string>> readyTitles(const app_logic::SearchModel& search) {
    const auto* ready =
        std::get_if<app_logic::TaskSearchResultState::Ready>(&search.result().value);
    if (ready == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> titles;
    for (const auto& result : ready->results) {
        titles.push_back(result.title);
    }
    return titles;
}

}  // namespace quorla::app_composition::testing
