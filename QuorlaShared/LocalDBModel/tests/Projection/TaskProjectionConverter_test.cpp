/*
 * Turns tasks into their four kinds of stored rows and back, and pins the exact columns, JSON
 * texts and error reasons. rowsOf writes the task, subtask, reminder and assignee rows with a
 * single version, and read joins them into a task again. The failure tests take such rows from a
 * fixture, damage them and compare the error that read returns. The attachment tests replace only
 * the JSON column, and the last of them also compares the result with a task built again by the
 * domain rules.
 */
#include "LocalDBModel/Projection/TaskProjectionConverter.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Task/TaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/Projection/TaskJsonColumns.h"

namespace quorla::local_db::ProjectionConverter {
namespace {

using domain::testing::fullTask;
using domain::testing::minimalTask;

// Parent and child rows have to share one version: the read refuses a subtask or assignee row
// whose version differs from the task row's.
constexpr ProjectionVersion kTaskRowVersion{1};

// Keeps all rows of one task together, so that a test can change any of them before reading them
// back.
struct TaskRows {
    TaskProjectionRecord task;
    std::vector<SubtaskProjectionRecord> subtasks;
    std::vector<TaskReminderProjectionRecord> reminders;
    std::vector<TaskAssigneeProjectionRecord> assignees;
};

// Every row kind is written from the same task and version, which gives a consistent set that read
// accepts as it stands.
TaskRows rowsOf(const domain::Task& task) {
    return {toTaskProjection(task, kTaskRowVersion), toSubtaskProjections(task, kTaskRowVersion),
            toTaskReminderProjections(task, kTaskRowVersion),
            toTaskAssigneeProjections(task, kTaskRowVersion)};
}

// The same rows under another task id, or in another workspace; the child rows follow.
void renameTask(TaskRows& rows, const std::string& id) {
    rows.task.id = id;
    const auto follow = [&id](auto& children) {
        for (auto& child : children) {
            child.taskId = id;
        }
    };
    // Child rows carry their own copy of the task id. Left behind, they would all mismatch, and a
    // test could not show that the one row it changes afterwards is the cause.
    follow(rows.subtasks);
    follow(rows.reminders);
    follow(rows.assignees);
}

// The workspace id is repeated in the child rows as well, so it has to change in all of them
// together for the set to stay readable.
void moveToWorkspace(TaskRows& rows, const std::string& id) {
    rows.task.workspaceId = id;
    const auto follow = [&id](auto& children) {
        for (auto& child : children) {
            child.workspaceId = id;
        }
    };
    follow(rows.subtasks);
    follow(rows.reminders);
    follow(rows.assignees);
}

// Gives the task, or the one error at which the conversion stopped. Tests compare this result
// directly with a task or with std::unexpected.
ConversionResult<domain::Task> read(const TaskRows& rows) {
    return fromTaskProjection(rows.task, rows.subtasks, rows.reminders, rows.assignees);
}

TEST(TaskProjectionConverter, WritesEveryColumnOfAFullTask) {
    const domain::Task task = fullTask();
    const TaskProjectionRecord row = toTaskProjection(task, kTaskRowVersion);
    // The id appears twice in the expected JSON: as the id member and as the last part of
    // objectKey.
    const std::string attachmentId = std::string(20, 'x') + "aA";
    // The text is compared exactly, so members must come in sorted key order at both levels:
    // byteSize first, objectKey last, and nanoseconds before seconds inside createdAt.
    EXPECT_EQ(
        row.attachmentsJson,
        R"([{"byteSize":2048,"contentHash":"sha256:)" + std::string(64, 'a') +
            R"(","createdAt":{"nanoseconds":5,"seconds":1700000000},"fileName":"report.pdf","id":")" +
            attachmentId + R"(","mimeType":"application/pdf","objectKey":"task-attachments/)" +
            attachmentId + R"("}])");
    EXPECT_EQ(row.recurrenceJson,
              R"({"anchorDate":{"day":1,"month":1,"year":2024},"every":1,"kind":"SCHEDULED_DAILY",)"
              R"("localTime":{"hour":9,"minute":0},"timeZone":"UTC"})");
    EXPECT_EQ(row.recurrenceDueJson,
              R"({"daysAfterAppearance":1,"localTime":{"hour":8,"minute":0}})");
    // 86400 seconds is one day, so the due instant lies a day after the fixture's base time.
    EXPECT_EQ(row.dueAtSeconds, domain::testing::kJanuaryFirst2024 + 86400);
    EXPECT_EQ(row.dueAtNanoseconds, 0);
    EXPECT_EQ(row.dueTimeZone, "Asia/Tokyo");
    // The instants checked here have different small offsets, such as 1 ns for appearedAt, 20 s
    // for completedAt, 3 ns for pinnedAt and 40 s for recurrenceEditedAt. A value written to
    // another instant's column therefore shows up.
    EXPECT_EQ(row.appearedAtNanoseconds, 1);
    EXPECT_EQ(row.completedAtSeconds, domain::testing::kJanuaryFirst2024 + 20);
    EXPECT_EQ(row.pinnedAtNanoseconds, 3);
    EXPECT_EQ(row.recurrenceEditedAtSeconds, domain::testing::kJanuaryFirst2024 + 40);
    EXPECT_EQ(row.onboardingGuideKey, "intro");
    EXPECT_EQ(row.onboardingGuideVersion, 1);
    EXPECT_EQ(row.scheduleGeneration, 7);
    EXPECT_EQ(row.status, "COMPLETED");
    EXPECT_EQ(row.titleNormalized, "buy milk");
    EXPECT_EQ(row.noteNormalized, "note");
    EXPECT_EQ(row.titleReadingJaNormalized, "かう");
    EXPECT_EQ(row.projectionVersion, 1);

    // Version 4 instead of the usual 1 shows that child rows take the version passed in.
    const auto subtasks = toSubtaskProjections(task, ProjectionVersion{4});
    ASSERT_EQ(subtasks.size(), 1u);
    EXPECT_EQ(subtasks[0], (SubtaskProjectionRecord{.completed = true,
                                                    .id = "s-1",
                                                    .orderKey = "O~s",
                                                    .projectionVersion = 4,
                                                    .taskId = "t-1",
                                                    .text = "step",
                                                    .textNormalized = "step",
                                                    .textReadingJa = std::nullopt,
                                                    .textReadingJaNormalized = std::nullopt,
                                                    .workspaceId = "w-1"}));
    const std::vector expectedReminders{TaskReminderProjectionRecord{.id = "r1",
                                                                     .offsetSecondsBeforeDue = 600,
                                                                     .projectionVersion = 1,
                                                                     .taskId = "t-1",
                                                                     .workspaceId = "w-1"}};
    EXPECT_EQ(toTaskReminderProjections(task, kTaskRowVersion), expectedReminders);
    const auto assignees = toTaskAssigneeProjections(task, kTaskRowVersion);
    ASSERT_EQ(assignees.size(), 2u);
    // User u-2 comes before u-1, so assignee rows are not sorted by user id.
    EXPECT_EQ(assignees[0].userId, "u-2");
    EXPECT_EQ(assignees[1].userId, "u-1");
}

