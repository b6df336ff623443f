/*
 * Rebuilds domain values from the driver's rows in two steps: the driver reads rows, then a
 * converter accepts or refuses each one. Refusals go back to the driver as reports, and the reader
 * carries on without the value, while exceptions from driver reads pass through to the caller.
 * Single values go through `readableOrReported`; tasks go through `tasksOfRows`, which takes its
 * reporting as a callback. The larger readers build on the smaller ones, and no state is kept here
 * between calls.
 */
#include "LocalDBModel/SyncStore/Reads/StoredProjectionReads.h"

#include <exception>
#include <expected>
#include <string>
#include <utility>

#include "Domain/Task/CommentLogic.h"
#include "LocalDBModel/Projection/ProjectionVersion.h"
#include "LocalDBModel/Projection/TaskProjectionConverter.h"
#include "LocalDBModel/Projection/WorkspaceProjectionConverter.h"
#include "LocalDBModel/Rows/LocalUnreadableRow.h"

namespace quorla::local_db::StoredProjectionReads {
namespace {

// The converted value, or none after reporting the row under `table` and the key `keyOf` gives,
// made only then: most rows convert.
template <class T, class Error, class Key, class Describe>
std::optional<T> readableOrReported(LocalInitialSyncDriver& driver, std::expected<T, Error> value,
                                    const char* table, const Key& keyOf, const Describe& describe) {
    if (value) {
        return std::move(*value);
    }
    driver.reportUnreadableRow({.table = table, .key = keyOf(), .reason = describe(value.error())});
    return std::nullopt;
}

// Serves the check of a whole comment collection, which fails with a domain error; refused rows
// are described by `conversionReason` instead.
std::string domainReason(const domain::DomainError& error) {
    return error.code;
}

// The workspace rebuilt from its row and membership rows; none after reporting a refused one.
std::optional<domain::Workspace> workspaceOfRow(LocalInitialSyncDriver& driver,
                                                const domain::WorkspaceId& workspaceId,
                                                const WorkspaceProjectionRecord& row) {
    return readableOrReported(
        driver,
        ProjectionConverter::fromWorkspaceProjection(row, driver.readMemberships(workspaceId)),
        "workspaces",
        [&] {
            return unreadableRowKey({{"id", workspaceId.value}});
        },
        conversionReason);
}

// The rows' tasks, a refused one reported through the driver.
std::vector<domain::Task> tasksOfRowsReporting(LocalInitialSyncDriver& driver,
                                               const std::vector<TaskProjectionRecord>& rows,
                                               const std::vector<LocalTaskChildRows>& children) {
    // The key carries the workspace id as well as the task id, so the report names the row by
    // both.
    return tasksOfRows(
        rows, children, [&driver](const TaskProjectionRecord& row, std::string reason) {
            driver.reportUnreadableRow(
                {.table = "tasks",
                 .key = unreadableRowKey(
                     {{"workspace_id", row.workspaceId.value}, {"id", row.id.value}}),
                 .reason = std::move(reason)});
        });
}

}  // namespace

// `children` must hold the child rows of `rows` in the same order. The result can be shorter than
// the input: of three rows with the second refused, the third becomes the task at index 1, so
// indexes into `rows` do not carry over.
std::vector<domain::Task> tasksOfRows(
    const std::vector<TaskProjectionRecord>& rows, const std::vector<LocalTaskChildRows>& children,
    const std::function<void(const TaskProjectionRecord&, std::string reason)>& refused) {
    std::vector<domain::Task> tasks;
    tasks.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const TaskProjectionRecord& row = rows[index];
        // `at` throws if there are fewer child entries than rows, rather than reading past the
        // end.
        const LocalTaskChildRows& child = children.at(index);
        // Taken straight from the conversion's result: an optional between would move the large
        // task once more.
        auto task = ProjectionConverter::fromTaskProjection(row, child.subtasks, child.reminders,
                                                            child.assignees);
        if (task) {
            tasks.push_back(std::move(*task));
        } else {
            refused(row, conversionReason(task.error()));
        }
    }
    return tasks;
}

std::vector<domain::List> listsFromRows(LocalInitialSyncDriver& driver,
                                        const std::vector<ListProjectionRecord>& rows) {
    std::vector<domain::List> lists;
    lists.reserve(rows.size());
    for (const ListProjectionRecord& row : rows) {
        auto list = readableOrReported(
            driver, ProjectionConverter::fromListProjection(row), "lists",
            [&] {
                return unreadableRowKey(
                    {{"workspace_id", row.workspaceId.value}, {"id", row.id.value}});
            },
            conversionReason);
        if (list) {
            lists.push_back(std::move(*list));
        }
    }
    return lists;
}

std::vector<domain::Task> tasksFromRows(LocalInitialSyncDriver& driver,
                                        const std::vector<TaskProjectionRecord>& rows) {
    // The caller read `rows` earlier, so nothing here ties them to the same database state as the
    // child rows; `tasksReadTogether` does that.
    return tasksOfRowsReporting(driver, rows, driver.readTaskChildRows(rows));
}

std::vector<domain::Task> tasksReadTogether(
    LocalInitialSyncDriver& driver,
    const std::function<std::vector<TaskProjectionRecord>()>& readRows) {
    // Declared outside the closure so that only the two reads run within the snapshot; converting
    // and reporting follow after it.
    std::vector<TaskProjectionRecord> rows;
    std::vector<LocalTaskChildRows> children;
    driver.readInOneSnapshot([&] {
        rows = readRows();
        children = driver.readTaskChildRows(rows);
    });
    return tasksOfRowsReporting(driver, rows, children);
}

