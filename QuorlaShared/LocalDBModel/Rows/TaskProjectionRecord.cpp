/*
 * Converts a task row to a JSON object and back, covering every column of the record. The writer
 * assigns the keys in the struct's order and writes empty optionals as null; the reader accepts
 * null or a missing key for those same fields and insists on the rest. A row therefore keeps its
 * field values through a write and a read. A new field has to be added to the struct, the writer
 * and the reader together, in the same place in each.
 */
#include "LocalDBModel/Rows/TaskProjectionRecord.h"

#include "LocalDBModel/Rows/RowCoding.h"

namespace quorla::local_db {

void to_json(nlohmann::ordered_json& json, const TaskProjectionRecord& row) {
    // An ordered object keeps keys in the order they are first assigned, so the sequence of the
    // lines below is the sequence of the output. Reordering them changes the serialized text,
    // though not what the reader gets from it.
    json = nlohmann::ordered_json::object();
    // An instant is written as two separate keys, nanoseconds before seconds. A task that has not
    // appeared has null under both; a whole second has 0 under the first, which is a value and not
    // an absence.
    json["appearedAtNanoseconds"] = row_coding::valueOrNull(row.appearedAtNanoseconds);
    json["appearedAtSeconds"] = row_coding::valueOrNull(row.appearedAtSeconds);
    // This field is already JSON text and is written as a string, not as nested JSON. An empty
    // array therefore appears as the quoted text "[]", and a consumer has to parse it a second
    // time. The two recurrence fields below work the same way when present.
    json["attachmentsJson"] = row.attachmentsJson;
    json["completedAtNanoseconds"] = row_coding::valueOrNull(row.completedAtNanoseconds);
    json["completedAtSeconds"] = row_coding::valueOrNull(row.completedAtSeconds);
    // The pinned pair stands here and not in alphabetical order, matching its place in the struct.
    json["pinnedAtNanoseconds"] = row_coding::valueOrNull(row.pinnedAtNanoseconds);
    json["pinnedAtSeconds"] = row_coding::valueOrNull(row.pinnedAtSeconds);
    json["createdByUserId"] = row.createdByUserId;
    json["dueAtNanoseconds"] = row_coding::valueOrNull(row.dueAtNanoseconds);
    json["dueAtSeconds"] = row_coding::valueOrNull(row.dueAtSeconds);
    json["dueTimeZone"] = row_coding::valueOrNull(row.dueTimeZone);
    json["id"] = row.id;
    json["listId"] = row.listId;
    json["note"] = row_coding::valueOrNull(row.note);
    json["noteNormalized"] = row_coding::valueOrNull(row.noteNormalized);
    json["onboardingGuideKey"] = row_coding::valueOrNull(row.onboardingGuideKey);
    json["onboardingGuideVersion"] = row_coding::valueOrNull(row.onboardingGuideVersion);
    json["orderKey"] = row.orderKey;
    json["projectionVersion"] = row.projectionVersion;
    json["recurrenceDueJson"] = row_coding::valueOrNull(row.recurrenceDueJson);
    json["recurrenceJson"] = row_coding::valueOrNull(row.recurrenceJson);
    json["recurrenceEditedAtNanoseconds"] =
        row_coding::valueOrNull(row.recurrenceEditedAtNanoseconds);
    json["recurrenceEditedAtSeconds"] = row_coding::valueOrNull(row.recurrenceEditedAtSeconds);
    // Required, unlike the recurrence fields above it: a task that does not recur still has a
    // generation, 0 by default.
    json["scheduleGeneration"] = row.scheduleGeneration;
    json["status"] = row.status;
    json["title"] = row.title;
    json["titleNormalized"] = row.titleNormalized;
    json["titleReadingJa"] = row_coding::valueOrNull(row.titleReadingJa);
    json["titleReadingJaNormalized"] = row_coding::valueOrNull(row.titleReadingJaNormalized);
    json["workspaceId"] = row.workspaceId;
}

void from_json(const nlohmann::json& json, TaskProjectionRecord& row) {
    // The braces build a complete temporary, reading the fields from top to bottom, and only then
    // is it assigned. If title is missing, the error is thrown after many fields have been read,
    // yet the caller's row is unchanged. Optional fields absent from the JSON also clear what the
    // row held before, since nothing is merged. An initializer forgotten here would leave its
    // field at the default without any error.
    row = TaskProjectionRecord{
        .appearedAtNanoseconds = row_coding::optionalInteger(json, "appearedAtNanoseconds"),
        .appearedAtSeconds = row_coding::optionalInteger(json, "appearedAtSeconds"),
        .attachmentsJson = row_coding::requireText(json, "attachmentsJson"),
        .completedAtNanoseconds = row_coding::optionalInteger(json, "completedAtNanoseconds"),
        .completedAtSeconds = row_coding::optionalInteger(json, "completedAtSeconds"),
        .pinnedAtNanoseconds = row_coding::optionalInteger(json, "pinnedAtNanoseconds"),
        .pinnedAtSeconds = row_coding::optionalInteger(json, "pinnedAtSeconds"),
        .createdByUserId = row_coding::requireText(json, "createdByUserId"),
        .dueAtNanoseconds = row_coding::optionalInteger(json, "dueAtNanoseconds"),
        .dueAtSeconds = row_coding::optionalInteger(json, "dueAtSeconds"),
        .dueTimeZone = row_coding::optionalText(json, "dueTimeZone"),
        .id = row_coding::requireText(json, "id"),
        .listId = row_coding::requireText(json, "listId"),
        .note = row_coding::optionalText(json, "note"),
        .noteNormalized = row_coding::optionalText(json, "noteNormalized"),
        .onboardingGuideKey = row_coding::optionalText(json, "onboardingGuideKey"),
        .onboardingGuideVersion = row_coding::optionalInteger(json, "onboardingGuideVersion"),
        .orderKey = row_coding::requireText(json, "orderKey"),
        .projectionVersion = row_coding::requireInteger(json, "projectionVersion"),
        .recurrenceDueJson = row_coding::optionalText(json, "recurrenceDueJson"),
        .recurrenceJson = row_coding::optionalText(json, "recurrenceJson"),
        .recurrenceEditedAtNanoseconds =
            row_coding::optionalInteger(json, "recurrenceEditedAtNanoseconds"),
        .recurrenceEditedAtSeconds = row_coding::optionalInteger(json, "recurrenceEditedAtSeconds"),
        .scheduleGeneration = row_coding::requireInteger(json, "scheduleGeneration"),
        .status = row_coding::requireText(json, "status"),
        .title = row_coding::requireText(json, "title"),
        .titleNormalized = row_coding::requireText(json, "titleNormalized"),
        .titleReadingJa = row_coding::optionalText(json, "titleReadingJa"),
        .titleReadingJaNormalized = row_coding::optionalText(json, "titleReadingJaNormalized"),
        .workspaceId = row_coding::requireText(json, "workspaceId")};
}

void from_json(const nlohmann::ordered_json& json, TaskProjectionRecord& row) {
    // Converts the whole object so that the field list exists only once. The JSON texts inside the
    // row are plain strings and are copied untouched.
    from_json(nlohmann::json(json), row);
}

}  // namespace quorla::local_db
