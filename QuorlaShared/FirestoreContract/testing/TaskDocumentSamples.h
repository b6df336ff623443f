// Task document bodies written out key by key, for the tests of the task reader and writer.
#pragma once

#include <cstdint>
#include <string>

#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/FirestoreTimestampValue.h"
#include "FirestoreContract/FirestoreValue.h"

namespace quorla::firestore::testing {

// value() throws when create() refuses the numbers, so a mistyped sample time stops the test
// instead of giving it a wrong value.
inline FirestoreTimestampValue documentTime(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return FirestoreTimestampValue::create(seconds, nanoseconds).value();
}

// The nanoseconds default to 0, so a whole-second time such as "dueAt" in storedTaskBody() needs
// one argument only.
inline FirestoreValue timestampField(std::int64_t seconds, std::int64_t nanoseconds = 0) {
    return FirestoreValue{documentTime(seconds, nanoseconds)};
}

// The parameter type turns a plain literal such as 2048 into std::int64_t before the
// FirestoreValue constructor is chosen, so samples do not depend on how that type treats an int.
inline FirestoreValue integerField(std::int64_t value) {
    return FirestoreValue{value};
}

// A key that is present and holds null, which is not the same as a key left out.
// storedSubtaskBody() carries "textReadingJa" this way.
inline const FirestoreValue kNullField{FirestoreNull{}};

// The server times and revision that storedTaskBody() carries.
inline const FirestoreTimestampValue kStoredTaskCreatedAt = documentTime(1700000100, 11);
// Lies 100 seconds after the creation time and has other nanoseconds (22 against 11), so a reader
// that swaps the two fields or loses the fraction gives a visibly different value.
inline const FirestoreTimestampValue kStoredTaskUpdatedAt = documentTime(1700000200, 22);
// Stored under "placementRevision". It differs from the 7 under "scheduleGeneration", so mixing up
// the two integers shows.
inline constexpr std::int64_t kStoredTaskRevision = 5;

// The subtask map of domain::testing::fullTask().
inline FirestoreMap storedSubtaskBody() {
    // The values are spelled out, not taken from the fixture, so a change to the subtask in
    // fullTask() has to be repeated here.
    return FirestoreMap{{"completed", FirestoreValue{true}},
                        {"id", FirestoreValue{"s-1"}},
                        {"orderKey", FirestoreValue{"O~s"}},
                        {"text", FirestoreValue{"step"}},
                        {"textReadingJa", kNullField}};
}

// The attachment map of domain::testing::validAttachment(tag).
inline FirestoreMap storedAttachmentBody(char tag) {
    // The fixture is built only for its content hash, identifier and object key. The size, file
    // name, creation time and MIME type are literals and must be kept equal to the fixture's by
    // hand.
    const domain::TaskAttachment attachment = domain::testing::validAttachment(tag);
    return FirestoreMap{{"byteSize", integerField(2048)},
                        {"contentHash", FirestoreValue{attachment.contentHash.value}},
                        {"fileName", FirestoreValue{"report.pdf"}},
                        {"createdAt", timestampField(1700000000, 5)},
                        {"id", FirestoreValue{attachment.id.value}},
                        {"mimeType", FirestoreValue{"application/pdf"}},
                        {"objectKey", FirestoreValue{attachment.objectKey.value}}};
}

// The daily rule of domain::testing::dailyRule().
inline FirestoreMap storedDailyRuleBody() {
    // The time of day and the anchor date are nested maps of integers: every day at 09:00 UTC,
    // counted from 1 January 2024.
    return FirestoreMap{
        {"every", integerField(1)},
        {"kind", FirestoreValue{"SCHEDULED_DAILY"}},
        {"localTime",
         FirestoreValue{FirestoreMap{{"hour", integerField(9)}, {"minute", integerField(0)}}}},
        {"timeZone", FirestoreValue{"UTC"}},
        {"anchorDate",
         FirestoreValue{FirestoreMap{
             {"day", integerField(1)}, {"month", integerField(1)}, {"year", integerField(2024)}}}}};
}

// The body the server holds for domain::testing::fullTask() (every optional field present, status
// "COMPLETED"), written in the writer's key order.
inline FirestoreMap storedTaskBody() {
    using domain::testing::kJanuaryFirst2024;
    // Most times are offsets in seconds from kJanuaryFirst2024: completed at 20, pinned at 30,
    // recurrence edited at 40 and due at 86400, one day later. Together with the appearance time,
    // the first three carry nanoseconds 1 to 4, each its own, so a field read from the wrong key
    // shows. The assignees stand as "u-2", "u-1", so a reader or writer that sorted them would be
    // noticed. The map is built anew on each call, so a test can change its copy without affecting
    // others.
    return FirestoreMap{
        {"assigneeUserIds",
         FirestoreValue{FirestoreArray{FirestoreValue{"u-2"}, FirestoreValue{"u-1"}}}},
        {"attachments", FirestoreValue{FirestoreArray{FirestoreValue{storedAttachmentBody('a')}}}},
        {"subtasks", FirestoreValue{FirestoreArray{FirestoreValue{storedSubtaskBody()}}}},
        {"appearedAt", timestampField(kJanuaryFirst2024, 1)},
        {"pinnedAt", timestampField(kJanuaryFirst2024 + 30, 3)},
        {"completedAt", timestampField(kJanuaryFirst2024 + 20, 2)},
        {"createdAt", FirestoreValue{kStoredTaskCreatedAt}},
        {"createdByUserId", FirestoreValue{"u-1"}},
        {"dueAt", timestampField(kJanuaryFirst2024 + 86400)},
        {"dueTimeZone", FirestoreValue{"Asia/Tokyo"}},
        {"listId", FirestoreValue{"l-1"}},
        {"note", FirestoreValue{"note"}},
        {"onboardingGuide", FirestoreValue{FirestoreMap{{"key", FirestoreValue{"intro"}},
                                                        {"version", integerField(1)}}}},
        {"orderKey", FirestoreValue{"O~a"}},
        {"placementRevision", integerField(kStoredTaskRevision)},
        {"recordState", FirestoreValue{"ACTIVE"}},
        {"recurrence", FirestoreValue{storedDailyRuleBody()}},
        {"recurrenceDue",
         FirestoreValue{FirestoreMap{
             {"daysAfterAppearance", integerField(1)},
             {"localTime", FirestoreValue{FirestoreMap{{"hour", integerField(8)},
                                                       {"minute", integerField(0)}}}}}}},
        {"recurrenceEditedAt", timestampField(kJanuaryFirst2024 + 40, 4)},
        {"reminders",
         FirestoreValue{FirestoreArray{FirestoreValue{FirestoreMap{
             {"id", FirestoreValue{"r1"}}, {"offsetSecondsBeforeDue", integerField(600)}}}}}},
        {"scheduleGeneration", integerField(7)},
        {"status", FirestoreValue{"COMPLETED"}},
        {"title", FirestoreValue{"Buy milk"}},
        {"titleReadingJa", FirestoreValue{"かう"}},
        {"updatedAt", FirestoreValue{kStoredTaskUpdatedAt}},
    };
}

}  // namespace quorla::firestore::testing