domain::TaskComments taskComments(LocalInitialSyncDriver& driver,
                                  const domain::WorkspaceId& workspaceId,
                                  const domain::TaskId& taskId) {
    // The ids are set up front, so a task without comments still gets a value that names its task
    // and workspace.
    domain::TaskComments stored{.comments = {}, .taskId = taskId, .workspaceId = workspaceId};
    for (const CommentProjectionRecord& row : driver.readComments(workspaceId, taskId.value)) {
        auto comment = readableOrReported(
            driver, ProjectionConverter::fromCommentProjection(row), "comments",
            [&] {
                return unreadableRowKey({{"workspace_id", row.workspaceId.value},
                                         {"task_id", row.taskId.value},
                                         {"id", row.id.value}});
            },
            conversionReason);
        if (comment) {
            stored.comments.push_back(std::move(*comment));
        }
    }
    // A second check, on the comments that converted: if one of three rows is refused, the other
    // two are checked together. The key has no comment id because a refusal here concerns the
    // collection, not a single row.
    auto checked = readableOrReported(
        driver, domain::CommentLogic::createTaskCommentsFromStored(stored), "comments",
        [&] {
            return unreadableRowKey(
                {{"workspace_id", workspaceId.value}, {"task_id", taskId.value}});
        },
        domainReason);
    if (!checked) {
        // Only the comments are dropped; the task and workspace ids stay, so the caller gets the
        // same shape as for a task without comments.
        stored.comments.clear();
        return stored;
    }
    return std::move(*checked);
}

std::optional<domain::Workspace> readWorkspace(LocalInitialSyncDriver& driver,
                                               const domain::WorkspaceId& workspaceId) {
    // Goes through the figures as well, so a figure that does not read is reported here even
    // though the figures are then discarded.
    auto stored = readWorkspaceWithFigures(driver, workspaceId);
    if (!stored) {
        return std::nullopt;
    }
    return std::move(stored->workspace);
}

LocalWorkspaceFigures workspaceFigures(LocalInitialSyncDriver& driver,
                                       const domain::WorkspaceId& workspaceId,
                                       const WorkspaceProjectionRecord& row) {
    // The byte count is copied straight from the row and needs no parsing, so it survives when
    // both texts below fail.
    LocalWorkspaceFigures figures{.attachmentBytesUsed = row.attachmentBytesUsed, .limits = {}};
    // Each figure that does not read is reported and read as none; the others still count.
    const auto reportFigure = [&](const char* figure, const std::exception& error) {
        driver.reportUnreadableRow({.table = "workspaces",
                                    .key = unreadableRowKey({{"id", workspaceId.value}}),
                                    .reason = std::string(figure) + error.what()});
    };
    // Has a block of its own so that a failure does not skip the usage below. The assignment
    // happens only after parsing succeeds, so on a throw `limits` keeps its initial value.
    try {
        figures.limits = workspaceLimitsOfText(row.limitsJson.value);
    } catch (const std::exception& error) {
        reportFigure("limits: ", error);
    }
    // A row without a usage text is not a failure: the usage stays unset and nothing is reported.
    if (row.aiExtractionUsageJson) {
        try {
            figures.aiExtractionUsage =
                workspaceAIExtractionUsageOfText(row.aiExtractionUsageJson->value);
        } catch (const std::exception& error) {
            reportFigure("aiExtractionUsage: ", error);
        }
    }
    return figures;
}

std::optional<StoredWorkspace> readWorkspaceWithFigures(LocalInitialSyncDriver& driver,
                                                        const domain::WorkspaceId& workspaceId) {
    // A missing row gives none without a report, while a refused one has been reported by
    // `workspaceOfRow`. The caller sees none in both cases.
    const auto row = driver.readWorkspace(workspaceId);
    if (!row) {
        return std::nullopt;
    }
    auto workspace = workspaceOfRow(driver, workspaceId, *row);
    if (!workspace) {
        return std::nullopt;
    }
    return StoredWorkspace{.workspace = std::move(*workspace),
                           .figures = workspaceFigures(driver, workspaceId, *row)};
}

std::optional<domain::User> readUser(LocalInitialSyncDriver& driver, const domain::UserId& userId) {
    const auto row = driver.readUser(userId);
    if (!row) {
        return std::nullopt;
    }
    // The access rows are read only once the user's row is known to exist; they are converted
    // together with it into one user.
    return readableOrReported(
        driver,
        ProjectionConverter::fromUserProjection(*row, driver.readUserWorkspaceAccess(userId)),
        "users",
        [&] {
            return unreadableRowKey({{"id", userId.value}});
        },
        conversionReason);
}

std::optional<StoredUserWorkspaces> readUserWorkspaces(LocalInitialSyncDriver& driver,
                                                       const domain::UserId& userId) {
    auto user = readUser(driver, userId);
    if (!user) {
        return std::nullopt;
    }
    // The user is moved in first and the loop then walks `stored.user`, since the local `user` has
    // been moved from.
    StoredUserWorkspaces stored{.user = std::move(*user), .workspaces = {}};
    stored.workspaces.reserve(stored.user.workspaceIds.size());
    for (const domain::WorkspaceId& workspaceId : stored.user.workspaceIds) {
        auto row = driver.readWorkspace(workspaceId);
        // A missing row ends the whole read, unlike a refused one. For workspaces a, b and c, a
        // refused b gives a and c, but a b without a row gives none at all.
        if (!row) {
            return std::nullopt;
        }
        auto workspace = workspaceOfRow(driver, workspaceId, *row);
        if (workspace) {
            // The row is kept beside the workspace so that a caller can work out the figures from
            // it later without reading it again. It can be moved only now, after the conversion
            // has used it.
            stored.workspaces.push_back(
                {.workspace = std::move(*workspace), .row = std::move(*row)});
        }
    }
    return stored;
}

}  // namespace quorla::local_db::StoredProjectionReads
