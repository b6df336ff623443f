/*
 * Writes and reads the JSON payload of each task command, and the subtask and recurrence objects
 * nested in them. Writers fix the key order, since ordered_json keeps insertion order, and they
 * write an empty optional as null, except that a schedule's recurrence can also be left out.
 * Readers of several keys fill a local object and assign it last, so a failing member throws and
 * leaves the target as it was. TaskMutation.cpp puts "kind" beside these keys and passes the same
 * flat object back, so no payload may use that key and readers must tolerate it.
 */
#include "SyncContract/Task/TaskMutationCommands.h"

#include <utility>

#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::sync {
namespace {

using OrderedJson = nlohmann::ordered_json;
using domain::optionalMember;
using domain::toOrderedJson;

// A key the form requires even when it may hold null; missing, it fails like any missing key but
// names why.
void requireKeyOfNullable(const OrderedJson& json, const char* key, const char* description) {
    // A key that is present with null passes. `contains` is also false for anything but an object,
    // so such input ends in the same error.
    if (!json.contains(key)) {
        // 403 is the id nlohmann's own `at` uses for a missing key, so a handler for that error
        // covers this one too.
        throw OrderedJson::out_of_range::create(
            403, "key '" + std::string(key) + "' not found: " + description, &json);
    }
}

}  // namespace

// The form has no order key, so the position in the "subtasks" array is the only order it
// expresses.
void to_json(OrderedJson& json, const CreateTaskSubtask& subtask) {
    json = OrderedJson::object();
    json["subtaskId"] = toOrderedJson(subtask.subtaskId);
    json["text"] = toOrderedJson(subtask.text);
}

void from_json(const OrderedJson& json, CreateTaskSubtask& subtask) {
    CreateTaskSubtask decoded;
    decoded.subtaskId = requiredMember<domain::SubtaskId>(json, "subtaskId");
    decoded.text = requiredMember<domain::SubtaskText>(json, "text");
    subtask = std::move(decoded);
}

void to_json(OrderedJson& json, const RecurrenceSchedule& schedule) {
    json = OrderedJson::object();
    json["rule"] = toOrderedJson(schedule.rule);
    json["due"] = valueOrNull(schedule.due);
}

void from_json(const OrderedJson& json, RecurrenceSchedule& schedule) {
    RecurrenceSchedule decoded;
    decoded.rule = requiredMember<domain::RecurrenceRuleValue<domain::IanaTimeZone>>(json, "rule");
    // Comes before the read so that a missing key is reported with this reason. {"rule": ...,
    // "due": null} passes and gives an empty due; the same object without "due" throws.
    requireKeyOfNullable(json, "due", "Relative due is required nullable");
    decoded.due = requiredNullableMember<domain::RecurrenceRelativeDue>(json, "due");
    schedule = std::move(decoded);
}

void to_json(OrderedJson& json, const CreateTaskCommand& command) {
    json = OrderedJson::object();
    json["origin"] = toOrderedJson(command.origin);
    json["listId"] = toOrderedJson(command.listId);
    json["note"] = valueOrNull(command.note);
    json["readingLanguageHint"] = toOrderedJson(command.readingLanguageHint);
    json["title"] = toOrderedJson(command.title);
    // An empty vector becomes [], not null, which the reader below relies on.
    json["subtasks"] = OrderedJson(command.subtasks);
}

void from_json(const OrderedJson& json, CreateTaskCommand& command) {
    CreateTaskCommand decoded;
    decoded.origin = requiredMember<TaskCreationOrigin>(json, "origin");
    decoded.listId = requiredMember<domain::ListId>(json, "listId");
    decoded.note = optionalMember<domain::TaskNote>(json, "note");
    decoded.readingLanguageHint = requiredMember<ReadingLanguageHint>(json, "readingLanguageHint");
    decoded.title = requiredMember<domain::TaskTitle>(json, "title");
    // A missing key throws, and so does null or any other non-array, so neither is taken for "no
    // subtasks". Each element goes through the subtask reader above, and one bad element fails the
    // whole command.
    decoded.subtasks = json.at("subtasks").get<std::vector<CreateTaskSubtask>>();
    command = std::move(decoded);
}

