/*
 * Turns a Task back into a raw input, and codes Task, CreateTaskInput and the guide reference as
 * JSON. The ordered writers start from an empty object and assign the keys one by one, so the
 * order of the statements is the key order of the output. The ordered readers fill a local value
 * and move it into the target as their last step, so a throw midway leaves the target as it was.
 * The helper chosen for a field decides whether its key must exist and how an absent value is
 * written.
 */
#include "Domain/Task/Task.h"

#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Keeps the key in the output even without a value, which requiredOrNull relies on when the JSON
// is read back.
template <class T>
OrderedJson valueOrNull(const std::optional<T>& value) {
    return value ? toOrderedJson(*value) : OrderedJson(nullptr);
}

// Without a value the object gets no key at all. An optional that holds an empty vector does have
// a value, so it is written as an empty array and stays distinct from an absent one.
template <class T>
void putWhenPresent(OrderedJson& json, const char* key, const std::optional<T>& value) {
    if (value) {
        json[key] = toOrderedJson(*value);
    }
}

// A missing key throws from at(). Null gets no special treatment here and is handed to the type's
// own decoding like any other value.
template <class T>
T required(const OrderedJson& json, const char* key) {
    return fromOrderedJson<T>(json.at(key));
}

// The key must be there; null reads as absent.
template <class T>
std::optional<T> requiredOrNull(const OrderedJson& json, const char* key) {
    // The lookup comes before the null test, so {"completedAt": null} gives none while {} throws.
    // optionalMember differs in that it takes the missing key as none too.
    const OrderedJson& member = json.at(key);
    if (member.is_null()) {
        return std::nullopt;
    }
    return fromOrderedJson<T>(member);
}

}  // namespace

// Copies the fields and leaves the task unchanged. The arrays and the generation always arrive as
// present values, so a task without subtasks gives an empty vector, not an absent one. Designated
// initialisers must follow the declaration order of CreateTaskInput, and a field left out here
// would silently take its default, so a field added to both structs has to be added here as well.
CreateTaskInput createTaskInput(const Task& task) {
    return CreateTaskInput{.appearedAt = task.appearedAt,
                           .recurrenceDue = task.recurrenceDue,
                           .assigneeUserIds = task.assigneeUserIds,
                           .attachments = task.attachments,
                           .subtasks = task.subtasks,
                           .completedAt = task.completedAt,
                           .pinnedAt = task.pinnedAt,
                           .createdByUserId = task.createdByUserId,
                           .due = task.due,
                           .id = task.id,
                           .listId = task.listId,
                           .note = task.note ? std::optional(task.note->value) : std::nullopt,
                           .onboardingGuide = task.onboardingGuide,
                           .orderKey = task.orderKey,
                           .recurrence = task.recurrence,
                           .recurrenceEditedAt = task.recurrenceEditedAt,
                           .reminders = task.reminders,
                           .scheduleGeneration = task.scheduleGeneration,
                           .status = task.status,
                           .title = task.title.value,
                           .titleReadingJa = plainText(task.titleReadingJa),
                           .workspaceId = task.workspaceId};
}

void to_json(nlohmann::json& json, const OnboardingGuideReference& guide) {
    json = nlohmann::json{{"key", guide.key}, {"version", guide.version}};
}

void from_json(const nlohmann::json& json, OnboardingGuideReference& guide) {
    // Both members are decoded before the assignment, so a bad version does not leave a new key
    // beside the old version.
    guide = OnboardingGuideReference{.key = json.at("key").get<CanonicalText>(),
                                     .version = requireNumber(json, "version")};
}

