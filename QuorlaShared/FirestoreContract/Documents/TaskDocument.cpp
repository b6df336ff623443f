/*
 * Turns stored task bodies into validated domain tasks or tombstones, and writes both forms back.
 * Reading runs as a chain in which the first failure ends the work: parseActiveTask checks
 * identifier and state, readTaskInput gathers the typed fields, the domain rules judge them
 * together, and the bookkeeping fields come last. The sync entry point looks at "recordState"
 * first and only then picks the active chain or the tombstone reader. Writing converts every
 * instant before it builds the map, so a failure yields no partial document. Reader and writer
 * share no key list, so a key added to one must be added to the other.
 */
#include "FirestoreContract/Documents/TaskDocument.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "Domain/Recurrence/ReminderLogic.h"
#include "Domain/Task/TaskErrorCodes.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/Time/DueLogic.h"
#include "FirestoreContract/Documents/TaskDocumentPartWriters.h"
#include "FirestoreContract/Documents/TaskDocumentParts.h"
#include "FirestoreContract/FirestoreFieldReaders.h"

namespace quorla::firestore {
namespace {

constexpr auto kTaskDocumentKind = FirestoreEntityKind::task;

using ParsedTask = ParsedPlacedFirestoreEntity<domain::Task>;
using TaskDocumentError = std::unexpected<FirestoreDocumentParseError>;

// Returns a bare std::unexpected, which converts to any std::expected with this error type, so
// readers with different result types can all return it directly. The identifier goes in as
// received, so even a text that is no valid task identifier can be reported.
TaskDocumentError taskDocumentRejected(std::string_view field, std::string_view documentId) {
    return std::unexpected(FirestoreDocumentParseError(std::string(documentId), kTaskDocumentKind,
                                                       std::string(field)));
}

// Where a refusal by the stored task rules is reported, in table order; any other code is the
// title's.
constexpr FirestoreRefusalField kTaskRefusalFields[] = {
    {domain::kTaskReminderIdDuplicated, "reminders"},
    {domain::kTaskReminderLimitExceeded, "reminders"},
    {domain::kTaskReminderRequiresDue, "reminders"},
    {domain::kTaskAssigneeIdDuplicated, "assigneeUserIds"},
    {domain::kTaskTitleReadingJaRequired, "titleReadingJa"},
    {domain::kTaskTitleReadingJaTooLong, "titleReadingJa"},
    {domain::kTaskOnboardingGuideInvalid, "onboardingGuide"},
    {domain::kTaskNoteTooLong, "note"},
};

// Drops from the stored timestamp form to the domain instant and keeps emptiness: a stored `null`
// stays "no instant" and does not become some default time.
std::optional<domain::Instant> instantOf(const std::optional<FirestoreTimestampValue>& timestamp) {
    if (!timestamp) {
        return std::nullopt;
    }
    return instantFromFirestoreTimestamp(*timestamp);
}

// `null`, or a map of "key" (text) and "version" (number); every fault names "onboardingGuide".
// Whether the reference is acceptable is left to the task rules.
std::expected<std::optional<domain::OnboardingGuideReference>, FirestoreDocumentParseError>
readOnboardingGuide(const FirestoreValue* value, std::string_view documentId) {
    // The same name is passed for the inner reads too, so a missing "version" inside the map is
    // reported as "onboardingGuide" and not under its own key.
    constexpr std::string_view kField = "onboardingGuide";
    // Only an explicit `null` means no guide. An absent key arrives here as a null pointer, skips
    // this branch and is left to readMapField.
    if (value != nullptr && value->is<FirestoreNull>()) {
        return std::nullopt;
    }
    auto guide = readMapField(value, kField, kTaskDocumentKind, documentId);
    if (!guide) {
        return std::unexpected(std::move(guide.error()));
    }
    auto key = readStringField(guide->find("key"), kField, kTaskDocumentKind, documentId);
    if (!key) {
        return std::unexpected(std::move(key.error()));
    }
    auto version = readNumberField(guide->find("version"), kField, kTaskDocumentKind, documentId);
    if (!version) {
        return std::unexpected(std::move(version.error()));
    }
    return domain::OnboardingGuideReference{.key = {std::move(*key)}, .version = *version};
}

// Two checks in a row report the same field: first that the value is a number at all, then that
// the domain accepts it as a generation. For example 4294967295 passes both, while 4294967296 is a
// number but is refused by the second.
std::expected<domain::ScheduleGeneration, FirestoreDocumentParseError> readScheduleGeneration(
    const FirestoreMap& body, std::string_view documentId) {
    constexpr std::string_view kField = "scheduleGeneration";
    auto number = readNumberField(body.find(kField), kField, kTaskDocumentKind, documentId);
    if (!number) {
        return std::unexpected(std::move(number.error()));
    }
    auto generation = domain::ReminderLogic::createScheduleGeneration(*number);
    if (!generation) {
        return taskDocumentRejected(kField, documentId);
    }
    return *generation;
}

// "dueAt" and "dueTimeZone" together: both `null` give no due; every other fault is reported at
// "dueAt", except a zone text that names no zone.
std::expected<domain::Due, FirestoreDocumentParseError> readDuePair(const FirestoreMap& body,
                                                                    std::string_view documentId) {
    // The two keys are looked up once and judged as a pair, because a due without its zone, or a
    // zone without its due, is no valid state. Both pointers are tested before use, since find
    // gives null for an absent key.
    const FirestoreValue* dueAt = body.find("dueAt");
    const FirestoreValue* dueTimeZone = body.find("dueTimeZone");
    if (dueAt != nullptr && dueAt->is<FirestoreNull>() && dueTimeZone != nullptr &&
        dueTimeZone->is<FirestoreNull>()) {
        return domain::DueLogic::NO_DUE;
    }
    // A null "dueAt" beside a zone fails below, as a value that is no timestamp.
    const auto* zone = dueTimeZone == nullptr ? nullptr : dueTimeZone->getIf<std::string>();
    // Reached with an absent zone, a `null` zone beside a timestamp, or a zone that is not text.
    // The pair is then incomplete, and the fault is put on "dueAt" even when "dueAt" itself is
    // fine.
    if (zone == nullptr) {
        return taskDocumentRejected("dueAt", documentId);
    }
    auto at = readTimestampField(dueAt, "dueAt", kTaskDocumentKind, documentId);
    if (!at) {
        return std::unexpected(std::move(at.error()));
    }
    // The zone name is checked last, so a body with both a bad timestamp and an unknown zone is
    // reported at "dueAt". "dueTimeZone" is named only when everything else about the pair holds.
    auto timeZone = domain::DueLogic::createIanaTimeZone(*zone);
    if (!timeZone) {
        return taskDocumentRejected("dueTimeZone", documentId);
    }
    return domain::DueLogic::scheduleDue(instantFromFirestoreTimestamp(*at), std::move(*timeZone));
}

// The four timestamps of presence and state: "completedAt" is `null` exactly while the status is
// open, "recurrenceEditedAt" may be a timestamp only once completed.
struct TaskMoments {
    // An empty optional stands for a stored `null`. The values stay in timestamp form here, and
    // readTaskInput converts them when it fills the input.
    std::optional<FirestoreTimestampValue> appearedAt;
    std::optional<FirestoreTimestampValue> pinnedAt;
    std::optional<FirestoreTimestampValue> completedAt;
    std::optional<FirestoreTimestampValue> recurrenceEditedAt;
};

// Needs the status already parsed, because two of the four fields are valid or not depending on
// it. The fields are read in the documented checking order, which decides the field named when
// several are wrong.
std::expected<TaskMoments, FirestoreDocumentParseError> readTaskMoments(
    const FirestoreMap& body, domain::TaskStatus status, std::string_view documentId) {
    // One key serves as both lookup name and reported field, so the two cannot drift apart.
    const auto nullable = [&](std::string_view key) {
        return readNullableTimestampField(body.find(key), key, kTaskDocumentKind, documentId);
    };
    auto appearedAt = nullable("appearedAt");
    if (!appearedAt) {
        return std::unexpected(std::move(appearedAt.error()));
    }
    auto pinnedAt = nullable("pinnedAt");
    if (!pinnedAt) {
        return std::unexpected(std::move(pinnedAt.error()));
    }
    const bool completed = status == domain::TaskStatus::completed;
    auto completedAt = nullable("completedAt");
    // A failed read short-circuits, so the inner optional is looked at only when there is one. The
    // comparison then demands agreement both ways: an open task with a timestamp gives true !=
    // false and a completed task with `null` gives false != true, and both are refused.
    if (!completedAt || completedAt->has_value() != completed) {
        return taskDocumentRejected("completedAt", documentId);
    }
    auto recurrenceEditedAt = nullable("recurrenceEditedAt");
    // Unlike "completedAt" this rule runs one way: a completed task may have `null` here, but a
    // task that is not completed may not have a timestamp.
    if (!recurrenceEditedAt || (recurrenceEditedAt->has_value() && !completed)) {
        return taskDocumentRejected("recurrenceEditedAt", documentId);
    }
    return TaskMoments{.appearedAt = *appearedAt,
                       .pinnedAt = *pinnedAt,
                       .completedAt = *completedAt,
                       .recurrenceEditedAt = *recurrenceEditedAt};
}

// Keys 2 to 22 of the active form, read in checking order into the input of the task rules.
std::expected<domain::CreateTaskInput, FirestoreDocumentParseError> readTaskInput(
    const domain::WorkspaceId& workspaceId, domain::TaskId id, std::string_view documentId,
    const FirestoreMap& body) {
    // These two helpers check the type only. Whether a text is acceptable as a title, reading or
    // note is decided later by createTaskFromStored, when all fields are known.
    const auto text = [&](std::string_view key) {
        return readStringField(body.find(key), key, kTaskDocumentKind, documentId);
    };
    const auto nullableText = [&](std::string_view key) {
        return readNullableStringField(body.find(key), key, kTaskDocumentKind, documentId);
    };
    // The identifier reader gets the domain factory as a function pointer, so the rules for a list
    // identifier stay in the domain and a refusal is still reported under "listId".
    auto listId = readIdentifierField(body.find("listId"), "listId", kTaskDocumentKind, documentId,
                                      &domain::Identifiers::createListId);
    if (!listId) {
        return std::unexpected(std::move(listId.error()));
    }
    auto createdBy = readUserIdField(body.find("createdByUserId"), "createdByUserId",
                                     kTaskDocumentKind, documentId);
    if (!createdBy) {
        return std::unexpected(std::move(createdBy.error()));
    }
    auto title = text("title");
    if (!title) {
        return std::unexpected(std::move(title.error()));
    }
    auto titleReadingJa = nullableText("titleReadingJa");
    if (!titleReadingJa) {
        return std::unexpected(std::move(titleReadingJa.error()));
    }
    auto note = nullableText("note");
    if (!note) {
        return std::unexpected(std::move(note.error()));
    }
    auto onboardingGuide = readOnboardingGuide(body.find("onboardingGuide"), documentId);
    if (!onboardingGuide) {
        return std::unexpected(std::move(onboardingGuide.error()));
    }
    auto statusText = text("status");
    // A failed read and a text that names no status both end as an empty optional and are rejected
    // together below. The error held by statusText is dropped, and a new one for the same field
    // takes its place.
    const auto status =
        statusText ? domain::fromRawValue<domain::TaskStatus>(*statusText) : std::nullopt;
    if (!status) {
        return taskDocumentRejected("status", documentId);
    }
    // Must follow the status, which it uses to judge "completedAt" and "recurrenceEditedAt".
    auto moments = readTaskMoments(body, *status, documentId);
    if (!moments) {
        return std::unexpected(std::move(moments.error()));
    }
    // Any text passes at this step; it is wrapped as an OrderKey below without a further check in
    // this function.
    auto orderKey = text("orderKey");
    if (!orderKey) {
        return std::unexpected(std::move(orderKey.error()));
    }
    auto subtasks = parseTaskSubtasks(body.find("subtasks"), documentId);
    if (!subtasks) {
        return std::unexpected(std::move(subtasks.error()));
    }
    auto assignees = parseTaskAssigneeUserIds(body.find("assigneeUserIds"), documentId);
    if (!assignees) {
        return std::unexpected(std::move(assignees.error()));
    }
    auto attachments = parseTaskAttachments(body.find("attachments"), documentId);
    if (!attachments) {
        return std::unexpected(std::move(attachments.error()));
    }
    auto reminders = parseTaskReminders(body.find("reminders"), documentId);
    if (!reminders) {
        return std::unexpected(std::move(reminders.error()));
    }
    auto generation = readScheduleGeneration(body, documentId);
    if (!generation) {
        return std::unexpected(std::move(generation.error()));
    }
    auto recurrence = parseTaskRecurrence(body.find("recurrence"), documentId);
    if (!recurrence) {
        return std::unexpected(std::move(recurrence.error()));
    }
    // Takes the parsed recurrence as well as its own value, so "recurrence" has to be read first
    // and must not be moved from before this call.
    auto recurrenceDue =
        parseTaskRecurrenceDue(body.find("recurrenceDue"), *recurrence, documentId);
    if (!recurrenceDue) {
        return std::unexpected(std::move(recurrenceDue.error()));
    }
    auto due = readDuePair(body, documentId);
    if (!due) {
        return std::unexpected(std::move(due.error()));
    }
    // All reads have succeeded by now, so each result can be unwrapped and moved out. The
    // workspace and task identifiers come from the caller, not from the body.
    return domain::CreateTaskInput{.appearedAt = instantOf(moments->appearedAt),
                                   .recurrenceDue = std::move(*recurrenceDue),
                                   .assigneeUserIds = std::move(*assignees),
                                   .attachments = std::move(*attachments),
                                   .subtasks = std::move(*subtasks),
                                   .completedAt = instantOf(moments->completedAt),
                                   .pinnedAt = instantOf(moments->pinnedAt),
                                   .createdByUserId = std::move(*createdBy),
                                   .due = std::move(*due),
                                   .id = std::move(id),
                                   .listId = std::move(*listId),
                                   .note = std::move(*note),
                                   .onboardingGuide = std::move(*onboardingGuide),
                                   .orderKey = domain::OrderKey{std::move(*orderKey)},
                                   .recurrence = std::move(*recurrence),
                                   .recurrenceEditedAt = instantOf(moments->recurrenceEditedAt),
                                   .reminders = std::move(*reminders),
                                   .scheduleGeneration = *generation,
                                   .status = *status,
                                   .title = std::move(*title),
                                   .titleReadingJa = std::move(*titleReadingJa),
                                   .workspaceId = workspaceId};
}

// Shared by both forms of parseTaskDocument and by the active branch of the sync reader. The order
// of its steps is part of the contract: a body that breaks a task rule and also lacks "createdAt"
// is reported for the rule, because the bookkeeping fields are read afterwards.
std::expected<ParsedTask, FirestoreDocumentParseError> parseActiveTask(
    const domain::WorkspaceId& workspaceId, std::string_view documentId, const FirestoreMap& body) {
    auto id = domain::Identifiers::createTaskId(std::string(documentId));
    if (!id) {
        return taskDocumentRejected("$documentId", documentId);
    }
    // An absent key, a value that is not text and any other text are treated alike. The sync
    // reader has already made this test, but parseTaskDocument arrives here without it, so it is
    // what turns a tombstone away there.
    const FirestoreValue* recordState = body.find("recordState");
    const auto* state = recordState == nullptr ? nullptr : recordState->getIf<std::string>();
    if (state == nullptr || *state != kFirestoreRecordStateActive) {
        return taskDocumentRejected("recordState", documentId);
    }
    auto input = readTaskInput(workspaceId, std::move(*id), documentId, body);
    if (!input) {
        return std::unexpected(std::move(input.error()));
    }
    // Rules that span several fields can only run on the complete input. The error holds a code
    // and no field name, so the code is looked up in kTaskRefusalFields; kTaskReminderRequiresDue,
    // for instance, is reported at "reminders", not at "dueAt".
    auto task = domain::TaskLogic::createTaskFromStored(std::move(*input));
    if (!task) {
        return taskDocumentRejected(fieldOfRefusal(task.error().code, kTaskRefusalFields, "title"),
                                    documentId);
    }
    auto createdAt =
        readTimestampField(body.find("createdAt"), "createdAt", kTaskDocumentKind, documentId);
    if (!createdAt) {
        return std::unexpected(std::move(createdAt.error()));
    }
    auto updatedAt =
        readTimestampField(body.find("updatedAt"), "updatedAt", kTaskDocumentKind, documentId);
    if (!updatedAt) {
        return std::unexpected(std::move(updatedAt.error()));
    }
    // Kept beside the entity in the result, not inside it, as are the two timestamps; the writer
    // therefore takes all three as separate arguments.
    auto revision = readPlacementRevision(body, kTaskDocumentKind, documentId);
    if (!revision) {
        return std::unexpected(std::move(revision.error()));
    }
    return ParsedTask{.createdAt = *createdAt,
                      .entity = std::move(*task),
                      .updatedAt = *updatedAt,
                      .placementRevision = *revision};
}

// Writes an explicit `null` instead of leaving the key out, because the reader refuses a body in
// which a nullable key is absent.
FirestoreValue timestampOrNull(const std::optional<FirestoreTimestampValue>& timestamp) {
    return timestamp ? FirestoreValue{*timestamp} : FirestoreValue{FirestoreNull{}};
}

// Takes a pointer so that the note and the title reading, which are held in separate optionals,
// can both pass their inner text. The pointer is used only during the call, and the text is copied
// into the value.
FirestoreValue textOrNull(const std::string* text) {
    return text != nullptr ? FirestoreValue{*text} : FirestoreValue{FirestoreNull{}};
}

// The instant as a timestamp, none for none; fails outside the timestamp bounds.
std::expected<std::optional<FirestoreTimestampValue>, FirestoreTimestampError> optionalTimestamp(
    const std::optional<domain::Instant>& instant) {
    // No instant is a success with an empty optional, not an error. Callers thus see two layers:
    // the outer one tells whether the conversion worked, the inner one whether there was anything
    // to convert.
    if (!instant) {
        return std::nullopt;
    }
    return firestoreTimestampFromInstant(*instant);
}

}  // namespace

std::expected<ParsedTask, FirestoreDocumentParseError> parseTaskDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId, const FirestoreMap& body) {
    return parseActiveTask(workspaceId, documentId, body);
}