// A null note means the command carries no note; the form has no separate way to say that the note
// is left unchanged.
void to_json(OrderedJson& json, const UpdateTaskContentCommand& command) {
    json = OrderedJson::object();
    json["note"] = valueOrNull(command.note);
    json["readingLanguageHint"] = toOrderedJson(command.readingLanguageHint);
    json["title"] = toOrderedJson(command.title);
}

void from_json(const OrderedJson& json, UpdateTaskContentCommand& command) {
    UpdateTaskContentCommand decoded;
    decoded.note = optionalMember<domain::TaskNote>(json, "note");
    decoded.readingLanguageHint = requiredMember<ReadingLanguageHint>(json, "readingLanguageHint");
    decoded.title = requiredMember<domain::TaskTitle>(json, "title");
    command = std::move(decoded);
}

void to_json(OrderedJson& json, const MoveTaskCommand& command) {
    json = OrderedJson::object();
    json["listId"] = toOrderedJson(command.listId);
    // The two neighbours are independent, and either may be null. Nothing here compares them with
    // each other or with the order key, so whoever builds the command must keep the three
    // consistent.
    json["nextTaskId"] = valueOrNull(command.nextTaskId);
    json["previousTaskId"] = valueOrNull(command.previousTaskId);
    json["provisionalOrderKey"] = toOrderedJson(command.provisionalOrderKey);
}

void from_json(const OrderedJson& json, MoveTaskCommand& command) {
    MoveTaskCommand decoded;
    decoded.listId = requiredMember<domain::ListId>(json, "listId");
    decoded.nextTaskId = optionalMember<domain::TaskId>(json, "nextTaskId");
    decoded.previousTaskId = optionalMember<domain::TaskId>(json, "previousTaskId");
    decoded.provisionalOrderKey = requiredMember<domain::OrderKey>(json, "provisionalOrderKey");
    command = std::move(decoded);
}

void to_json(OrderedJson& json, const SetTaskStatusCommand& command) {
    // Both brace pairs matter: the inner pair starts with a string and so becomes a key with its
    // value. With a single pair the result would be the array ["status", value].
    json = OrderedJson{{"status", toOrderedJson(command.status)}};
}

void from_json(const OrderedJson& json, SetTaskStatusCommand& command) {
    // The member is read before the assignment, so a failure leaves the command unchanged without
    // a local copy.
    command.status = requiredMember<domain::TaskStatus>(json, "status");
}

void to_json(OrderedJson& json, const SetTaskPinnedCommand& command) {
    json = OrderedJson::object();
    json["pinned"] = command.pinned;
    json["provisionalPinnedAt"] = valueOrNull(command.provisionalPinnedAt);
}

void from_json(const OrderedJson& json, SetTaskPinnedCommand& command) {
    SetTaskPinnedCommand decoded;
    decoded.pinned = requiredMember<bool>(json, "pinned");
    decoded.provisionalPinnedAt =
        requiredNullableMember<domain::Instant>(json, "provisionalPinnedAt");
    // A time must be present exactly when the task is pinned. With "pinned" true and a null time
    // the test is true != false, so reading throws; false with a time throws too, while true with
    // a time and false with null pass. The writer makes no such check, so a command built with a
    // mismatch is written but cannot be read back.
    if (decoded.pinned != decoded.provisionalPinnedAt.has_value()) {
        domain::throwDataCorrupted(nlohmann::json(json.at("provisionalPinnedAt")),
                                   "Pinned state and provisional time must agree");
    }
    command = decoded;
}

void to_json(OrderedJson& json, const SetTaskAssigneesCommand& command) {
    json = OrderedJson{{"assigneeUserIds", toOrderedJson(command.assigneeUserIds)}};
}