TEST(TaskProjectionConverter, LeavesAbsentValuesAbsentInAMinimalTask) {
    const TaskProjectionRecord row = toTaskProjection(minimalTask(), kTaskRowVersion);
    // A task without attachments still gets a JSON text, the empty array. The recurrence columns
    // below stay absent instead.
    EXPECT_EQ(row.attachmentsJson, "[]");
    // For the text columns this asks whether a value is present, not what it says: a stored empty
    // string would fail the check too.
    EXPECT_FALSE(row.recurrenceJson || row.recurrenceDueJson || row.dueAtSeconds ||
                 row.dueTimeZone || row.note || row.noteNormalized || row.onboardingGuideKey ||
                 row.titleReadingJaNormalized || row.pinnedAtSeconds || row.appearedAtSeconds);
    EXPECT_EQ(row.status, "OPEN");
}

TEST(TaskProjectionConverter, ReadsWrittenRowsBackToTheSameTask) {
    // The two fixtures cover both ends: one has child rows and optional values, the other leaves
    // the optional columns checked above absent.
    for (const domain::Task& task : {fullTask(), minimalTask()}) {
        SCOPED_TRACE(task.title.value);
        EXPECT_EQ(read(rowsOf(task)), task);
    }
    // Without child rows the task has no subtasks, reminders or assignees.
    TaskRows rows = rowsOf(fullTask());
    rows.reminders.clear();
    // Children come only from the vectors passed in. The task row keeps no count of them that the
    // read would check, so empty vectors give a valid task with empty lists.
    const auto bare = fromTaskProjection(rows.task, {}, {}, {});
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->subtasks.empty() && bare->reminders.empty() && bare->assigneeUserIds.empty());
}

// One way to damage the rows of a full task, with the entity and reason the read must then report.
// The change works on rows rather than on a domain task, because it has to produce states that a
// written task does not have.
struct FailureCase {
    const char* name;
    std::function<void(TaskRows&)> change;
    ProjectionEntity entity;
    const char* reason;
};