// Unwraps the value to its map, then follows the same path as the map form, so both give the same
// result for the same fields.
std::expected<ParsedTask, FirestoreDocumentParseError> parseTaskDocument(
    const domain::WorkspaceId& workspaceId, std::string_view documentId,
    const FirestoreValue& body) {
    auto map = readDocumentMap(body, kTaskDocumentKind, documentId);
    if (!map) {
        return std::unexpected(std::move(map.error()));
    }
    return parseActiveTask(workspaceId, documentId, **map);
}

// Because the state is checked before the identifier, a document with both wrong is reported at
// "recordState" here, while parseTaskDocument reports "$documentId".
std::expected<ParsedFirestoreSyncDocument<domain::Task>, FirestoreDocumentParseError>
parseTaskSyncDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                      const FirestoreMap& body) {
    const FirestoreValue* recordState = body.find("recordState");
    const auto* state = recordState == nullptr ? nullptr : recordState->getIf<std::string>();
    if (state != nullptr && *state == kFirestoreRecordStateActive) {
        auto parsed = parseActiveTask(workspaceId, documentId, body);
        if (!parsed) {
            return std::unexpected(std::move(parsed.error()));
        }
        return ParsedFirestoreSyncDocument<domain::Task>{
            ActiveFirestoreSyncDocument<domain::Task>{std::move(*parsed)}};
    }
    // The tombstone branch reads none of the task fields and does not use the workspace
    // identifier, so a deleted document is accepted without them.
    if (state != nullptr && *state == kFirestoreRecordStateDeleted) {
        auto tombstone = readFirestoreTombstone(body, kTaskDocumentKind, documentId);
        if (!tombstone) {
            return std::unexpected(std::move(tombstone.error()));
        }
        return ParsedFirestoreSyncDocument<domain::Task>{std::move(*tombstone)};
    }
    return taskDocumentRejected("recordState", documentId);
}

