// A list page as the task list store holds it.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "Domain/Task/Task.h"

namespace quorla::app_composition {

// Loading, ready or error, as a task query reports, with the ready rows shared: the selected
// list's shown rows and the screen's rows hold the same values, so a long list is held once.
struct TaskListPageState {
    using SharedTasks = std::vector<std::shared_ptr<const domain::Task>>;
    struct Ready {
        SharedTasks tasks;

        // By value: two pages of equal tasks are equal whether or not they share them.
        bool operator==(const Ready& other) const;
    };
    using Loading = app_logic::AccountTaskQueryState::Loading;
    using Error = app_logic::AccountTaskQueryState::Error;

    std::variant<Ready, Loading, Error> value;

    bool operator==(const TaskListPageState&) const = default;
};

// Ready rows made from tasks read, each its own shared value.
[[nodiscard]] TaskListPageState readyTaskListPage(std::vector<domain::Task> tasks);

// Each row of `rows` that reads as the row of `before` with its identifier takes that row's value,
// so whoever holds that value keeps it.
void keepUnchangedRows(TaskListPageState::SharedTasks& rows,
                       const TaskListPageState::SharedTasks& before);

}  // namespace quorla::app_composition
