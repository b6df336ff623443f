/*
 * Turns raw outbox rows into typed mutations, or into a corrupt error that carries the row's
 * sequence when there is one. Both entry points go through decodePendingRow, which needs a usable
 * state and sequence before it runs the task or list decoder inside a catch-all. Those decoders
 * work in a fixed order: columns to text, payload text to a cleaned tree, identifiers and kind
 * against the columns, required keys, typed read, and last the limits on the typed command. Keys
 * are checked on the tree because an optional field of a typed command cannot show whether its key
 * was null or absent. The functions share no mutable state, so one bad row does not affect
 * another.
 */
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

#include "Domain/Core/Json.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Time/DueLogic.h"
#include "LocalDBModel/Outbox/OutboxPayloadReader.h"

namespace quorla::local_db::OutboxRowDecoder {

namespace {

using RowObject = OutboxJSONValue::Object;

// These limits are inclusive. The text limits go through scalarsWithin, which counts Unicode
// scalars and not bytes.
constexpr std::size_t kMaximumTaskTitleScalars = 200;
constexpr std::size_t kMaximumTaskNoteScalars = 10000;
constexpr std::size_t kMaximumCreatedSubtasks = 100;
constexpr std::size_t kMaximumSubtaskTextScalars = 300;
constexpr std::size_t kMaximumScheduleReminders = 3;
constexpr std::size_t kMaximumCommentTextScalars = 1000;
constexpr std::size_t kMaximumListNameScalars = 200;
constexpr std::size_t kMaximumProvisionalTaskOrders = 400;
constexpr std::int64_t kMaximumInstantNanoseconds = 999999999;
// 2^53 - 1. The tree holds numbers as doubles, which represent every whole number up to this size
// exactly.
constexpr std::int64_t kMaximumSafeSeconds = 9007199254740991;

std::optional<sync::OutboxStatus> decodedRowState(const SQLiteValue& state) {
    const auto text = state.text();
    // A column without text and a text that names no status both give an empty result, which
    // decodePendingRow reports as corrupt.
    return text ? domain::fromRawValue<sync::OutboxStatus>(*text) : std::nullopt;
}

// Folds a column without text and an empty text into one empty result, so the decoders test
// identifiers with a single condition.
std::optional<std::string> nonEmptyColumnText(const SQLiteValue& column) {
    auto text = column.text();
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return text;
}

// Null means the key is absent, while a JSON null comes back as a pointer to a Null value; the
// presence checks depend on this difference. The pointer refers into `object` and must not outlive
// it.
const OutboxJSONValue* rowMember(const RowObject& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &found->second;
}

// Accepts the null pointer rowMember gives for an absent key, so the two calls can be nested
// without a test between them.
const std::string* rowString(const OutboxJSONValue* value) {
    return value == nullptr ? nullptr : std::get_if<std::string>(&value->value);
}

// False for an absent key: only a null that was really written counts.
bool rowIsNull(const OutboxJSONValue* value) {
    return value != nullptr && std::holds_alternative<OutboxJSONValue::Null>(value->value);
}

// Present and equal, byte for byte, to `expected`.
bool rowStringEquals(const RowObject& object, std::string_view key, std::string_view expected) {
    const std::string* text = rowString(rowMember(object, key));
    return text != nullptr && *text == expected;
}

// A neighbour key: present, and a non-empty string or null.
bool rowNeighbourPresent(const RowObject& object, std::string_view key) {
    const OutboxJSONValue* value = rowMember(object, key);
    const std::string* text = rowString(value);
    // For example null and "abc" pass, while a missing key, "" and 7 fail.
    return rowIsNull(value) || (text != nullptr && !text->empty());
}

bool rowNoteOrNullPresent(const RowObject& object) {
    const OutboxJSONValue* note = rowMember(object, "note");
    // Unlike a neighbour key, a note may be the empty string.
    return rowIsNull(note) || rowString(note) != nullptr;
}

bool scalarsWithin(std::string_view text, std::size_t minimum, std::size_t maximum) {
    // Both ends are inclusive, so a minimum of 1 refuses empty text and a title of exactly 200
    // scalars still fits.
    const std::size_t count = domain::scalarCount(text);
    return count >= minimum && count <= maximum;
}

bool validRowInstant(const domain::Instant& instant) {
    // Seconds may be negative but nanoseconds only count forward, so half a second before the
    // epoch is seconds -1 with nanoseconds 500000000.
    return instant.seconds >= -kMaximumSafeSeconds && instant.seconds <= kMaximumSafeSeconds &&
           instant.nanoseconds >= 0 && instant.nanoseconds <= kMaximumInstantNanoseconds;
}

// Every text not empty and no text twice.
template <class Range, class TextOf>
bool nonEmptyAndDistinct(const Range& range, TextOf textOf) {
    // Holds views, not copies, so `textOf` must return a view into the element itself and not into
    // a temporary.
    std::unordered_set<std::string_view> seen;
    for (const auto& element : range) {
        const std::string_view text = textOf(element);
        // insert reports false for a text already seen: "a", "b", "a" fails at the third element.
        // An empty range passes.
        if (text.empty() || !seen.insert(text).second) {
            return false;
        }
    }
    return true;
}

bool optionalNoteFits(const std::optional<domain::TaskNote>& note) {
    // No note passes, and so does an empty one.
    return !note || scalarsWithin(note->value, 0, kMaximumTaskNoteScalars);
}

// Presence checks on the cleaned task command object, before it is read as a typed command.
bool taskCommandKeysPresent(const std::string& kind, const RowObject& command) {
    if (kind == sync::CreateTaskCommand::kind) {
        static constexpr std::array<std::string_view, 4> kOrigins = {"MANUAL", "AI", "SHARE",
                                                                     "SHARE_AI"};
        const std::string* origin = rowString(rowMember(command, "origin"));
        const OutboxJSONValue* subtasks = rowMember(command, "subtasks");
        // The origin must match one of the four strings exactly. The subtasks key is required, but
        // its array may be empty.
        return origin != nullptr && std::ranges::find(kOrigins, *origin) != kOrigins.end() &&
               rowNoteOrNullPresent(command) && subtasks != nullptr &&
               std::holds_alternative<OutboxJSONValue::Array>(subtasks->value);
    }
    if (kind == sync::UpdateTaskContentCommand::kind) {
        // A content update without the key is refused, so a note that was lost cannot pass for one
        // deliberately set to null.
        return rowNoteOrNullPresent(command);
    }
    if (kind == sync::MoveTaskCommand::kind) {
        // Both neighbours must be written even where there is none, in which case they are null.
        return rowNeighbourPresent(command, "previousTaskId") &&
               rowNeighbourPresent(command, "nextTaskId");
    }
    if (kind == sync::AddSubtaskCommand::kind || kind == sync::MoveSubtaskCommand::kind) {
        return rowNeighbourPresent(command, "previousSubtaskId") &&
               rowNeighbourPresent(command, "nextSubtaskId");
    }
    if (kind == sync::UpdateTaskScheduleCommand::kind) {
        const OutboxJSONValue* due = rowMember(command, "due");
        const auto* dueObject = due == nullptr ? nullptr : std::get_if<RowObject>(&due->value);
        // The payload reader already throws for a due that is not an object with a string "kind".
        // What is left to fail here is a missing "due", which the reader skips silently. A missing
        // "recurrence" is not refused, since leaving it out means the recurrence is kept.
        return dueObject != nullptr && rowString(rowMember(*dueObject, "kind")) != nullptr;
    }
    // Kinds without a rule above, unknown ones included, go on to the typed read.
    return true;
}

// One overload for each command type, chosen by std::visit in decodeTaskRow; a command type that
// none of them accepts would not compile. The subtask count is tested before the ids are
// collected, so an oversized list is refused without being walked.
bool taskCommandPasses(const sync::CreateTaskCommand& command) {
    return !command.listId.value.empty() &&
           scalarsWithin(command.title.value, 1, kMaximumTaskTitleScalars) &&
           optionalNoteFits(command.note) && command.subtasks.size() <= kMaximumCreatedSubtasks &&
           nonEmptyAndDistinct(
               command.subtasks,
               [](const auto& subtask) -> std::string_view { return subtask.subtaskId.value; }) &&
           std::ranges::all_of(command.subtasks, [](const sync::CreateTaskSubtask& subtask) {
               return scalarsWithin(subtask.text.value, 1, kMaximumSubtaskTextScalars);
           });
}

bool taskCommandPasses(const sync::UpdateTaskContentCommand& command) {
    return scalarsWithin(command.title.value, 1, kMaximumTaskTitleScalars) &&
           optionalNoteFits(command.note);
}

bool taskCommandPasses(const sync::MoveTaskCommand& command) {
    // The neighbour ids are not looked at again, as taskCommandKeysPresent has already covered
    // them.
    return !command.listId.value.empty() && !command.provisionalOrderKey.value.empty();
}

bool taskCommandPasses(const sync::SetTaskStatusCommand&) {
    return true;
}

bool taskCommandPasses(const sync::SetTaskPinnedCommand& command) {
    // The flag and the time must agree: unpinning with a time is refused, and so is pinning
    // without one.
    if (!command.pinned) {
        return !command.provisionalPinnedAt;
    }
    return command.provisionalPinnedAt && validRowInstant(*command.provisionalPinnedAt);
}

bool taskCommandPasses(const sync::SetTaskAssigneesCommand& command) {
    // An empty list passes and stands for a task with no assignees.
    return nonEmptyAndDistinct(
        command.assigneeUserIds,
        [](const domain::UserId& id) -> std::string_view { return id.value; });
}

bool taskCommandPasses(const sync::UpdateTaskScheduleCommand& command) {
    // At most three reminders, with distinct ids and an offset other than zero. Offsets are not
    // compared with each other, so two reminders with different ids may share one.
    const bool remindersFit =
        command.reminders.size() <= kMaximumScheduleReminders &&
        nonEmptyAndDistinct(command.reminders,
                            [](const domain::Reminder& reminder) -> std::string_view {
                                return reminder.id.value;
                            }) &&
        std::ranges::none_of(command.reminders, [](const domain::Reminder& reminder) {
            return reminder.offsetSecondsBeforeDue.value == 0;
        });
    if (!remindersFit) {
        return false;
    }
    // A scheduled due needs an instant in range and a time zone that createIanaTimeZone accepts.
    // The recurrence is not checked here because the payload reader validated it while building
    // the tree.
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&command.due)) {
        return validRowInstant(scheduled->at) &&
               domain::DueLogic::createIanaTimeZone(scheduled->timeZone.value).has_value();
    }
    // Reminders are offsets from a due time, so without a scheduled due the list must be empty.
    return command.reminders.empty();
}