std::expected<ParsedFirestoreSyncDocument<domain::Task>, FirestoreDocumentParseError>
parseTaskSyncDocument(const domain::WorkspaceId& workspaceId, std::string_view documentId,
                      const FirestoreValue& body) {
    // The map must be obtained first, since "recordState" can only be looked up in one. The rest
    // is left to the map form.
    auto map = readDocumentMap(body, kTaskDocumentKind, documentId);
    if (!map) {
        return std::unexpected(std::move(map.error()));
    }
    return parseTaskSyncDocument(workspaceId, documentId, **map);
}

// Instants are converted in a fixed order: the due, the attachments, then the four moments. The
// first one out of bounds supplies the error, and the other fields are copied only after all have
// passed.
std::expected<FirestoreMap, FirestoreTimestampError> serializeTaskDocument(
    const domain::Task& task, const FirestoreTimestampValue& createdAt,
    const FirestoreTimestampValue& updatedAt, std::int64_t placementRevision) {
    // Both start as `null` and are replaced together, and only after the instant has converted.
    // This keeps the pair in one of the two states readDuePair accepts: both `null`, or a
    // timestamp with a zone text.
    FirestoreValue dueAt{FirestoreNull{}};
    FirestoreValue dueTimeZone{FirestoreNull{}};
    if (const auto* scheduled = std::get_if<domain::ScheduledDue>(&task.due)) {
        auto at = firestoreTimestampFromInstant(scheduled->at);
        if (!at) {
            return std::unexpected(at.error());
        }
        dueAt = FirestoreValue{*at};
        dueTimeZone = FirestoreValue{scheduled->timeZone.value};
    }
    FirestoreArray attachments;
    attachments.reserve(task.attachments.size());
    for (const domain::TaskAttachment& attachment : task.attachments) {
        // Unlike subtasks and reminders, an attachment can fail to be written, because it holds an
        // instant; one failure gives up the whole document.
        auto written = serializeTaskAttachment(attachment);
        if (!written) {
            return std::unexpected(written.error());
        }
        attachments.push_back(std::move(*written));
    }
    const auto appearedAt = optionalTimestamp(task.appearedAt);
    const auto pinnedAt = optionalTimestamp(task.pinnedAt);
    const auto completedAt = optionalTimestamp(task.completedAt);
    const auto recurrenceEditedAt = optionalTimestamp(task.recurrenceEditedAt);
    // Tests the outer layer only: a moment that is simply not set holds an empty optional and
    // passes. If both the pin and the completion are out of bounds, the pin's error is returned,
    // as it stands earlier in the list. The unchecked unwrapping in the map below relies on this
    // loop.
    for (const auto* moment : {&appearedAt, &pinnedAt, &completedAt, &recurrenceEditedAt}) {
        if (!moment->has_value()) {
            return std::unexpected(moment->error());
        }
    }

    FirestoreArray assignees;
    assignees.reserve(task.assigneeUserIds.size());
    for (const domain::UserId& userId : task.assigneeUserIds) {
        assignees.push_back(FirestoreValue{userId.value});
    }
    FirestoreArray subtasks;
    subtasks.reserve(task.subtasks.size());
    for (const domain::Subtask& subtask : task.subtasks) {
        subtasks.push_back(serializeTaskSubtask(subtask));
    }
    FirestoreArray reminders;
    reminders.reserve(task.reminders.size());
    for (const domain::Reminder& reminder : task.reminders) {
        // The offset is brace-initialized to 64 bits, which compiles only while the conversion
        // cannot lose a value.
        reminders.push_back(FirestoreValue{
            FirestoreMap{{"id", FirestoreValue{reminder.id.value}},
                         {"offsetSecondsBeforeDue",
                          FirestoreValue{std::int64_t{reminder.offsetSecondsBeforeDue.value}}}}});
    }
    FirestoreValue onboardingGuide{FirestoreNull{}};
    if (task.onboardingGuide) {
        onboardingGuide = FirestoreValue{
            FirestoreMap{{"key", FirestoreValue{task.onboardingGuide->key.value}},
                         {"version", FirestoreValue::number(task.onboardingGuide->version)}}};
    }
    // The task and workspace identifiers are not among the keys, since the reader is given them by
    // its caller. "recordState" is a constant here, not a property of the task, and
    // "placementRevision" and the two bookkeeping timestamps come from the arguments. The local
    // arrays and values are moved in and must not be used afterwards.
    return FirestoreMap{
        {"assigneeUserIds", FirestoreValue{std::move(assignees)}},
        {"attachments", FirestoreValue{std::move(attachments)}},
        {"subtasks", FirestoreValue{std::move(subtasks)}},
        {"appearedAt", timestampOrNull(*appearedAt)},
        {"pinnedAt", timestampOrNull(*pinnedAt)},
        {"completedAt", timestampOrNull(*completedAt)},
        {"createdAt", FirestoreValue{createdAt}},
        {"createdByUserId", FirestoreValue{task.createdByUserId.value}},
        {"dueAt", std::move(dueAt)},
        {"dueTimeZone", std::move(dueTimeZone)},
        {"listId", FirestoreValue{task.listId.value}},
        {"note", textOrNull(task.note ? &task.note->value : nullptr)},
        {"onboardingGuide", std::move(onboardingGuide)},
        {"orderKey", FirestoreValue{task.orderKey.value}},
        {"placementRevision", FirestoreValue{placementRevision}},
        {"recordState", FirestoreValue{kFirestoreRecordStateActive}},
        {"recurrence", task.recurrence ? serializeTaskRecurrence(*task.recurrence)
                                       : FirestoreValue{FirestoreNull{}}},
        {"recurrenceDue", task.recurrenceDue ? serializeTaskRecurrenceDue(*task.recurrenceDue)
                                             : FirestoreValue{FirestoreNull{}}},
        {"recurrenceEditedAt", timestampOrNull(*recurrenceEditedAt)},
        {"reminders", FirestoreValue{std::move(reminders)}},
        {"scheduleGeneration", FirestoreValue{std::int64_t{task.scheduleGeneration.value}}},
        {"status", FirestoreValue{std::string(domain::toRawValue(task.status))}},
        {"title", FirestoreValue{task.title.value}},
        {"titleReadingJa", textOrNull(task.titleReadingJa ? &task.titleReadingJa->value : nullptr)},
        {"updatedAt", FirestoreValue{updatedAt}},
    };
}

// Cannot fail, unlike the active writer, because the instants arrive already as timestamps. The
// "DELETED" state is what sends the document to the tombstone branch of parseTaskSyncDocument.
// Nothing of the task's content is kept, only when and why it was deleted and its placement
// revision.
FirestoreMap serializeTaskTombstoneDocument(const FirestoreTimestampValue& deletedAt,
                                            const FirestoreTimestampValue& updatedAt,
                                            TaskDeletionReason reason,
                                            std::int64_t placementRevision) {
    return FirestoreMap{
        {"deletedAt", FirestoreValue{deletedAt}},
        {"deletionReason", FirestoreValue{std::string(domain::toRawValue(reason))}},
        {"placementRevision", FirestoreValue{placementRevision}},
        {"recordState", FirestoreValue{kFirestoreRecordStateDeleted}},
        {"updatedAt", FirestoreValue{updatedAt}},
    };
}

}  // namespace quorla::firestore
