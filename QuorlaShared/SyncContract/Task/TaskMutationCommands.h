// The payloads of the task commands, each with the kind string its command is stored under.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Recurrence/RecurrenceRelativeDue.h"
#include "Domain/Recurrence/RecurrenceRule.h"
#include "Domain/Recurrence/Reminder.h"
#include "Domain/Task/Comment.h"
#include "Domain/Task/Subtask.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskAttachment.h"
#include "Domain/Task/TaskStatus.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/IanaTimeZone.h"
#include "Domain/Time/Instant.h"
#include "SyncContract/ReadingLanguageHint.h"
#include "SyncContract/Task/TaskCreationOrigin.h"

// Constructors check nothing: the values were validated by the code that built them, and reading
// them back applies no domain validator either.
namespace quorla::sync {

// One first subtask of a new task.
struct CreateTaskSubtask {
    domain::SubtaskId subtaskId;
    domain::SubtaskText text;

    bool operator==(const CreateTaskSubtask&) const = default;
};

// Creates the mutation's task in `listId`, with its first subtasks in order.
struct CreateTaskCommand {
    static constexpr std::string_view kind = "CREATE_TASK";

    TaskCreationOrigin origin = TaskCreationOrigin::manual;
    domain::ListId listId;
    std::optional<domain::TaskNote> note{};
    ReadingLanguageHint readingLanguageHint = ReadingLanguageHint::none;
    domain::TaskTitle title;
    std::vector<CreateTaskSubtask> subtasks;

    bool operator==(const CreateTaskCommand&) const = default;
};

// Replaces the title and the note together; no note afterwards when `note` is none.
struct UpdateTaskContentCommand {
    static constexpr std::string_view kind = "UPDATE_TASK_CONTENT";

    std::optional<domain::TaskNote> note{};
    ReadingLanguageHint readingLanguageHint = ReadingLanguageHint::none;
    domain::TaskTitle title;

    bool operator==(const UpdateTaskContentCommand&) const = default;
};

// Moves the task into `listId` between two neighbours. The provisional key is the device's own
// place for it while pending; the server picks the real one.
struct MoveTaskCommand {
    static constexpr std::string_view kind = "MOVE_TASK";

    domain::ListId listId;
    std::optional<domain::TaskId> nextTaskId{};
    std::optional<domain::TaskId> previousTaskId{};
    domain::OrderKey provisionalOrderKey;

    bool operator==(const MoveTaskCommand&) const = default;
};

// Reopens or completes the task.
struct SetTaskStatusCommand {
    static constexpr std::string_view kind = "SET_TASK_STATUS";

    domain::TaskStatus status = domain::TaskStatus::open;

    bool operator==(const SetTaskStatusCommand&) const = default;
};

// Pins or unpins the task. `provisionalPinnedAt` is meant to have a value exactly when `pinned`
// is true; only reading refuses a payload that breaks this.
struct SetTaskPinnedCommand {
    static constexpr std::string_view kind = "SET_TASK_PINNED";

    bool pinned = false;
    std::optional<domain::Instant> provisionalPinnedAt{};

    bool operator==(const SetTaskPinnedCommand&) const = default;
};

// Replaces the assignees with this list, in order; a user listed twice stays listed twice.
struct SetTaskAssigneesCommand {
    static constexpr std::string_view kind = "SET_TASK_ASSIGNEES";

    std::vector<domain::UserId> assigneeUserIds;

    bool operator==(const SetTaskAssigneesCommand&) const = default;
};

// The recurrence a schedule update sets: a rule and, optionally, the due of each appearance.
struct RecurrenceSchedule {
    domain::RecurrenceRuleValue<domain::IanaTimeZone> rule;
    std::optional<domain::RecurrenceRelativeDue> due{};

    bool operator==(const RecurrenceSchedule&) const = default;
};

// Replaces the due and the reminders. `recurrence`: std::nullopt leaves the recurrence as it is,
// an engaged empty inner optional removes it, a schedule replaces it.
struct UpdateTaskScheduleCommand {
    static constexpr std::string_view kind = "UPDATE_TASK_SCHEDULE";

    domain::Due due;
    std::optional<std::optional<RecurrenceSchedule>> recurrence{};
    std::vector<domain::Reminder> reminders;

    bool operator==(const UpdateTaskScheduleCommand&) const = default;
};

// Adds a subtask between two neighbours, at a provisional key while pending.
struct AddSubtaskCommand {
    static constexpr std::string_view kind = "ADD_SUBTASK";

    domain::SubtaskId subtaskId;
    bool completed = false;
    std::optional<domain::SubtaskId> nextSubtaskId{};
    std::optional<domain::SubtaskId> previousSubtaskId{};
    domain::OrderKey provisionalOrderKey;
    ReadingLanguageHint readingLanguageHint = ReadingLanguageHint::none;
    domain::SubtaskText text;

    bool operator==(const AddSubtaskCommand&) const = default;
};

// Replaces a subtask's text and completion together.
struct UpdateSubtaskCommand {
    static constexpr std::string_view kind = "UPDATE_SUBTASK";

    domain::SubtaskId subtaskId;
    bool completed = false;
    ReadingLanguageHint readingLanguageHint = ReadingLanguageHint::none;
    domain::SubtaskText text;

    bool operator==(const UpdateSubtaskCommand&) const = default;
};

// Moves a subtask between two neighbours, at a provisional key while pending.
struct MoveSubtaskCommand {
    static constexpr std::string_view kind = "MOVE_SUBTASK";

