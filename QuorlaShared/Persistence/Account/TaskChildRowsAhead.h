// The stored child rows of a sync transaction's tasks, read in one statement ahead of their
// task-by-task replaces.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"

namespace quorla::persistence {

// A task's stored subtask, reminder and assignee rows, in that order, as the values of their
// columns.
using StoredTaskChildRows = std::array<std::vector<std::vector<local_db::SQLiteValue>>, 3>;

// Rows held by task, each handed out once and dropped at any write that may change them: what is
// handed out is what the transaction stores at that moment.
class TaskChildRowsAhead {
public:
    // Holds `rows` as every stored row of the task (none when it has none), read after every
    // earlier write of the transaction.
    void hold(const std::string& workspaceId, const std::string& taskId, StoredTaskChildRows rows);

    // The task's held rows, then held no more; none when they are not held.
    [[nodiscard]] std::optional<StoredTaskChildRows> take(const std::string& workspaceId,
                                                          const std::string& taskId);

    // A write that may change the task's stored rows.
    void forget(const std::string& workspaceId, const std::string& taskId);
    // A write that may change any task's stored rows.
    void forgetAll() { held_.clear(); }

private:
    std::map<std::pair<std::string, std::string>, StoredTaskChildRows> held_;
};

}  // namespace quorla::persistence