bool taskCommandPasses(const sync::AddSubtaskCommand& command) {
    return !command.subtaskId.value.empty() && !command.provisionalOrderKey.value.empty() &&
           scalarsWithin(command.text.value, 1, kMaximumSubtaskTextScalars);
}

bool taskCommandPasses(const sync::UpdateSubtaskCommand& command) {
    return !command.subtaskId.value.empty() &&
           scalarsWithin(command.text.value, 1, kMaximumSubtaskTextScalars);
}

bool taskCommandPasses(const sync::MoveSubtaskCommand& command) {
    return !command.subtaskId.value.empty() && !command.provisionalOrderKey.value.empty();
}

bool taskCommandPasses(const sync::DeleteSubtaskCommand& command) {
    return !command.subtaskId.value.empty();
}

bool taskCommandPasses(const sync::AddCommentCommand& command) {
    const domain::Comment& comment = command.comment;
    // The author is optional in the type but required here, and is tested before it is
    // dereferenced. The task and workspace ids need only be non-empty at this point; decodeTaskRow
    // compares them with the row, which this overload does not see.
    return comment.authorUserId && !comment.authorUserId->value.empty() &&
           !comment.id.value.empty() && !comment.taskId.value.empty() &&
           !comment.workspaceId.value.empty() && validRowInstant(comment.createdAt) &&
           validRowInstant(comment.updatedAt) &&
           scalarsWithin(comment.text.value, 1, kMaximumCommentTextScalars);
}