// A Task writes every key, absent values as null.
void to_json(nlohmann::ordered_json& json, const Task& task) {
    // Replaces whatever the target held, so no earlier keys survive among the new ones.
    json = OrderedJson::object();
    json["appearedAt"] = valueOrNull(task.appearedAt);
    json["recurrenceDue"] = valueOrNull(task.recurrenceDue);
    // The arrays are not optional in a Task, so having no assignees is written as an empty array
    // and never as null.
    json["assigneeUserIds"] = toOrderedJson(task.assigneeUserIds);
    json["attachments"] = toOrderedJson(task.attachments);
    json["subtasks"] = toOrderedJson(task.subtasks);
    json["completedAt"] = valueOrNull(task.completedAt);
    json["pinnedAt"] = valueOrNull(task.pinnedAt);
    json["createdByUserId"] = toOrderedJson(task.createdByUserId);
    json["due"] = toOrderedJson(task.due);
    json["id"] = toOrderedJson(task.id);
    json["listId"] = toOrderedJson(task.listId);
    // The reader would accept this key missing, but a Task still writes null, which keeps the set
    // of keys the same for every task.
    json["note"] = valueOrNull(task.note);
    json["onboardingGuide"] = valueOrNull(task.onboardingGuide);
    json["orderKey"] = toOrderedJson(task.orderKey);
    json["recurrence"] = valueOrNull(task.recurrence);
    json["recurrenceEditedAt"] = valueOrNull(task.recurrenceEditedAt);
    json["reminders"] = toOrderedJson(task.reminders);
    json["scheduleGeneration"] = toOrderedJson(task.scheduleGeneration);
    json["status"] = toOrderedJson(task.status);
    json["title"] = toOrderedJson(task.title);
    json["titleReadingJa"] = valueOrNull(task.titleReadingJa);
    json["workspaceId"] = toOrderedJson(task.workspaceId);
}

// Only the note, guide, rule and reading may be missing from a Task.
void from_json(const nlohmann::ordered_json& json, Task& task) {
    Task decoded;
    decoded.appearedAt = requiredOrNull<Instant>(json, "appearedAt");
    decoded.recurrenceDue = requiredOrNull<RecurrenceRelativeDue>(json, "recurrenceDue");
    decoded.assigneeUserIds = required<std::vector<UserId>>(json, "assigneeUserIds");
    decoded.attachments = required<std::vector<TaskAttachment>>(json, "attachments");
    decoded.subtasks = required<std::vector<Subtask>>(json, "subtasks");
    decoded.completedAt = requiredOrNull<Instant>(json, "completedAt");
    decoded.pinnedAt = requiredOrNull<Instant>(json, "pinnedAt");
    decoded.createdByUserId = required<UserId>(json, "createdByUserId");
    decoded.due = required<Due>(json, "due");
    decoded.id = required<TaskId>(json, "id");
    decoded.listId = required<ListId>(json, "listId");
    // A missing key and a null both give none. JSON that lacks the key therefore gains it as null
    // once the task is written again.
    decoded.note = optionalMember<TaskNote>(json, "note");
    decoded.onboardingGuide = optionalMember<OnboardingGuideReference>(json, "onboardingGuide");
    decoded.orderKey = required<OrderKey>(json, "orderKey");
    decoded.recurrence = optionalMember<RecurrenceRuleValue<IanaTimeZone>>(json, "recurrence");
    decoded.recurrenceEditedAt = requiredOrNull<Instant>(json, "recurrenceEditedAt");
    decoded.reminders = required<std::vector<Reminder>>(json, "reminders");
    decoded.scheduleGeneration = required<ScheduleGeneration>(json, "scheduleGeneration");
    decoded.status = required<TaskStatus>(json, "status");
    decoded.title = required<TaskTitle>(json, "title");
    decoded.titleReadingJa = optionalMember<CanonicalText>(json, "titleReadingJa");
    decoded.workspaceId = required<WorkspaceId>(json, "workspaceId");
    // Reached only after every member has decoded; moving hands over the vectors and strings
    // without copying them.
    task = std::move(decoded);
}