void from_json(const OrderedJson& json, SetTaskAssigneesCommand& command) {
    // The order of the array is kept, and this reader adds no check for duplicates or for an empty
    // list.
    command.assigneeUserIds = requiredMember<std::vector<domain::UserId>>(json, "assigneeUserIds");
}

void to_json(OrderedJson& json, const UpdateTaskScheduleCommand& command) {
    json = OrderedJson::object();
    json["due"] = toOrderedJson(command.due);
    // Recurrence is an optional inside an optional, which gives three states. An empty outer one
    // leaves the key out, a set outer one around an empty inner one writes null, and a schedule in
    // both writes its object.
    if (command.recurrence) {
        json["recurrence"] = valueOrNull(*command.recurrence);
    }
    json["reminders"] = toOrderedJson(command.reminders);
}

void from_json(const OrderedJson& json, UpdateTaskScheduleCommand& command) {
    UpdateTaskScheduleCommand decoded;
    decoded.due = requiredMember<domain::Due>(json, "due");
    if (const auto recurrence = json.find("recurrence"); recurrence != json.end()) {
        // Null must yield an empty inner optional, which the assignment wraps in a set outer one.
        // Assigning std::nullopt instead would empty the outer one, and a null would then be
        // written back as a missing key. So {"recurrence": null} returns as null, and an object
        // without the key returns without it.
        decoded.recurrence = recurrence->is_null()
                                 ? std::optional<RecurrenceSchedule>{}
                                 : std::optional(recurrence->get<RecurrenceSchedule>());
    }
    decoded.reminders = requiredMember<std::vector<domain::Reminder>>(json, "reminders");
    command = std::move(decoded);
}

void to_json(OrderedJson& json, const AddSubtaskCommand& command) {
    json = OrderedJson::object();
    json["subtaskId"] = toOrderedJson(command.subtaskId);
    json["completed"] = command.completed;
    // Neighbours and order key follow the same pattern as in the task move, with subtask ids in
    // place of task ids.
    json["nextSubtaskId"] = valueOrNull(command.nextSubtaskId);
    json["previousSubtaskId"] = valueOrNull(command.previousSubtaskId);
    json["provisionalOrderKey"] = toOrderedJson(command.provisionalOrderKey);
    json["readingLanguageHint"] = toOrderedJson(command.readingLanguageHint);
    json["text"] = toOrderedJson(command.text);
}

void from_json(const OrderedJson& json, AddSubtaskCommand& command) {
    AddSubtaskCommand decoded;
    decoded.subtaskId = requiredMember<domain::SubtaskId>(json, "subtaskId");
    decoded.completed = requiredMember<bool>(json, "completed");
    decoded.nextSubtaskId = optionalMember<domain::SubtaskId>(json, "nextSubtaskId");
    decoded.previousSubtaskId = optionalMember<domain::SubtaskId>(json, "previousSubtaskId");
    decoded.provisionalOrderKey = requiredMember<domain::OrderKey>(json, "provisionalOrderKey");
    decoded.readingLanguageHint = requiredMember<ReadingLanguageHint>(json, "readingLanguageHint");
    decoded.text = requiredMember<domain::SubtaskText>(json, "text");
    command = std::move(decoded);
}

// Carries the completion state and the text together, so changing one means sending the current
// value of the other as well. Position is not part of it; that has its own command below.
void to_json(OrderedJson& json, const UpdateSubtaskCommand& command) {
    json = OrderedJson::object();
    json["subtaskId"] = toOrderedJson(command.subtaskId);
    json["completed"] = command.completed;
    json["readingLanguageHint"] = toOrderedJson(command.readingLanguageHint);
    json["text"] = toOrderedJson(command.text);
}