bool taskCommandPasses(const sync::UpdateCommentCommand& command) {
    return !command.commentId.value.empty() &&
           scalarsWithin(command.text.value, 1, kMaximumCommentTextScalars);
}

bool taskCommandPasses(const sync::DeleteCommentCommand& command) {
    return !command.commentId.value.empty();
}

bool taskCommandPasses(const sync::RemoveAttachmentCommand& command) {
    // The id has to be one the domain can turn into an attachment identity; the identity itself is
    // discarded.
    return domain::AttachmentLogic::createTaskAttachmentIdentity(command.attachmentId.value)
        .has_value();
}

// The command has nothing to check, but std::visit needs an overload for it.
bool taskCommandPasses(const sync::DeleteTaskCommand&) {
    return true;
}

// Presence checks on the cleaned list command object; a kind outside the five fails.
bool listCommandKeysPresent(const std::string& kind, const RowObject& command) {
    // True for a null value as well; a null where a text belongs is left to the typed read.
    const auto has = [&command](std::string_view key) {
        return rowMember(command, key) != nullptr;
    };
    const auto neighboursPresent = [&command] {
        return rowNeighbourPresent(command, "previousListId") &&
               rowNeighbourPresent(command, "nextListId");
    };
    const auto commandKind = domain::fromRawValue<sync::ListMutationCommandKind>(kind);
    // Without a known kind there is no rule to choose, so the row is refused before the typed
    // read.
    if (!commandKind) {
        return false;
    }
    switch (*commandKind) {
        case sync::ListMutationCommandKind::createList:
            return has("name") && has("provisionalOrderKey") && neighboursPresent();
        case sync::ListMutationCommandKind::renameList:
            return has("name");
        case sync::ListMutationCommandKind::moveList:
            return has("provisionalOrderKey") && neighboursPresent();
        case sync::ListMutationCommandKind::deleteListWithTasks:
            return has("requireEmpty");
        case sync::ListMutationCommandKind::deleteListAndMoveTasks: {
            const OutboxJSONValue* orders = rowMember(command, "provisionalTaskOrders");
            const auto* array =
                orders == nullptr ? nullptr : std::get_if<OutboxJSONValue::Array>(&orders->value);
            // The payload reader has already made sure that a present value is an array of
            // objects, but it skips absent keys, so an order without "orderKey" or "taskId" is
            // caught here. An empty array passes.
            return has("destinationListId") && array != nullptr &&
                   std::ranges::all_of(*array, [](const OutboxJSONValue& order) {
                       const auto* object = std::get_if<RowObject>(&order.value);
                       return object != nullptr && rowMember(*object, "orderKey") != nullptr &&
                              rowMember(*object, "taskId") != nullptr;
                   });
        }
    }
    // Reached only if the value is none of the enumerators.
    return false;
}