// An input writes the five instants and the relative due as null when absent and leaves out its
// other absent values.
void to_json(nlohmann::ordered_json& json, const CreateTaskInput& input) {
    json = OrderedJson::object();
    json["appearedAt"] = valueOrNull(input.appearedAt);
    json["recurrenceDue"] = valueOrNull(input.recurrenceDue);
    // Keeps three states down to two forms: an absent array has no key, while an empty or filled
    // one is written as an array.
    putWhenPresent(json, "assigneeUserIds", input.assigneeUserIds);
    putWhenPresent(json, "attachments", input.attachments);
    putWhenPresent(json, "subtasks", input.subtasks);
    // This key must be written even when there is no instant: the reader below fetches it with
    // requiredOrNull, so leaving it out would make the input's own JSON unreadable. The same holds
    // for "pinnedAt" and "recurrenceEditedAt".
    json["completedAt"] = valueOrNull(input.completedAt);
    json["pinnedAt"] = valueOrNull(input.pinnedAt);
    json["createdByUserId"] = toOrderedJson(input.createdByUserId);
    json["due"] = toOrderedJson(input.due);
    json["id"] = toOrderedJson(input.id);
    json["listId"] = toOrderedJson(input.listId);
    putWhenPresent(json, "note", input.note);
    putWhenPresent(json, "onboardingGuide", input.onboardingGuide);
    json["orderKey"] = toOrderedJson(input.orderKey);
    putWhenPresent(json, "recurrence", input.recurrence);
    json["recurrenceEditedAt"] = valueOrNull(input.recurrenceEditedAt);
    putWhenPresent(json, "reminders", input.reminders);
    putWhenPresent(json, "scheduleGeneration", input.scheduleGeneration);
    json["status"] = toOrderedJson(input.status);
    json["title"] = toOrderedJson(input.title);
    putWhenPresent(json, "titleReadingJa", input.titleReadingJa);
    json["workspaceId"] = toOrderedJson(input.workspaceId);
}

// Of the optional keys of an input only "completedAt", "pinnedAt" and "recurrenceEditedAt" must be
// there.
void from_json(const nlohmann::ordered_json& json, CreateTaskInput& input) {
    // Each key this reader insists on is one that a Task writes too, whereas a Task reader also
    // insists on the arrays and the generation, which an input may leave out.
    CreateTaskInput decoded;
    // Looser than the writer, which always puts this key and the next one in: here a missing key
    // reads as none, while a Task throws for it.
    decoded.appearedAt = optionalMember<Instant>(json, "appearedAt");
    decoded.recurrenceDue = optionalMember<RecurrenceRelativeDue>(json, "recurrenceDue");
    // Absence is kept as it is and not turned into an empty vector, so writing the input again
    // leaves the key out again.
    decoded.assigneeUserIds = optionalMember<std::vector<UserId>>(json, "assigneeUserIds");
    decoded.attachments = optionalMember<std::vector<TaskAttachment>>(json, "attachments");
    decoded.subtasks = optionalMember<std::vector<Subtask>>(json, "subtasks");
    decoded.completedAt = requiredOrNull<Instant>(json, "completedAt");
    decoded.pinnedAt = requiredOrNull<Instant>(json, "pinnedAt");
    decoded.createdByUserId = required<UserId>(json, "createdByUserId");
    decoded.due = required<Due>(json, "due");
    decoded.id = required<TaskId>(json, "id");
    decoded.listId = required<ListId>(json, "listId");
    decoded.note = optionalMember<std::string>(json, "note");
    decoded.onboardingGuide = optionalMember<OnboardingGuideReference>(json, "onboardingGuide");
    decoded.orderKey = required<OrderKey>(json, "orderKey");
    decoded.recurrence = optionalMember<RecurrenceRuleValue<IanaTimeZone>>(json, "recurrence");
    decoded.recurrenceEditedAt = requiredOrNull<Instant>(json, "recurrenceEditedAt");
    decoded.reminders = optionalMember<std::vector<Reminder>>(json, "reminders");
    // No 0 is filled in for a missing generation; the field simply stays absent in the decoded
    // input.
    decoded.scheduleGeneration = optionalMember<ScheduleGeneration>(json, "scheduleGeneration");
    decoded.status = required<TaskStatus>(json, "status");
    // Decoded as a plain string, since an input carries its texts unwrapped; an empty title is not
    // refused here.
    decoded.title = required<std::string>(json, "title");
    decoded.titleReadingJa = optionalMember<std::string>(json, "titleReadingJa");
    decoded.workspaceId = required<WorkspaceId>(json, "workspaceId");
    input = std::move(decoded);
}

}  // namespace quorla::domain
