// The values the task list store keeps beside its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QUuid>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskStatus.h"
#include "Domain/Time/Instant.h"

namespace quorla::app_composition {

// A failed action told to the user. Every notice gets a new random `id`, so two notices of the
// same key, variables and tone still differ.
struct TaskListNotice {
    QUuid id;
    // The catalog key of the message, e.g. "taskList.createFailedMessage".
    std::string translationKey;
    std::map<std::string, std::string> variables;
    bool isError = true;

    TaskListNotice(std::string translationKey, std::map<std::string, std::string> variables,
                   bool isError)
        : id(QUuid::createUuid()),
          translationKey(std::move(translationKey)),
          variables(std::move(variables)),
          isError(isError) {}

    bool operator==(const TaskListNotice&) const = default;
};

// The one row of the selected list's shown rows that their last change took out, read anew in
// its place or put in, every other row kept as it was: a screen brings that row alone up to date.
struct TaskListShownRowChange {
    enum class Kind { removed, changed, inserted };

    Kind kind = Kind::removed;
    // Its place among the rows before the change; an inserted row's among the rows after it.
    std::size_t index = 0;
    domain::TaskId taskID;

    bool operator==(const TaskListShownRowChange&) const = default;
};

// The pending question whether to reopen every completed task of a list.
struct TaskListReopenAllConfirmation {
    QUuid id;
    std::string listID;
    std::int64_t completedCount = 0;

    bool operator==(const TaskListReopenAllConfirmation&) const = default;
};

// Whom and what a pending or running reopen-all applies to.
struct TaskListReopenAllScope {
    domain::UserId userID;
    domain::WorkspaceId workspaceID;
    domain::ListId listID;

    bool operator==(const TaskListReopenAllScope&) const = default;
};

// A list or Today row whose completion is still shown: the task as it was, its position and the
// rows after it when the completion began, and the completion's token.
struct TaskListCompletingTodayTask {
    domain::Task task;
    std::int64_t index = 0;
    std::vector<domain::TaskId> followingTaskIDs;
    QUuid token;
    bool reopening = false;
    bool pauseFinished = false;
    bool departing = false;
};

// A completion or reopen write not settled yet.
struct TaskListCompletionChange {
    domain::Task task;
    domain::TaskStatus status = domain::TaskStatus::open;
    QUuid token;
    std::optional<domain::Task> savedTask;
};

// The cut-off an older-completed section was configured with.
struct HistoryBoundary {
    domain::Instant cutoff;
    bool hidesImmediately = false;

    bool operator==(const HistoryBoundary&) const = default;
};

// Where a row stands in the completion motion.
struct TaskListCompletionRowPlacement {
    domain::TaskId taskID;
    bool completed = false;

    bool operator==(const TaskListCompletionRowPlacement&) const = default;
};

}  // namespace quorla::app_composition