TEST(TaskProjectionConverter, ReportsTheFirstFaultOfAStoredTask) {
    using enum ProjectionEntity;
    // The entity is part of the expectation. A mismatched subtask row or an empty subtask id is
    // reported under subtask, while reminder and assignee faults are reported under task. Two
    // subtasks with one id also count as a fault of the task, since each row is valid alone.
    const FailureCase cases[] = {
        {"version 0", [](TaskRows& r) { r.task.projectionVersion = 0; }, task,
         "INVALID_PROJECTION_VERSION"},
        {"lower-case status before other faults",
         [](TaskRows& r) {
             // Three faults at once: the status must be the one reported, so it is checked before
             // the id and the due columns. It also shows that status names match by exact case, as
             // the written form is OPEN.
             r.task.status = "open";
             r.task.id = "";
             r.task.dueTimeZone.reset();
         },
         task, "UNKNOWN_TASK_STATUS"},
        {"guide key without version", [](TaskRows& r) { r.task.onboardingGuideVersion.reset(); },
         task, "INCOMPLETE_TASK_ONBOARDING_GUIDE"},
        {"empty id", [](TaskRows& r) { r.task.id = ""; }, task, "EMPTY_ENTITY_ID"},
        {"due without zone", [](TaskRows& r) { r.task.dueTimeZone.reset(); }, task,
         "INCOMPLETE_TASK_DUE"},
        {"unknown zone", [](TaskRows& r) { r.task.dueTimeZone = "Mars/Olympus"; }, task,
         "INVALID_IANA_TIME_ZONE"},
        {"halves of appearedAt and pinnedAt",
         [](TaskRows& r) {
             // Both instants lose one half. The error names appearedAt although pinnedAt is
             // damaged first here, so the order comes from the read and not from this change.
             r.task.pinnedAtNanoseconds.reset();
             r.task.appearedAtSeconds.reset();
         },
         task, "INCOMPLETE_TASK_APPEARED_AT"},
        {"half of pinnedAt", [](TaskRows& r) { r.task.pinnedAtNanoseconds.reset(); }, task,
         "INCOMPLETE_TASK_PINNED_AT"},
        {"half of completedAt", [](TaskRows& r) { r.task.completedAtSeconds.reset(); }, task,
         "INCOMPLETE_TASK_COMPLETED_AT"},
        {"half of recurrenceEditedAt",
         [](TaskRows& r) { r.task.recurrenceEditedAtNanoseconds.reset(); }, task,
         "INCOMPLETE_TASK_RECURRENCE_EDITED_AT"},
        {"nanoseconds out of range", [](TaskRows& r) { r.task.appearedAtNanoseconds = 1000000000; },
         task, "INVALID_INSTANT_NANOSECONDS"},
        {"unknown recurrence kind",
         [](TaskRows& r) { r.task.recurrenceJson = R"({"kind":"HOURLY","every":1})"; }, task,
         "INVALID_TASK_RECURRENCE"},
        {"recurrence the stored validator refuses",
         [](TaskRows& r) {
             // This is the rule the full task stores, with every changed from 1 to 0. It has a
             // known kind and all its members, so only the value can cause the refusal.
             r.task.recurrenceJson =
                 R"({"anchorDate":{"day":1,"month":1,"year":2024},"every":0,"kind":"SCHEDULED_DAILY","localTime":{"hour":9,"minute":0},"timeZone":"UTC"})";
         },
         task, "INVALID_TASK_RECURRENCE"},
        {"relative due without rule", [](TaskRows& r) { r.task.recurrenceJson.reset(); }, task,
         "INVALID_TASK_RECURRENCE_DUE"},
        {"relative due that does not decode",
         [](TaskRows& r) { r.task.recurrenceDueJson = R"({"daysAfterAppearance":1})"; }, task,
         "INVALID_TASK_RECURRENCE_DUE"},
        {"subtask of another version", [](TaskRows& r) { r.subtasks[0].projectionVersion = 2; },
         subtask, "MISMATCHED_SUBTASK_PROJECTION"},
        {"subtask of another task", [](TaskRows& r) { r.subtasks[0].taskId = "t-2"; }, subtask,
         "MISMATCHED_SUBTASK_PROJECTION"},
        {"subtask with an empty id", [](TaskRows& r) { r.subtasks[0].id = ""; }, subtask,
         "EMPTY_ENTITY_ID"},
        {"reminder of a task differing in case", [](TaskRows& r) { r.reminders[0].taskId = "T-1"; },
         task, "MISMATCHED_TASK_REMINDER_PROJECTION"},
        {"reminder of another workspace", [](TaskRows& r) { r.reminders[0].workspaceId = "w-2"; },
         task, "MISMATCHED_TASK_REMINDER_PROJECTION"},
        {"reminder offset 0", [](TaskRows& r) { r.reminders[0].offsetSecondsBeforeDue = 0; }, task,
         "INVALID_REMINDER_OFFSET_SECONDS"},
        {"assignee of another version", [](TaskRows& r) { r.assignees[0].projectionVersion = 2; },
         task, "MISMATCHED_TASK_ASSIGNEE_PROJECTION"},
        // Identifiers compare as bytes: a decomposed id is another task, or another workspace.
        {"subtask of the decomposed task id",
         [](TaskRows& r) {
             // U+00E9 and the pair e, U+0301 show the same letter but differ as UTF-8: C3 A9
             // against 65 CC 81. All rows take the composed id first, so the subtask changed next
             // is the only one that differs.
             renameTask(r, "t-\u00E9");
             r.subtasks[0].taskId = "t-e\u0301";
         },
         subtask, "MISMATCHED_SUBTASK_PROJECTION"},
        {"reminder of the decomposed workspace id",
         [](TaskRows& r) {
             // The same pair of spellings, now in the workspace id: the task row and the other
             // children keep the composed form, and only the first reminder gets the decomposed
             // one.
             moveToWorkspace(r, "w-\u00E9");
             r.reminders[0].workspaceId = "w-e\u0301";
         },
         task, "MISMATCHED_TASK_REMINDER_PROJECTION"},
        {"assignee of the decomposed task id",
         [](TaskRows& r) {
             renameTask(r, "t-\u00E9");
             r.assignees[0].taskId = "t-e\u0301";
         },
         task, "MISMATCHED_TASK_ASSIGNEE_PROJECTION"},
        {"schedule generation beyond 32 bits",
         [](TaskRows& r) { r.task.scheduleGeneration = 4294967296; }, task,
         "INVALID_SCHEDULE_GENERATION"},
        {"two subtasks with one id", [](TaskRows& r) { r.subtasks.push_back(r.subtasks[0]); }, task,
         "SUBTASK_ID_DUPLICATED"},
        {"two assignees with one id", [](TaskRows& r) { r.assignees[1].userId = "u-2"; }, task,
         "TASK_ASSIGNEE_ID_DUPLICATED"},
    };
    // Each case starts from newly written rows, so changes do not add up. The full task is needed
    // because the changes index into its subtask, its reminder and both of its assignees.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TaskRows rows = rowsOf(fullTask());
        testCase.change(rows);
        EXPECT_EQ(read(rows), std::unexpected(LocalProjectionConversionError(testCase.entity,
                                                                             testCase.reason)));
    }
}