bool listCommandPasses(const sync::CreateListCommand& command) {
    return scalarsWithin(command.name.value, 1, kMaximumListNameScalars) &&
           !command.provisionalOrderKey.value.empty();
}

bool listCommandPasses(const sync::RenameListCommand& command) {
    return scalarsWithin(command.name.value, 1, kMaximumListNameScalars);
}

bool listCommandPasses(const sync::MoveListCommand& command) {
    return !command.provisionalOrderKey.value.empty();
}

bool listCommandPasses(const sync::DeleteListAndMoveTasksCommand& command) {
    // Only the task ids have to differ. Two tasks may carry the same order key as long as it is
    // not empty.
    return !command.destinationListId.value.empty() &&
           command.provisionalTaskOrders.size() <= kMaximumProvisionalTaskOrders &&
           nonEmptyAndDistinct(command.provisionalTaskOrders,
                               [](const sync::ProvisionalTaskOrder& order) -> std::string_view {
                                   return order.taskId.value;
                               }) &&
           std::ranges::none_of(command.provisionalTaskOrders,
                                [](const sync::ProvisionalTaskOrder& order) {
                                    return order.orderKey.value.empty();
                                });
}

bool listCommandPasses(const sync::ListMutationCommand::DeleteListWithTasks&) {
    return true;
}

