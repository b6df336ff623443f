// Runs the task search machine's effects against a live search source, as the search store will:
// each effect ends the current observation, and an observation's states come back as `received`
// events tagged with its generation. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/TaskList/TaskSearch.h"

namespace quorla::app_logic::testing {

class TaskSearchRunner {
public:
    // Starts a live search for a query, as AccountDataController::observeTaskSearch does.
    using Source = std::function<std::shared_ptr<AccountTaskQuerySubscription>(
        const std::string& query, AccountTaskQuerySubscription::StateHandler onStateChange)>;

    explicit TaskSearchRunner(Source source);
    // Ends the current observation.
    ~TaskSearchRunner();
    TaskSearchRunner(const TaskSearchRunner&) = delete;
    TaskSearchRunner& operator=(const TaskSearchRunner&) = delete;

    void send(const TaskSearchEvent& event);

    [[nodiscard]] const TaskSearchState& state() const { return state_; }
    // The titles of a ready result, in order; none while loading or failed.
    [[nodiscard]] std::optional<std::vector<std::string>> readyTitles() const;
    // How many observations the runner started.
    [[nodiscard]] std::size_t observations() const { return observations_; }

private:
    void run(const TaskSearchEffect& effect);

    Source source_;
    TaskSearchState state_;
    std::shared_ptr<AccountTaskQuerySubscription> subscription_;
    std::size_t observations_ = 0;
};

}  // namespace quorla::app_logic::testing
