#include "LocalDBModel/Outbox/OutboxPayloadReader.h"

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Domain/Core/JsonCoding.h"
#include "Domain/Recurrence/RecurrenceLogic.h"
#include "SyncContract/ListMutation.h"
#include "SyncContract/TaskMutationCommands.h"

namespace quorla::local_db {

namespace {

using Json = nlohmann::json;
using Shape = OutboxJSONShape;

constexpr std::string_view kKindKey = "kind";

// The fields of each task command kind, in the order the format lists them.
struct KindFields {
    std::string_view kind;
    std::span<const std::string_view> fields;
};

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

constexpr std::array<KindFields, 15> kTaskCommandFields = {{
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

constexpr std::array<OutboxFieldShape, 4> kPayloadShape = {
    {{"command", Shape::command}, {"localOperationId"}, {"taskId"}, {"workspaceId"}}};
constexpr std::array<OutboxFieldShape, 4> kListPayloadShape = {
    {{"command", Shape::listCommand}, {"listId"}, {"localOperationId"}, {"workspaceId"}}};
constexpr std::array<OutboxFieldShape, 2> kTaskOrderShape = {{{"orderKey"}, {"taskId"}}};
constexpr std::array<OutboxFieldShape, 7> kCommentShape = {{{"id"},
                                                            {"taskId"},
                                                            {"workspaceId"},
                                                            {"authorUserId"},
                                                            {"text"},
                                                            {"createdAt", Shape::instant},
                                                            {"updatedAt", Shape::instant}}};
constexpr std::array<OutboxFieldShape, 1> kNoneDueShape = {{{kKindKey}}};
constexpr std::array<OutboxFieldShape, 3> kScheduledDueShape = {
    {{kKindKey}, {"at", Shape::instant}, {"timeZone"}}};
constexpr std::array<OutboxFieldShape, 2> kInstantShape = {{{"seconds"}, {"nanoseconds"}}};
constexpr std::array<OutboxFieldShape, 2> kReminderShape = {{{"id"}, {"offsetSecondsBeforeDue"}}};
constexpr std::array<OutboxFieldShape, 2> kSubtaskShape = {{{"subtaskId"}, {"text"}}};

// The shape of a task command field; nested objects and arrays have their own.
Shape taskCommandFieldShape(std::string_view key) {
    if (key == "comment") {
        return Shape::comment;
    }
    if (key == "due") {
        return Shape::due;
    }
    if (key == "recurrence") {
        return Shape::recurrence;
    }
    if (key == "reminders") {
        return Shape::reminders;
    }
    if (key == "subtasks") {
        return Shape::subtasks;
    }
    return Shape::value;
}

Shape listCommandFieldShape(std::string_view key) {
    return key == "provisionalTaskOrders" ? Shape::taskOrders : Shape::value;
}

std::span<const std::string_view> listCommandFields(std::string_view kind) {
    const auto commandKind = domain::fromRawValue<sync::ListMutationCommandKind>(kind);
    if (!commandKind) {
        return {};
    }
    return kListCommandFields[static_cast<std::size_t>(*commandKind)];
}

// "kind" followed by `fields`, each with the shape `shapeOf` gives it.
std::vector<OutboxFieldShape> kindAndFields(std::span<const std::string_view> fields,
                                            Shape (*shapeOf)(std::string_view)) {
    std::vector<OutboxFieldShape> shapes{{kKindKey}};
    for (const std::string_view field : fields) {
        shapes.push_back({field, shapeOf(field)});
    }
    return shapes;
}

std::string kindOf(const Json& json) {
    return json.at(kKindKey).get<std::string>();
}

void requireObject(const Json& json) {
    if (!json.is_object()) {
        throw Json::type_error::create(
            302, "type must be object, but is " + std::string(json.type_name()), &json);
    }
}

OutboxJSONValue decodeArray(const Json& json, Shape elementShape) {
    OutboxJSONValue::Array elements;
    for (const Json& element : json.get_ref<const Json::array_t&>()) {
        elements.push_back(decodeOutboxJSONValue(element, elementShape));
    }
    return {std::move(elements)};
}

// A recurrence object replaced by the canonical coding of its validated schedule.
OutboxJSONValue decodeRecurrence(const Json& json) {
    if (json.is_null()) {
        return {OutboxJSONValue::Null{}};
    }
    requireObject(json);
    if (!json.contains("due")) {
        domain::throwDataCorrupted(json, "Unexpected Task Outbox fields");
    }
    auto rule = domain::RecurrenceLogic::createRecurrenceRule(
        json.at("rule").get<domain::RecurrenceRuleValue<std::string>>());
    if (!rule) {
        throw rule.error();
    }
    sync::RecurrenceSchedule schedule{.rule = std::move(*rule), .due = std::nullopt};
    if (const Json& due = json.at("due"); !due.is_null()) {
        auto relativeDue = domain::RecurrenceLogic::createRecurrenceRelativeDue(
            due.get<domain::RecurrenceRelativeDue>(), schedule.rule);
        if (!relativeDue) {
            throw relativeDue.error();
        }
        schedule.due = *relativeDue;
    }
    return Json(nlohmann::ordered_json(schedule)).get<OutboxJSONValue>();
}

const Json& memberOrNull(const Json& object, const char* key) {
    static const Json kNull;
    const auto member = object.find(key);
    return member == object.end() ? kNull : *member;
}

}  // namespace

std::span<const std::string_view> taskCommandFields(std::string_view kind) {
    for (const KindFields& each : kTaskCommandFields) {
        if (each.kind == kind) {
            return each.fields;
        }
    }
    return {};
}

OutboxJSONValue decodeOutboxObject(const Json& json, std::span<const OutboxFieldShape> fields) {
    requireObject(json);
    OutboxJSONValue::Object kept;
    for (const OutboxFieldShape& field : fields) {
        const auto member = json.find(field.key);
        if (member != json.end()) {
            kept.insert_or_assign(std::string(field.key),
                                  decodeOutboxJSONValue(*member, field.shape));
        }
    }
    return {std::move(kept)};
}

OutboxJSONValue decodeOutboxJSONValue(const Json& json, OutboxJSONShape shape) {
    switch (shape) {
        case Shape::taskOrders:
            return decodeArray(json, Shape::taskOrder);
        case Shape::reminders:
            return decodeArray(json, Shape::reminder);
        case Shape::subtasks:
            return decodeArray(json, Shape::subtask);
        case Shape::recurrence:
            return decodeRecurrence(json);
        case Shape::value:
            return json.get<OutboxJSONValue>();
        case Shape::payload:
            return decodeOutboxObject(json, kPayloadShape);
        case Shape::listPayload:
            return decodeOutboxObject(json, kListPayloadShape);
        case Shape::command:
            requireObject(json);
            return decodeOutboxObject(
                json, kindAndFields(taskCommandFields(kindOf(json)), taskCommandFieldShape));
        case Shape::listCommand:
            requireObject(json);
            return decodeOutboxObject(
                json, kindAndFields(listCommandFields(kindOf(json)), listCommandFieldShape));
        case Shape::due:
            requireObject(json);
            if (kindOf(json) == "NONE") {
                return decodeOutboxObject(json, kNoneDueShape);
            }
            return decodeOutboxObject(json, kScheduledDueShape);
        case Shape::taskOrder:
            return decodeOutboxObject(json, kTaskOrderShape);
        case Shape::comment:
            return decodeOutboxObject(json, kCommentShape);
        case Shape::instant:
            return decodeOutboxObject(json, kInstantShape);
        case Shape::reminder:
            return decodeOutboxObject(json, kReminderShape);
        case Shape::subtask:
            return decodeOutboxObject(json, kSubtaskShape);
    }
    throw Json::other_error::create(501, "Unknown Task Outbox shape", &json);
}

TaskOutboxPayload readTaskOutboxPayload(std::string_view text) {
    const Json document = Json::parse(text);
    requireObject(document);
    OutboxJSONValue mutation =
        decodeOutboxJSONValue(memberOrNull(document, "mutation"), Shape::payload);
    return TaskOutboxPayload{.value = std::move(mutation),
                             .delivery = document.at("delivery").get<TaskOutboxDelivery>()};
}

ListOutboxPayload readListOutboxPayload(std::string_view text) {
    return ListOutboxPayload{.value = decodeOutboxJSONValue(Json::parse(text), Shape::listPayload)};
}

}  // namespace quorla::local_db