// The command object of a cleaned mutation whose identifiers and kind are the row's.
RowObject* matchingCommand(RowObject& mutation, const std::string& operationId,
                           const std::string& workspaceId, std::string_view targetKey,
                           const std::string& targetId, const std::string& commandKind) {
    // The row keeps its identifiers both in columns and in the payload, and a difference in any of
    // them refuses the row. `targetKey` is "taskId" for task rows and "listId" for list rows.
    if (mutation.empty() || !rowStringEquals(mutation, "localOperationId", operationId) ||
        !rowStringEquals(mutation, "workspaceId", workspaceId) ||
        !rowStringEquals(mutation, targetKey, targetId)) {
        return nullptr;
    }
    const auto found = mutation.find("command");
    if (found == mutation.end()) {
        return nullptr;
    }
    auto* command = std::get_if<RowObject>(&found->second.value);
    // Once the kinds agree, the column's kind can safely select the presence rules for this
    // command.
    if (command == nullptr || !rowStringEquals(*command, "kind", commandKind)) {
        return nullptr;
    }
    // Points into `mutation` and is not const, because decodeTaskRow still adds a default to the
    // command.
    return command;
}

// The cleaned command read as typed by the sync contract's own reader.
template <class Command>
Command typedRowCommand(const RowObject& command) {
    // Converts a copy of the tree through plain json into ordered_json, the type the contract's
    // reader takes. Whatever that reader throws ends in decodePendingRow's catch-all.
    return nlohmann::ordered_json(nlohmann::json(OutboxJSONValue{command})).get<Command>();
}

std::optional<DecodedTaskOutboxRow> decodeTaskRow(const LocalTaskOutboxRow& row,
                                                  std::int64_t sequence, sync::OutboxStatus state) {
    const auto operationId = nonEmptyColumnText(row.localOperationId);
    const auto workspaceId = nonEmptyColumnText(row.workspaceId);
    const auto taskId = nonEmptyColumnText(row.taskId);
    const auto commandKind = row.commandKind.text();
    const auto payloadText = row.taggedPayload.text();
    if (!operationId || !workspaceId || !taskId || !commandKind || !payloadText) {
        return std::nullopt;
    }
    TaskOutboxPayload payload = readTaskOutboxPayload(*payloadText);
    // The state is stored twice, in its column and implied by the delivery. A row where the two
    // disagree is refused.
    if (payload.delivery.state() != state) {
        return std::nullopt;
    }
    auto* mutation = std::get_if<RowObject>(&payload.value.value);
    RowObject* command = mutation == nullptr
                             ? nullptr
                             : matchingCommand(*mutation, *operationId, *workspaceId, "taskId",
                                               *taskId, *commandKind);
    if (command == nullptr) {
        return std::nullopt;
    }
    // Adds the hint only where the key is absent; a value already there, even null, stays. It has
    // to happen before the typed read, so that a payload without a hint reads as "NONE".
    command->try_emplace("readingLanguageHint", OutboxJSONValue{std::string("NONE")});
    if (!taskCommandKeysPresent(*commandKind, *command)) {
        return std::nullopt;
    }
    auto typed = typedRowCommand<sync::TaskMutationCommand>(*command);
    // Runs the overload for the command type actually held, after the typed read has settled which
    // one that is.
    if (!std::visit([](const auto& each) { return taskCommandPasses(each); }, typed.value)) {
        return std::nullopt;
    }
    // A new comment carries its own task and workspace ids besides those of the mutation, so these
    // must match the row as well.
    if (const auto* addComment = std::get_if<sync::AddCommentCommand>(&typed.value);
        addComment != nullptr && (addComment->comment.taskId.value != *taskId ||
                                  addComment->comment.workspaceId.value != *workspaceId)) {
        return std::nullopt;
    }
    // The identifiers are taken from the columns; matchingCommand has shown them equal to the
    // payload's.
    sync::TaskMutation decoded{.command = std::move(typed),
                               .localOperationId = sync::LocalOperationId{*operationId},
                               .taskId = domain::TaskId{*taskId},
                               .workspaceId = domain::WorkspaceId{*workspaceId}};
    return DecodedTaskOutboxRow{.entry = {std::move(decoded), state},
                                .sequence = sequence,
                                .delivery = std::move(payload.delivery)};
}

