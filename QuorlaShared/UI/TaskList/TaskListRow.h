// One task row of a page as the page's rules read it: the task and whether it is completed or
// pinned, kept at hand, and what the row shows, made only when a view asks for it. Main thread
// only: the copies share what was made without a lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Domain/Core/Identifiers.h"
#include "UI/TaskList/TaskListRowViewData.h"

namespace quorla::ui {

class TaskListRow {
public:
    using Builder = std::function<TaskListRowViewData()>;

    // A row whose view data is already made (tests, small pages).
    // Implicit, so pages of made rows read as before.
    TaskListRow(TaskListRowViewData data);
    // A row whose view data `build` makes on the first `data()`; the copies of this row share
    // what it made. `build` must answer a row of this task, completion and pin. With a
    // `revision`, the first `data()` after its value moves on makes the view data again (the
    // same task reads differently a minute later).
    TaskListRow(domain::TaskId taskID, bool completed, bool pinned, Builder build,
                std::shared_ptr<const std::uint64_t> revision = nullptr);

    domain::TaskId taskID;
    bool completed = false;
    bool pinned = false;

    [[nodiscard]] const std::string& id() const { return taskID.value; }
    [[nodiscard]] const TaskListRowViewData& data() const;
    // Whether `data()` was made already, at the current revision.
    [[nodiscard]] bool built() const;

    // Two rows made by builders are equal only as copies of one row, so a new rendering tells
    // every row changed without making any; otherwise their view data decides.
    bool operator==(const TaskListRow& other) const;

private:
    struct Made {
        Builder build;
        std::unique_ptr<TaskListRowViewData> data;
        bool lazy = false;
        std::shared_ptr<const std::uint64_t> revision;
        std::uint64_t builtAt = 0;
    };
    std::shared_ptr<Made> made_;
};

}  // namespace quorla::ui
