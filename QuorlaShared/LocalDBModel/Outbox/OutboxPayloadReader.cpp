/*
 * Filters payload text into a value tree by recursion over shapes: decodeOutboxJSONValue chooses
 * the key table or element shape for a place, and decodeOutboxObject walks that table and calls
 * back for each member it finds. The constant tables below decide which keys of an object survive,
 * and a key they do not list is dropped without an error. Commands and dues choose their table by
 * their own "kind", so that string is read before the object is filtered. A recurrence instead
 * goes through its domain types and is written out again. Problems surface as exceptions, and no
 * partial tree is returned.
 */
#include "LocalDBModel/Outbox/OutboxPayloadReader.h"

#include <array>
#include <optional>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Task/TaskMutationCommands.h"

namespace quorla::local_db {

namespace {

using PlainJson = nlohmann::json;
using OutboxShape = OutboxJSONShape;

constexpr std::string_view kOutboxKindKey = "kind";

// The fields of each task command kind, in the order the format lists them.
struct OutboxKindFields {
    std::string_view kind;
    // Views one of the constant arrays below, which live as long as the program, so
    // taskCommandFields can hand the span out without copying.
    std::span<const std::string_view> fields;
};

// A field added to a command has to be added to its array too, or it is dropped here before the
// typed reader sees it.
constexpr std::array<std::string_view, 6> kCreateTaskFields = {
    "origin", "listId", "title", "note", "readingLanguageHint", "subtasks"};
constexpr std::array<std::string_view, 3> kUpdateTaskContentFields = {"title", "note",
                                                                      "readingLanguageHint"};
constexpr std::array<std::string_view, 4> kMoveTaskFields = {
    "listId", "nextTaskId", "previousTaskId", "provisionalOrderKey"};
constexpr std::array<std::string_view, 1> kSetTaskStatusFields = {"status"};
constexpr std::array<std::string_view, 2> kSetTaskPinnedFields = {"pinned", "provisionalPinnedAt"};
constexpr std::array<std::string_view, 1> kSetTaskAssigneesFields = {"assigneeUserIds"};
constexpr std::array<std::string_view, 3> kUpdateTaskScheduleFields = {"due", "recurrence",
                                                                       "reminders"};
constexpr std::array<std::string_view, 7> kAddSubtaskFields = {
    "subtaskId",           "completed",           "nextSubtaskId", "previousSubtaskId",
    "provisionalOrderKey", "readingLanguageHint", "text"};
constexpr std::array<std::string_view, 4> kUpdateSubtaskFields = {"subtaskId", "completed",
                                                                  "readingLanguageHint", "text"};
constexpr std::array<std::string_view, 4> kMoveSubtaskFields = {
    "subtaskId", "nextSubtaskId", "previousSubtaskId", "provisionalOrderKey"};
constexpr std::array<std::string_view, 1> kSubtaskIdFields = {"subtaskId"};
constexpr std::array<std::string_view, 1> kAddCommentFields = {"comment"};
constexpr std::array<std::string_view, 2> kUpdateCommentFields = {"commentId", "text"};
constexpr std::array<std::string_view, 1> kCommentIdFields = {"commentId"};
constexpr std::array<std::string_view, 1> kRemoveAttachmentFields = {"attachmentId"};

// The array size has to match the rows: too many do not compile, and too few would leave default
// entries whose kind is the empty string.
constexpr std::array<OutboxKindFields, 15> kTaskCommandFields = {{
    {sync::CreateTaskCommand::kind, kCreateTaskFields},
    {sync::UpdateTaskContentCommand::kind, kUpdateTaskContentFields},
    {sync::MoveTaskCommand::kind, kMoveTaskFields},
    {sync::SetTaskStatusCommand::kind, kSetTaskStatusFields},
    {sync::SetTaskPinnedCommand::kind, kSetTaskPinnedFields},
    {sync::SetTaskAssigneesCommand::kind, kSetTaskAssigneesFields},
    {sync::UpdateTaskScheduleCommand::kind, kUpdateTaskScheduleFields},
    {sync::AddSubtaskCommand::kind, kAddSubtaskFields},
    {sync::UpdateSubtaskCommand::kind, kUpdateSubtaskFields},
    {sync::MoveSubtaskCommand::kind, kMoveSubtaskFields},
    {sync::DeleteSubtaskCommand::kind, kSubtaskIdFields},
    {sync::AddCommentCommand::kind, kAddCommentFields},
    {sync::UpdateCommentCommand::kind, kUpdateCommentFields},
    {sync::DeleteCommentCommand::kind, kCommentIdFields},
    {sync::RemoveAttachmentCommand::kind, kRemoveAttachmentFields},
}};

constexpr std::array<std::string_view, 4> kCreateListFields = {
    "name", "nextListId", "previousListId", "provisionalOrderKey"};
constexpr std::array<std::string_view, 1> kRenameListFields = {"name"};
constexpr std::array<std::string_view, 3> kMoveListFields = {"nextListId", "previousListId",
                                                             "provisionalOrderKey"};
constexpr std::array<std::string_view, 2> kDeleteListAndMoveTasksFields = {"destinationListId",
                                                                           "provisionalTaskOrders"};
constexpr std::array<std::string_view, 1> kDeleteListWithTasksFields = {"requireEmpty"};

// Indexed by ListMutationCommandKind.
constexpr std::array<std::span<const std::string_view>, 5> kListCommandFields = {
    kCreateListFields, kRenameListFields, kMoveListFields, kDeleteListAndMoveTasksFields,
    kDeleteListWithTasksFields};

// An entry that gives just a key takes the default shape `value`, which accepts any JSON type. A
// "taskId" of 5 therefore passes here and is refused later, when the row decoder compares it as a
// string with the column.
constexpr std::array<OutboxFieldShape, 4> kPayloadShape = {
    {{"command", OutboxShape::command}, {"localOperationId"}, {"taskId"}, {"workspaceId"}}};
constexpr std::array<OutboxFieldShape, 4> kListPayloadShape = {
    {{"command", OutboxShape::listCommand}, {"listId"}, {"localOperationId"}, {"workspaceId"}}};
constexpr std::array<OutboxFieldShape, 2> kTaskOrderShape = {{{"orderKey"}, {"taskId"}}};
constexpr std::array<OutboxFieldShape, 7> kCommentShape = {{{"id"},
                                                            {"taskId"},
                                                            {"workspaceId"},
                                                            {"authorUserId"},
                                                            {"text"},
                                                            {"createdAt", OutboxShape::instant},
                                                            {"updatedAt", OutboxShape::instant}}};
// A due without a date keeps nothing but its kind, so a leftover "at" or "timeZone" disappears.
constexpr std::array<OutboxFieldShape, 1> kNoneDueShape = {{{kOutboxKindKey}}};
constexpr std::array<OutboxFieldShape, 3> kScheduledDueShape = {
    {{kOutboxKindKey}, {"at", OutboxShape::instant}, {"timeZone"}}};
constexpr std::array<OutboxFieldShape, 2> kInstantShape = {{{"seconds"}, {"nanoseconds"}}};
constexpr std::array<OutboxFieldShape, 2> kReminderShape = {{{"id"}, {"offsetSecondsBeforeDue"}}};
constexpr std::array<OutboxFieldShape, 2> kSubtaskShape = {{{"subtaskId"}, {"text"}}};

// The shape of a task command field; nested objects and arrays have their own.
OutboxShape taskCommandFieldShape(std::string_view key) {
    // The key alone decides, whatever the command kind, so a field name used by two kinds must
    // mean the same shape in both. A new nested field needs a case here; otherwise it falls
    // through to `value` and its inner keys are not filtered.
    if (key == "comment") {
        return OutboxShape::comment;
    }
    if (key == "due") {
        return OutboxShape::due;
    }
    if (key == "recurrence") {
        return OutboxShape::recurrence;
    }
    if (key == "reminders") {
        return OutboxShape::reminders;
    }
    if (key == "subtasks") {
        return OutboxShape::subtasks;
    }
    return OutboxShape::value;
}

OutboxShape listCommandFieldShape(std::string_view key) {
    return key == "provisionalTaskOrders" ? OutboxShape::taskOrders : OutboxShape::value;
}

std::span<const std::string_view> listCommandFields(std::string_view kind) {
    // An unknown kind gives an empty span, so the command is reduced to its "kind";
    // listCommandKeysPresent refuses it afterwards.
    const auto commandKind = domain::fromRawValue<sync::ListMutationCommandKind>(kind);
    if (!commandKind) {
        return {};
    }
    // The enumerator's value is the index, so the table needs one row per enumerator in
    // declaration order; a sixth enumerator without a row would index past the end.
    return kListCommandFields[static_cast<std::size_t>(*commandKind)];
}

// "kind" followed by `fields`, each with the shape `shapeOf` gives it.
std::vector<OutboxFieldShape> kindAndFields(std::span<const std::string_view> fields,
                                            OutboxShape (*shapeOf)(std::string_view)) {
    // "kind" has to be listed like any other key, since decodeOutboxObject drops what is not
    // listed and the row decoder later compares the kind with its column. For the fields
    // {"status"} the result is "kind" and "status", both of shape `value`.
    std::vector<OutboxFieldShape> shapes{{kOutboxKindKey}};
    for (const std::string_view field : fields) {
        shapes.push_back({field, shapeOf(field)});
    }
    return shapes;
}

std::string outboxKindOf(const PlainJson& json) {
    return json.at(kOutboxKindKey).get<std::string>();
}

// Looking up a key with `find` in a non-object just reports it as absent, so without this check an
// array or a number would read as an object with no members. The error has the id and wording the
// JSON library uses for its own type mismatches.
void requireOutboxObject(const PlainJson& json) {
    if (!json.is_object()) {
        throw PlainJson::type_error::create(
            302, "type must be object, but is " + std::string(json.type_name()), &json);
    }
}

OutboxJSONValue decodeOutboxArray(const PlainJson& json, OutboxShape elementShape) {
    OutboxJSONValue::Array elements;
    // get_ref throws unless the value is an array. Iterating `json` directly would take null for
    // an empty list and a lone number for a list of one.
    for (const PlainJson& element : json.get_ref<const PlainJson::array_t&>()) {
        elements.push_back(decodeOutboxJSONValue(element, elementShape));
    }
    return {std::move(elements)};
}

// A recurrence object replaced by the canonical coding of its validated schedule.
OutboxJSONValue decodeOutboxRecurrence(const PlainJson& json) {
    // An explicit null is kept as a value in the tree. An absent recurrence does not get here,
    // because decodeOutboxObject skips it, so the two stay distinct.
    if (json.is_null()) {
        return {OutboxJSONValue::Null{}};
    }
    requireOutboxObject(json);
    // The key must exist even when its value is null, so a due that was lost cannot pass for a
    // recurrence without one. This runs before the rule is read and therefore decides the error
    // when both are missing.
    if (!json.contains("due")) {
        domain::throwDataCorrupted(json, "Unexpected Task Outbox fields");
    }
    // Two steps: the JSON is read into a plain rule value, then createRecurrenceRule either
    // returns the validated rule or an error.
    auto rule = domain::RecurrenceLogic::createRecurrenceRule(
        json.at("rule").get<domain::RecurrenceRuleValue<std::string>>());
    if (!rule) {
        throw rule.error();
    }
    sync::RecurrenceSchedule schedule{.rule = std::move(*rule), .due = std::nullopt};
    // A null due leaves schedule.due empty. Any other is checked against the rule already stored
    // in the schedule, which is why the rule comes first.
    if (const PlainJson& due = json.at("due"); !due.is_null()) {
        auto relativeDue = domain::RecurrenceLogic::createRecurrenceRelativeDue(
            due.get<domain::RecurrenceRelativeDue>(), schedule.rule);
        if (!relativeDue) {
            throw relativeDue.error();
        }
        schedule.due = *relativeDue;
    }
    // Writing the typed schedule out again leaves behind whatever extra keys the stored object
    // had. It passes through ordered_json for the schedule's own writer, then through plain json
    // for the tree's reader.
    return PlainJson(nlohmann::ordered_json(schedule)).get<OutboxJSONValue>();
}

const PlainJson& outboxMemberOrNull(const PlainJson& object, const char* key) {
    // Static because the function returns a reference, which must outlive the call. A missing
    // "mutation" thus reads as null and fails the object check with the same type error as an
    // explicit null.
    static const PlainJson kNull;
    const auto member = object.find(key);
    return member == object.end() ? kNull : *member;
}

}  // namespace

std::span<const std::string_view> taskCommandFields(std::string_view kind) {
    for (const OutboxKindFields& each : kTaskCommandFields) {
        if (each.kind == kind) {
            return each.fields;
        }
    }
    // "DELETE_TASK" has no row in the table and ends here together with unknown kinds; for both
    // the command keeps just its "kind".
    return {};
}

OutboxJSONValue decodeOutboxObject(const PlainJson& json,
                                   std::span<const OutboxFieldShape> fields) {
    requireOutboxObject(json);
    OutboxJSONValue::Object kept;
    // Goes through the expected fields, not the object's members, so unlisted keys are not visited
    // at all.
    for (const OutboxFieldShape& field : fields) {
        const auto member = json.find(field.key);
        // Absence is not an error at this level; which keys are required is for the row decoder to
        // check on the finished tree.
        if (member != json.end()) {
            kept.insert_or_assign(std::string(field.key),
                                  decodeOutboxJSONValue(*member, field.shape));
        }
    }
    return {std::move(kept)};
}

OutboxJSONValue decodeOutboxJSONValue(const PlainJson& json, OutboxJSONShape shape) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new shape without one.
    switch (shape) {
        case OutboxShape::taskOrders:
            return decodeOutboxArray(json, OutboxShape::taskOrder);
        case OutboxShape::reminders:
            return decodeOutboxArray(json, OutboxShape::reminder);
        case OutboxShape::subtasks:
            return decodeOutboxArray(json, OutboxShape::subtask);
        case OutboxShape::recurrence:
            return decodeOutboxRecurrence(json);
        case OutboxShape::value:
            // Copies the whole subtree as it is, nested objects included, with no key filtering.
            return json.get<OutboxJSONValue>();
        case OutboxShape::payload:
            return decodeOutboxObject(json, kPayloadShape);
        case OutboxShape::listPayload:
            return decodeOutboxObject(json, kListPayloadShape);
        case OutboxShape::command:
            // Checked here as well because the kind is read before decodeOutboxObject does its own
            // check; a non-object then gives the same error as for the other object shapes.
            requireOutboxObject(json);
            // The temporary vector lives until the end of the return statement, so the span made
            // from it stays valid through the nested reads.
            return decodeOutboxObject(
                json, kindAndFields(taskCommandFields(outboxKindOf(json)), taskCommandFieldShape));
        case OutboxShape::listCommand:
            requireOutboxObject(json);
            return decodeOutboxObject(
                json, kindAndFields(listCommandFields(outboxKindOf(json)), listCommandFieldShape));
        case OutboxShape::due:
            requireOutboxObject(json);
            // Exactly "NONE" selects the short table. Every other kind string, an unknown one
            // included, is filtered as a scheduled due.
            if (outboxKindOf(json) == "NONE") {
                return decodeOutboxObject(json, kNoneDueShape);
            }
            return decodeOutboxObject(json, kScheduledDueShape);
        case OutboxShape::taskOrder:
            return decodeOutboxObject(json, kTaskOrderShape);
        case OutboxShape::comment:
            return decodeOutboxObject(json, kCommentShape);
        case OutboxShape::instant:
            return decodeOutboxObject(json, kInstantShape);
        case OutboxShape::reminder:
            return decodeOutboxObject(json, kReminderShape);
        case OutboxShape::subtask:
            return decodeOutboxObject(json, kSubtaskShape);
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    throw PlainJson::other_error::create(501, "Unknown Task Outbox shape", &json);
}

TaskOutboxPayload readTaskOutboxPayload(std::string_view text) {
    // Text that is not one complete JSON document throws here, before any shape is applied.
    const PlainJson document = PlainJson::parse(text);
    requireOutboxObject(document);
    OutboxJSONValue mutation =
        decodeOutboxJSONValue(outboxMemberOrNull(document, "mutation"), OutboxShape::payload);
    // The mutation has already been read at this point, so its error comes first when both parts
    // are bad. Other members of the document are ignored.
    return TaskOutboxPayload{.value = std::move(mutation),
                             .delivery = document.at("delivery").get<TaskOutboxDelivery>()};
}

ListOutboxPayload readListOutboxPayload(std::string_view text) {
    // The mutation is the document itself, with no wrapper and no delivery beside it. The parsed
    // document is a temporary, and the returned tree holds its own copies.
    return ListOutboxPayload{
        .value = decodeOutboxJSONValue(PlainJson::parse(text), OutboxShape::listPayload)};
}

}  // namespace quorla::local_db