std::optional<DecodedListOutboxRow> decodeListRow(const LocalListOutboxRow& row,
                                                  std::int64_t sequence, sync::OutboxStatus state) {
    const auto operationId = nonEmptyColumnText(row.localOperationId);
    const auto workspaceId = nonEmptyColumnText(row.workspaceId);
    const auto listId = nonEmptyColumnText(row.listId);
    const auto commandKind = row.commandKind.text();
    const auto payloadText = row.taggedPayload.text();
    if (!operationId || !workspaceId || !listId || !commandKind || !payloadText) {
        return std::nullopt;
    }
    // A list payload has no delivery, so there is nothing to compare the state column with and it
    // is used as it is.
    ListOutboxPayload payload = readListOutboxPayload(*payloadText);
    auto* mutation = std::get_if<RowObject>(&payload.value.value);
    if (mutation == nullptr || !mutation->contains("command") || !mutation->contains("listId") ||
        !mutation->contains("localOperationId") || !mutation->contains("workspaceId")) {
        return std::nullopt;
    }
    const RowObject* command =
        matchingCommand(*mutation, *operationId, *workspaceId, "listId", *listId, *commandKind);
    // The null test must come first, since the presence check dereferences the command.
    if (command == nullptr || !listCommandKeysPresent(*commandKind, *command)) {
        return std::nullopt;
    }
    auto typed = typedRowCommand<sync::ListMutationCommand>(*command);
    if (!std::visit([](const auto& each) { return listCommandPasses(each); }, typed.value)) {
        return std::nullopt;
    }
    sync::ListMutation decoded{.command = std::move(typed),
                               .listId = domain::ListId{*listId},
                               .localOperationId = sync::LocalOperationId{*operationId},
                               .workspaceId = domain::WorkspaceId{*workspaceId}};
    return DecodedListOutboxRow{.entry = {std::move(decoded), state}, .sequence = sequence};
}

// Runs `decode` for a row with a usable state and sequence; anything it refuses or throws (a
// payload that does not read, a typed reader's failure, a refused recurrence) is the corrupt
// error with the row's sequence.
template <class Row, class Decode>
auto decodePendingRow(const Row& row, Decode decode) -> std::expected<
    typename std::invoke_result_t<Decode, const Row&, std::int64_t, sync::OutboxStatus>::value_type,
    LocalOutboxCorruptError> {
    // Read before the state is judged, so that a row with a bad state still reports its sequence.
    // If the sequence itself is unusable, the error carries none.
    const std::optional<std::int64_t> sequence = outboxRowSequence(row.sequence);
    const LocalOutboxCorruptError corrupt{sequence};
    const auto state = decodedRowState(row.state);
    if (!state || !sequence) {
        return std::unexpected(corrupt);
    }
    try {
        // An empty result and an exception both fall through to the same error, so the decoders
        // can refuse a row in whichever way suits the step.
        if (auto decoded = decode(row, *sequence, *state)) {
            return std::move(*decoded);
        }
    } catch (...) {
        // Reported below like every other refusal.
    }
    return std::unexpected(corrupt);
}

}  // namespace

std::optional<std::int64_t> outboxRowSequence(const SQLiteValue& sequence) {
    const std::optional<double> number = sequence.number();
    // Zero, negative numbers and fractions such as 2.5 are refused. The range test comes before
    // the cast, which is then exact.
    if (!number || !domain::isIntegralWithin(*number, 1, domain::kMaximumSafeInteger)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*number);
}

std::expected<DecodedTaskOutboxRow, LocalOutboxCorruptError> decodePendingTaskOutboxRow(
    const LocalTaskOutboxRow& row) {
    // The result type follows from the decoder passed in: the value type of its optional becomes
    // the expected value.
    return decodePendingRow(row, decodeTaskRow);
}

std::expected<DecodedListOutboxRow, LocalOutboxCorruptError> decodePendingListOutboxRow(
    const LocalListOutboxRow& row) {
    return decodePendingRow(row, decodeListRow);
}

}  // namespace quorla::local_db::OutboxRowDecoder