void from_json(const OrderedJson& json, UpdateSubtaskCommand& command) {
    UpdateSubtaskCommand decoded;
    decoded.subtaskId = requiredMember<domain::SubtaskId>(json, "subtaskId");
    decoded.completed = requiredMember<bool>(json, "completed");
    decoded.readingLanguageHint = requiredMember<ReadingLanguageHint>(json, "readingLanguageHint");
    decoded.text = requiredMember<domain::SubtaskText>(json, "text");
    command = std::move(decoded);
}

// Names no task: the owner is known only from the `taskId` of the surrounding TaskMutation.
void to_json(OrderedJson& json, const MoveSubtaskCommand& command) {
    json = OrderedJson::object();
    json["subtaskId"] = toOrderedJson(command.subtaskId);
    json["nextSubtaskId"] = valueOrNull(command.nextSubtaskId);
    json["previousSubtaskId"] = valueOrNull(command.previousSubtaskId);
    json["provisionalOrderKey"] = toOrderedJson(command.provisionalOrderKey);
}

void from_json(const OrderedJson& json, MoveSubtaskCommand& command) {
    MoveSubtaskCommand decoded;
    decoded.subtaskId = requiredMember<domain::SubtaskId>(json, "subtaskId");
    decoded.nextSubtaskId = optionalMember<domain::SubtaskId>(json, "nextSubtaskId");
    decoded.previousSubtaskId = optionalMember<domain::SubtaskId>(json, "previousSubtaskId");
    decoded.provisionalOrderKey = requiredMember<domain::OrderKey>(json, "provisionalOrderKey");
    command = std::move(decoded);
}

void to_json(OrderedJson& json, const DeleteSubtaskCommand& command) {
    json = OrderedJson{{"subtaskId", toOrderedJson(command.subtaskId)}};
}

void from_json(const OrderedJson& json, DeleteSubtaskCommand& command) {
    command.subtaskId = requiredMember<domain::SubtaskId>(json, "subtaskId");
}

void to_json(OrderedJson& json, const AddCommentCommand& command) {
    // The comment stays nested under its own key instead of being flattened, so none of its keys
    // can collide with "kind".
    json = OrderedJson{{"comment", toOrderedJson(command.comment)}};
}

void from_json(const OrderedJson& json, AddCommentCommand& command) {
    command.comment = requiredMember<domain::Comment>(json, "comment");
}

void to_json(OrderedJson& json, const UpdateCommentCommand& command) {
    json = OrderedJson::object();
    json["commentId"] = toOrderedJson(command.commentId);
    json["text"] = toOrderedJson(command.text);
}

void from_json(const OrderedJson& json, UpdateCommentCommand& command) {
    UpdateCommentCommand decoded;
    decoded.commentId = requiredMember<domain::CommentId>(json, "commentId");
    decoded.text = requiredMember<domain::CommentText>(json, "text");
    command = std::move(decoded);
}

void to_json(OrderedJson& json, const DeleteCommentCommand& command) {
    json = OrderedJson{{"commentId", toOrderedJson(command.commentId)}};
}

void from_json(const OrderedJson& json, DeleteCommentCommand& command) {
    command.commentId = requiredMember<domain::CommentId>(json, "commentId");
}

void to_json(OrderedJson& json, const RemoveAttachmentCommand& command) {
    json = OrderedJson{{"attachmentId", toOrderedJson(command.attachmentId)}};
}

void from_json(const OrderedJson& json, RemoveAttachmentCommand& command) {
    command.attachmentId = requiredMember<domain::AttachmentId>(json, "attachmentId");
}

void to_json(OrderedJson& json, const DeleteTaskCommand&) {
    // Has no keys to add, so the full command is written as an object with "kind" alone.
    json = OrderedJson::object();
}

void from_json(const OrderedJson&, DeleteTaskCommand& command) {
    // Nothing is read from the JSON, so this accepts any value; in a full command "kind" has
    // already been matched by then.
    command = DeleteTaskCommand{};
}

}  // namespace quorla::sync