TEST(TaskProjectionConverter, ReadsStoredValuesThatFreshInputWouldRefuse) {
    TaskRows rows = rowsOf(fullTask());
    // An empty subtask text and a title of 500 characters must load unchanged. Applying the rules
    // for new input here would make a task that is already stored unreadable.
    rows.subtasks[0].text = "";
    rows.task.title = std::string(500, 'x');
    const auto task = read(rows);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->subtasks[0].text.value, "");
    EXPECT_EQ(task->title.value.size(), 500u);
}

TEST(TaskProjectionConverter, ReadsOnlyWellFormedAttachmentArrays) {
    const std::string createdAt = R"("createdAt":{"nanoseconds":5,"seconds":1700000000})";
    const std::string id = std::string(20, 'x') + "aA";
    // Builds one attachment object as text and takes the createdAt member from the caller, so a
    // case can give seconds another JSON form. The unfamiliar MIME type and the extra member are
    // in every element, which means that the accepted cases prove both are tolerated.
    const auto element = [&](const std::string& createdAtMember) {
        return R"({"byteSize":2048,"contentHash":"sha256:)" + std::string(64, 'a') + R"(",)" +
               createdAtMember + R"(,"fileName":"report.pdf","id":")" + id +
               R"(","mimeType":"application/x-custom","objectKey":"task-attachments/)" + id +
               R"(","extra":1})";
    };
    const std::string valid = element(createdAt);
    // Cases that are not accepted share one expected reason, so the table needs only a flag.
    struct Case {
        const char* name;
        std::string json;
        bool accepted;
    };
    // Seconds are judged as a number and not by spelling: 1700000000.0 is whole and passes, while
    // 1700000000.5 and the quoted form fail. An empty text and null are refused too, so having no
    // attachments must be stored as []. The repeated id case joins two elements that are each
    // valid alone.
    const Case cases[] = {
        {"empty array", "[]", true},
        {"one element, unknown MIME type and extra key", "[" + valid + "]", true},
        {"seconds with a zero fraction",
         "[" + element(R"("createdAt":{"nanoseconds":5,"seconds":1700000000.0})") + "]", true},
        {"seconds with a fraction",
         "[" + element(R"("createdAt":{"nanoseconds":5,"seconds":1700000000.5})") + "]", false},
        {"seconds as a string",
         "[" + element(R"("createdAt":{"nanoseconds":5,"seconds":"1700000000"})") + "]", false},
        {"object", "{}", false},
        {"null", "null", false},
        {"empty text", "", false},
        {"invalid JSON", "[", false},
        {"repeated id", "[" + valid + "," + valid + "]", false},
        {"element not an object", "[1]", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The minimal task has no attachments of its own and reads back without error, so the
        // outcome depends on the JSON put in below.
        TaskRows rows = rowsOf(minimalTask());
        rows.task.attachmentsJson = testCase.json;
        const auto task = read(rows);
        if (testCase.accepted) {
            EXPECT_TRUE(task.has_value());
        } else {
            EXPECT_EQ(task, std::unexpected(LocalProjectionConversionError(
                                ProjectionEntity::task, "INVALID_TASK_ATTACHMENTS")));
        }
    }
}

