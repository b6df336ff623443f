#include "Persistence/Rows/TaskChildRowsRead.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

using local_db::LocalTaskChildRows;
using local_db::TaskProjectionRecord;

// The statement sizes: powers of two up to the most ids a statement binds, so that a handful of
// statement texts, each prepared once per connection, serves lists of any length.
constexpr std::size_t kStatementSizes = std::bit_width(kMostTaskIdsPerChildStatement);

std::size_t statementSizeIndex(std::size_t idCount) {
    return static_cast<std::size_t>(std::bit_width(std::bit_ceil(idCount)) - 1);
}

// One kind of child rows: its table and the order of its per-task read.
struct ChildKind {
    std::string_view table;
    std::string_view order;
};

constexpr ChildKind kSubtasks{"subtasks", "order_key ASC, id ASC"};
constexpr ChildKind kReminders{"task_reminders", "id ASC"};
constexpr ChildKind kAssignees{"task_assignees", "user_id ASC"};

using StatementTexts = std::array<std::string, kStatementSizes>;

StatementTexts statementTexts(const ChildKind& kind) {
    StatementTexts texts;
    for (std::size_t index = 0; index < kStatementSizes; ++index) {
        std::string& sql = texts[index];
        sql.append("SELECT * FROM ").append(kind.table);
        sql.append(" WHERE workspace_id = ? AND task_id IN (?");
        for (std::size_t id = 1; id < (std::size_t{1} << index); ++id) {
            sql.append(", ?");
        }
        sql.append(") ORDER BY task_id ASC, ").append(kind.order);
    }
    return texts;
}

// The tasks of one statement: positions into the task rows, ordered by id bytes, all of one
// workspace.
struct TaskBatch {
    using Position = std::vector<std::size_t>::const_iterator;

    const std::vector<TaskProjectionRecord>& tasks;
    Position begin;
    Position end;

    // The positions of the tasks whose id is exactly `taskId`, looked for from `from` on: the
    // statement gives its rows ordered by task id (SQLite's binary order, the bytes' order, as the
    // batch's), so each row's tasks lie at or after the previous row's, a step or two on.
    std::pair<Position, Position> positionsFrom(Position from, const std::string& taskId) const {
        auto first = from;
        while (first != end && idOf(*first) < taskId) {
            ++first;
        }
        auto last = first;
        while (last != end && idOf(*last) == taskId) {
            ++last;
        }
        return {first, last};
    }

private:
    const std::string& idOf(std::size_t position) const { return tasks[position].id.value; }
};

// Runs the kind's statement over the batch's ids and hands each row that reads to its tasks.
template <class Decode, class Record>
void readChildKind(SqlConnection& reader, const StatementTexts& texts, const SqlTableKey& table,
                   const std::vector<local_db::SQLiteValue>& arguments, const TaskBatch& batch,
                   std::vector<LocalTaskChildRows>& children,
                   std::vector<Record> LocalTaskChildRows::*field, SqlUnreadableRows& unreadable,
                   const Decode& decode) {
    const std::string& sql = texts[statementSizeIndex(arguments.size() - 1)];
    TaskBatch::Position from = batch.begin;
    reader.forEachStatementRow(sql, arguments, [&](const SqlStatementRow& row) {
        auto record = readableRow(row, table, unreadable, decode);
        if (!record) {
            return;
        }
        const auto [first, last] = batch.positionsFrom(from, record->taskId.value);
        from = first;
        for (auto position = first; position != last; ++position) {
            auto& rows = children[*position].*field;
            if (position + 1 == last) {
                rows.push_back(std::move(*record));
            } else {
                rows.push_back(*record);
            }
        }
    });
}

}  // namespace

std::vector<LocalTaskChildRows> readTaskChildRows(SqlConnection& reader,
                                                  const std::vector<TaskProjectionRecord>& tasks,
                                                  SqlUnreadableRows& unreadable) {
    static const StatementTexts subtaskTexts = statementTexts(kSubtasks);
    static const StatementTexts reminderTexts = statementTexts(kReminders);
    static const StatementTexts assigneeTexts = statementTexts(kAssignees);

    std::vector<LocalTaskChildRows> children(tasks.size());
    std::vector<std::size_t> order(tasks.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::sort(order, [&tasks](std::size_t left, std::size_t right) {
        const auto key = [&tasks](std::size_t position) {
            return std::tie(tasks[position].workspaceId.value, tasks[position].id.value);
        };
        return key(left) < key(right);
    });
    for (auto begin = order.cbegin(); begin != order.cend();) {
        const std::string& workspaceId = tasks[*begin].workspaceId.value;
        auto end = begin;
        while (end != order.cend() && tasks[*end].workspaceId.value == workspaceId &&
               end - begin < static_cast<std::ptrdiff_t>(kMostTaskIdsPerChildStatement)) {
            ++end;
        }
        const TaskBatch batch{.tasks = tasks, .begin = begin, .end = end};
        std::vector<local_db::SQLiteValue> arguments{boundText(workspaceId)};
        for (auto position = begin; position != end; ++position) {
            arguments.push_back(boundText(tasks[*position].id.value));
        }
        // Padded to the statement's size with the last id again, which matches no other row.
        const std::size_t size = std::bit_ceil(arguments.size() - 1);
        arguments.resize(size + 1, arguments.back());
        readChildKind(reader, subtaskTexts, kSubtasksTable, arguments, batch, children,
                      &LocalTaskChildRows::subtasks, unreadable, decodeSubtaskRow);
        readChildKind(reader, reminderTexts, kTaskRemindersTable, arguments, batch, children,
                      &LocalTaskChildRows::reminders, unreadable, decodeTaskReminderRow);
        readChildKind(reader, assigneeTexts, kTaskAssigneesTable, arguments, batch, children,
                      &LocalTaskChildRows::assignees, unreadable, decodeTaskAssigneeRow);
        begin = end;
    }
    return children;
}

}  // namespace quorla::persistence
