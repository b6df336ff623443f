// The task rows of the last rendering, kept for the next one: a task shown as it was, under the
// same surroundings, keeps its row, so the page's model tells only the rows that changed and a
// long list pays for one changed task, not for all of them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Domain/Task/Task.h"
#include "Domain/Workspace/Membership.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/TaskList/TaskListRow.h"

namespace quorla::app {

class RootTaskListRowCache {
public:
    // Everything beside its task and the minute a row's view data reads: a new minute moves the
    // rows' revision on instead, and a kept row reads its view data again.
    struct Surroundings {
        std::vector<domain::Membership> memberships;
        std::optional<domain::UserId> currentUserID;
        std::string deviceTimeZone;
        l10n::AppLocale locale = l10n::fallback;
        bool completionBusy = false;

        bool operator==(const Surroundings&) const = default;
    };
    // Makes the row of the task it is given.
    using Make = std::function<ui::TaskListRow(std::shared_ptr<const domain::Task>)>;

    // Starts a rendering; under other surroundings than the last one's, no row is kept.
    void begin(Surroundings surroundings);
    // Whether a rendering under `surroundings` would keep the rows.
    [[nodiscard]] bool keeps(const Surroundings& surroundings) const {
        return surroundings_ == surroundings;
    }
    // The row the last renderings made for `task` shown with `context` and `commentCount`, when
    // they are as they were then; otherwise the one `make` gives, kept from now on.
    [[nodiscard]] ui::TaskListRow row(const domain::Task& task,
                                      const std::optional<std::string>& context,
                                      std::optional<std::int64_t> commentCount, const Make& make);
    // The same for a task whose value the store shares: that value is kept, not a copy, and a
    // row made from the same value is kept without comparing the tasks.
    [[nodiscard]] ui::TaskListRow row(const std::shared_ptr<const domain::Task>& task,
                                      const std::optional<std::string>& context,
                                      std::optional<std::int64_t> commentCount, const Make& make);
    // Lets go every row of a task that no longer shows.
    void drop(const domain::TaskId& taskID) { rows_.erase(taskID.value); }
    // Ends a rendering: the rows it did not ask for are let go.
    void end();

private:
    // `shared` holds `task` when given.
    [[nodiscard]] ui::TaskListRow rowOf(const domain::Task& task,
                                        const std::shared_ptr<const domain::Task>* shared,
                                        const std::optional<std::string>& context,
                                        std::optional<std::int64_t> commentCount, const Make& make);

    struct Kept {
        std::optional<std::string> context;
        std::shared_ptr<const domain::Task> task;
        std::optional<std::int64_t> commentCount;
        ui::TaskListRow row;
        std::uint64_t rendering = 0;
    };
    // Looked up by the task's identifier without a copy of it.
    struct IdentifierHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view identifier) const {
            return std::hash<std::string_view>{}(identifier);
        }
    };

    std::optional<Surroundings> surroundings_;
    // Each task's rows, one per context it shows with (a task in a list and in Today has two).
    std::unordered_map<std::string, std::vector<Kept>, IdentifierHash, std::equal_to<>> rows_;
    std::uint64_t rendering_ = 0;
};

}  // namespace quorla::app