// The read leaves out the task rules' second building of each attachment: the task must be the one
// those rules give when they build the attachments again, byte for byte.
TEST(TaskProjectionConverter, ReadsAttachmentsAsTheTaskRulesBuildThem) {
    // Both parameters are taken by value, so the helper changes its own copy and hands that back.
    const auto withFileName = [](domain::TaskAttachment attachment, std::string fileName) {
        attachment.fileName = domain::CanonicalText{std::move(fileName)};
        return attachment;
    };
    // Runs the real column writer, so these cases hold the JSON that a stored task would have.
    // Only the empty array and the last case are written by hand.
    const auto written = [](const std::vector<domain::TaskAttachment>& attachments) {
        return task_json_columns::writeAttachments(attachments);
    };
    struct Case {
        const char* name;
        std::string json;
    };
    // In the decomposed name, the bytes CC 81 are U+0301 after a plain e, which tests a spelling
    // that normalization could change. The last case has extra spaces, unsorted members and
    // seconds written as 1700000000.0, so reading must not depend on the writer's own layout.
    const Case cases[] = {
        {"none", "[]"},
        {"one", written({domain::testing::validAttachment('a')})},
        {"three",
         written({domain::testing::validAttachment('a'), domain::testing::validAttachment('b'),
                  domain::testing::validAttachment('c')})},
        {"a file name in decomposed form",
         written(
             {withFileName(domain::testing::validAttachment('a'), "Re\xCC\x81sume\xCC\x81.pdf")})},
        {"another spelling of the JSON",
         R"([ { "objectKey" : "task-attachments/)" + domain::testing::validAttachmentID('a') +
             R"(", "mimeType" : "application/pdf", "id" : ")" +
             domain::testing::validAttachmentID('a') +
             R"(", "fileName" : "a.pdf", "createdAt" : { "seconds" : 1700000000.0, )"
             R"("nanoseconds" : 0 }, "contentHash" : "sha256:)" +
             std::string(64, 'b') + R"(", "byteSize" : 10 } ])"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TaskRows rows = rowsOf(fullTask());
        rows.task.attachmentsJson = testCase.json;

        const auto task = read(rows);

        ASSERT_TRUE(task.has_value());
        // The input takes its other fields from the task just read, and its attachments are then
        // replaced by a fresh decoding of the same JSON. Any difference found below thus comes
        // from how the attachments are built.
        auto input = domain::createTaskInput(*task);
        input.attachments = task_json_columns::readAttachments(testCase.json).value();
        const auto rebuilt = domain::TaskLogic::createTaskFromStored(std::move(input));
        ASSERT_TRUE(rebuilt.has_value());
        EXPECT_EQ(*task, *rebuilt);
        // The loop indexes both lists by the same position, so their sizes must be equal before it
        // starts.
        ASSERT_EQ(task->attachments.size(), rebuilt->attachments.size());
        for (std::size_t index = 0; index < task->attachments.size(); ++index) {
            // These compare plain strings byte by byte, so a composed and a decomposed spelling
            // would differ here whatever equality the task types define.
            EXPECT_EQ(task->attachments[index].fileName.value,
                      rebuilt->attachments[index].fileName.value);
            EXPECT_EQ(task->attachments[index].id.value, rebuilt->attachments[index].id.value);
        }
    }
}

}  // namespace
}  // namespace quorla::local_db::ProjectionConverter