    domain::SubtaskId subtaskId;
    std::optional<domain::SubtaskId> nextSubtaskId{};
    std::optional<domain::SubtaskId> previousSubtaskId{};
    domain::OrderKey provisionalOrderKey;

    bool operator==(const MoveSubtaskCommand&) const = default;
};

// Deletes a subtask.
struct DeleteSubtaskCommand {
    static constexpr std::string_view kind = "DELETE_SUBTASK";

    domain::SubtaskId subtaskId;

    bool operator==(const DeleteSubtaskCommand&) const = default;
};

// Adds the whole comment as the device created it; the server takes its identifier and text.
struct AddCommentCommand {
    static constexpr std::string_view kind = "ADD_COMMENT";

    domain::Comment comment;

    bool operator==(const AddCommentCommand&) const = default;
};

// Replaces a comment's text.
struct UpdateCommentCommand {
    static constexpr std::string_view kind = "UPDATE_COMMENT";

    domain::CommentId commentId;
    domain::CommentText text;

    bool operator==(const UpdateCommentCommand&) const = default;
};

// Deletes a comment.
struct DeleteCommentCommand {
    static constexpr std::string_view kind = "DELETE_COMMENT";

    domain::CommentId commentId;

    bool operator==(const DeleteCommentCommand&) const = default;
};

// Removes an attachment from the task.
struct RemoveAttachmentCommand {
    static constexpr std::string_view kind = "REMOVE_ATTACHMENT";

    domain::AttachmentId attachmentId;

    bool operator==(const RemoveAttachmentCommand&) const = default;
};

// Deletes the task; carries nothing.
struct DeleteTaskCommand {
    static constexpr std::string_view kind = "DELETE_TASK";

    bool operator==(const DeleteTaskCommand&) const = default;
};

// CreateTaskSubtask {"subtaskId", "text"} and RecurrenceSchedule {"rule", "due"} are objects of
// their own; a schedule always writes "due" (null when none), and reading it without "due" fails
// with a missing-key error ending in "Relative due is required nullable".
void to_json(nlohmann::ordered_json& json, const CreateTaskSubtask& subtask);
void from_json(const nlohmann::ordered_json& json, CreateTaskSubtask& subtask);
void to_json(nlohmann::ordered_json& json, const RecurrenceSchedule& schedule);
void from_json(const nlohmann::ordered_json& json, RecurrenceSchedule& schedule);

// Each payload codes to the object of its keys only, in field order, which the command writes
// beside its "kind". Optional neighbours and notes are written as null and read as none when null
// or missing; "provisionalPinnedAt" must be present (null when unpinned) and agree with "pinned",
// else reading fails at it with "Pinned state and provisional time must agree". A schedule update
// leaves "recurrence" out when it keeps the recurrence and writes null when it removes it. Keys
// are read in field order, the first failure wins, and unknown keys are ignored.
void to_json(nlohmann::ordered_json& json, const CreateTaskCommand& command);
void from_json(const nlohmann::ordered_json& json, CreateTaskCommand& command);
void to_json(nlohmann::ordered_json& json, const UpdateTaskContentCommand& command);
void from_json(const nlohmann::ordered_json& json, UpdateTaskContentCommand& command);
void to_json(nlohmann::ordered_json& json, const MoveTaskCommand& command);
void from_json(const nlohmann::ordered_json& json, MoveTaskCommand& command);
void to_json(nlohmann::ordered_json& json, const SetTaskStatusCommand& command);
void from_json(const nlohmann::ordered_json& json, SetTaskStatusCommand& command);
void to_json(nlohmann::ordered_json& json, const SetTaskPinnedCommand& command);
void from_json(const nlohmann::ordered_json& json, SetTaskPinnedCommand& command);
void to_json(nlohmann::ordered_json& json, const SetTaskAssigneesCommand& command);
void from_json(const nlohmann::ordered_json& json, SetTaskAssigneesCommand& command);
void to_json(nlohmann::ordered_json& json, const UpdateTaskScheduleCommand& command);
void from_json(const nlohmann::ordered_json& json, UpdateTaskScheduleCommand& command);
void to_json(nlohmann::ordered_json& json, const AddSubtaskCommand& command);
void from_json(const nlohmann::ordered_json& json, AddSubtaskCommand& command);
void to_json(nlohmann::ordered_json& json, const UpdateSubtaskCommand& command);
void from_json(const nlohmann::ordered_json& json, UpdateSubtaskCommand& command);
void to_json(nlohmann::ordered_json& json, const MoveSubtaskCommand& command);
void from_json(const nlohmann::ordered_json& json, MoveSubtaskCommand& command);
void to_json(nlohmann::ordered_json& json, const DeleteSubtaskCommand& command);
void from_json(const nlohmann::ordered_json& json, DeleteSubtaskCommand& command);
void to_json(nlohmann::ordered_json& json, const AddCommentCommand& command);
void from_json(const nlohmann::ordered_json& json, AddCommentCommand& command);
void to_json(nlohmann::ordered_json& json, const UpdateCommentCommand& command);
void from_json(const nlohmann::ordered_json& json, UpdateCommentCommand& command);
void to_json(nlohmann::ordered_json& json, const DeleteCommentCommand& command);
void from_json(const nlohmann::ordered_json& json, DeleteCommentCommand& command);
void to_json(nlohmann::ordered_json& json, const RemoveAttachmentCommand& command);
void from_json(const nlohmann::ordered_json& json, RemoveAttachmentCommand& command);
void to_json(nlohmann::ordered_json& json, const DeleteTaskCommand& command);
void from_json(const nlohmann::ordered_json& json, DeleteTaskCommand& command);

}  // namespace quorla::sync
