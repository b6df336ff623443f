// What the task search screen sees of its model.
#pragma once

#include <string>

#include "AppLogic/TaskList/TaskSearch.h"

namespace quorla::app_logic {

// The screen types through `setQuery`, shows `result`, calls `start` when it appears, `stop` when
// it goes, `retry` from its error state and `showMore` when it nears the end of the results while
// `moreToShow`. Main thread only.
class SearchModel {
public:
    virtual ~SearchModel() = default;

    [[nodiscard]] virtual const std::string& query() const = 0;
    [[nodiscard]] virtual const TaskSearchResultState& result() const = 0;
    [[nodiscard]] virtual bool moreToShow() const = 0;
    virtual void setQuery(std::string query) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void retry() = 0;
    virtual void showMore() = 0;
};

}  // namespace quorla::app_logic
