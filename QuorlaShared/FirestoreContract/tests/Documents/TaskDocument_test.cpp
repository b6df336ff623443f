/*
 * Checks the whole task document in both directions, and the sync reader that also accepts
 * tombstones. A stored body and a domain task from the shared samples describe the same task.
 * Tests change one or both and compare complete results, so a parse must agree in entity, times
 * and revision, or in document id, kind and field of its error. Written tasks are read back to
 * show that nothing is lost. Rows change a fresh copy of the body, so no case depends on an
 * earlier one.
 */
#include "FirestoreContract/Documents/TaskDocument.h"

#include <gtest/gtest.h>

#include <functional>

#include "Domain/Task/SubtaskLogic.h"
#include "Domain/testing/TaskFixtures.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"

namespace quorla::firestore {
namespace {

using domain::Task;
using domain::WorkspaceId;
using testing::documentTime;
using testing::integerField;
using testing::kNullField;
using testing::kStoredTaskCreatedAt;
using testing::kStoredTaskRevision;
using testing::kStoredTaskUpdatedAt;
using testing::storedTaskBody;
using testing::timestampField;

const WorkspaceId kTaskWorkspace{"w-1"};
constexpr char kTaskDocumentId[] = "t-1";

using ParsedTask = ParsedPlacedFirestoreEntity<Task>;
using TaskParse = std::expected<ParsedTask, FirestoreDocumentParseError>;

// The times and the revision are those of storedTaskBody, so this fits only bodies whose
// createdAt, updatedAt and placementRevision are untouched. Returning the expected type lets it be
// compared directly with a parse.
TaskParse parsedStored(Task task) {
    return ParsedTask{.createdAt = kStoredTaskCreatedAt,
                      .entity = std::move(task),
                      .updatedAt = kStoredTaskUpdatedAt,
                      .placementRevision = kStoredTaskRevision};
}

// The document id is part of the error, so a test that parses under another id has to pass it here
// as well.
TaskParse taskRejectedAt(const char* field, const char* documentId = kTaskDocumentId) {
    return std::unexpected(
        FirestoreDocumentParseError(documentId, FirestoreEntityKind::task, field));
}

TaskParse parse(const FirestoreMap& body) {
    return parseTaskDocument(kTaskWorkspace, kTaskDocumentId, body);
}

// A change of the stored body, and the same change of the task it reads as.
struct BodyChange {
    const char* name;
    // Both functions must make the same change. If one is edited alone, the comparison fails
    // although reader and writer are unchanged.
    std::function<void(FirestoreMap&)> body;
    std::function<void(Task&)> task;
};

// The reader accepts a map or a value holding one, and both forms must give the same task.
TEST(TaskDocumentTest, ReadsEveryKeyOfAStoredTask) {
    EXPECT_EQ(parse(storedTaskBody()), parsedStored(domain::testing::fullTask()));
    EXPECT_EQ(parseTaskDocument(kTaskWorkspace, kTaskDocumentId, FirestoreValue{storedTaskBody()}),
              parsedStored(domain::testing::fullTask()));
}

TEST(TaskDocumentTest, WritesTheTwentyFiveKeysInTheirOrder) {
    const auto written = serializeTaskDocument(domain::testing::fullTask(), kStoredTaskCreatedAt,
                                               kStoredTaskUpdatedAt, kStoredTaskRevision);

    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, storedTaskBody());
    // The order is fixed but not alphabetical: subtasks comes third and pinnedAt follows
    // appearedAt. Sorting the keys in the writer would fail here even if the bodies compared
    // equal.
    EXPECT_EQ(written->keys(), (std::vector<std::string>{"assigneeUserIds",
                                                         "attachments",
                                                         "subtasks",
                                                         "appearedAt",
                                                         "pinnedAt",
                                                         "completedAt",
                                                         "createdAt",
                                                         "createdByUserId",
                                                         "dueAt",
                                                         "dueTimeZone",
                                                         "listId",
                                                         "note",
                                                         "onboardingGuide",
                                                         "orderKey",
                                                         "placementRevision",
                                                         "recordState",
                                                         "recurrence",
                                                         "recurrenceDue",
                                                         "recurrenceEditedAt",
                                                         "reminders",
                                                         "scheduleGeneration",
                                                         "status",
                                                         "title",
                                                         "titleReadingJa",
                                                         "updatedAt"}));
}

TEST(TaskDocumentTest, EveryKeyMustBePresent) {
    // The key names come from the sample itself, so a key added to it is covered without a change
    // here.
    for (const std::string& key : storedTaskBody().keys()) {
        SCOPED_TRACE(key);
        // A new body for each key, so exactly one is absent at a time.
        FirestoreMap body = storedTaskBody();
        body.remove(key);

        // Every fault of the due pair but an unknown zone is the due's.
        EXPECT_EQ(parse(body), taskRejectedAt(key == "dueTimeZone" ? "dueAt" : key.c_str()));
    }
}

TEST(TaskDocumentTest, NullStandsForNoneWhereAllowed) {
    // Each row makes the change twice, in the body and in the expected task. Values that depend on
    // each other are cleared together, because clearing one alone can be a fault, as the test
    // after this one shows.
    const BodyChange changes[] = {
        {"note", [](FirestoreMap& body) { body.set("note", kNullField); },
         [](Task& task) { task.note.reset(); }},
        {"reading", [](FirestoreMap& body) { body.set("titleReadingJa", kNullField); },
         [](Task& task) { task.titleReadingJa.reset(); }},
        {"onboarding guide", [](FirestoreMap& body) { body.set("onboardingGuide", kNullField); },
         [](Task& task) { task.onboardingGuide.reset(); }},
        {"appearance and pin",
         [](FirestoreMap& body) {
             body.set("appearedAt", kNullField);
             body.set("pinnedAt", kNullField);
         },
         [](Task& task) {
             task.appearedAt.reset();
             task.pinnedAt.reset();
         }},
        {"recurrence edit", [](FirestoreMap& body) { body.set("recurrenceEditedAt", kNullField); },
         [](Task& task) { task.recurrenceEditedAt.reset(); }},
        {"due pair, reminders kept by the relative due",
         [](FirestoreMap& body) {
             // dueAt and dueTimeZone are both null or both set; one null alone is refused at
             // dueAt. The reminders stay valid because recurrenceDue still gives them a due to
             // count from.
             body.set("dueAt", kNullField);
             body.set("dueTimeZone", kNullField);
         },
         [](Task& task) { task.due = domain::NoDue{}; }},
        {"recurrence and relative due",
         [](FirestoreMap& body) {
             // Clearing the rule alone would be refused at recurrenceDue, since a relative due
             // needs a rule.
             body.set("recurrence", kNullField);
             body.set("recurrenceDue", kNullField);
         },
         [](Task& task) {
             task.recurrence.reset();
             task.recurrenceDue.reset();
         }},
        {"open with neither completion nor edit",
         [](FirestoreMap& body) {
             // An open task may have neither a completion time nor a recurrence edit, so the
             // status can't change without the other two. A completed task may lack the edit, as
             // an earlier row shows.
             body.set("status", FirestoreValue{"OPEN"});
             body.set("completedAt", kNullField);
             body.set("recurrenceEditedAt", kNullField);
         },
         [](Task& task) {
             task.status = domain::TaskStatus::open;
             task.completedAt.reset();
             task.recurrenceEditedAt.reset();
         }},
        {"unknown keys ignored, appearance as a map of two numbers",
         [](FirestoreMap& body) {
             // A key the reader doesn't know must not be a fault, nor leave a trace in the task.
             body.set("extra", FirestoreValue{FirestoreArray{}});
             // A time may also be stored as a plain map, and its seconds as a whole double: 1e9
             // with 3 nanoseconds reads as {1000000000, 3}.
             body.set("appearedAt", FirestoreValue{FirestoreMap{{"seconds", FirestoreValue{1e9}},
                                                                {"nanoseconds", integerField(3)}}});
         },
         [](Task& task) {
             task.appearedAt = domain::Instant{1000000000, 3};
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        FirestoreMap body = storedTaskBody();
        change.body(body);
        Task expected = domain::testing::fullTask();
        change.task(expected);

        EXPECT_EQ(parse(body), parsedStored(expected));
    }
}

TEST(TaskDocumentTest, EachFaultNamesTheFieldItsRuleGives) {
    struct Case {
        const char* name;
        std::function<void(FirestoreMap&)> change;
        const char* field;
    };
    const auto set = [](const char* key, FirestoreValue value) {
        // Captures by copy, because the returned function is stored in the table and runs after
        // `key` and `value` are gone.
        return [key, value](FirestoreMap& body) { body.set(key, value); };
    };
    // Some rows break more than one rule, and the field then shows which check comes first.
    // Setting the status to OPEN leaves both the completion and the recurrence edit in place, and
    // completedAt is reported. Of the due pair, an unknown zone is the one fault named at
    // dueTimeZone; a null on either side or a due of the wrong type is named at dueAt.
    const Case cases[] = {
        {"tombstone", set("recordState", FirestoreValue{"DELETED"}), "recordState"},
        {"record state lower case", set("recordState", FirestoreValue{"active"}), "recordState"},
        {"empty list id", set("listId", FirestoreValue{""}), "listId"},
        {"empty creator", set("createdByUserId", FirestoreValue{""}), "createdByUserId"},
        {"title null", set("title", kNullField), "title"},
        {"note a number", set("note", integerField(1)), "note"},
        {"guide without version",
         set("onboardingGuide", FirestoreValue{FirestoreMap{{"key", FirestoreValue{"intro"}}}}),
         "onboardingGuide"},
        {"guide version 0 refused by the task rules",
         set("onboardingGuide", FirestoreValue{FirestoreMap{{"key", FirestoreValue{"intro"}},
                                                            {"version", integerField(0)}}}),
         "onboardingGuide"},
        {"status lower case", set("status", FirestoreValue{"completed"}), "status"},
        {"completed without completion", set("completedAt", kNullField), "completedAt"},
        {"open with completion", set("status", FirestoreValue{"OPEN"}), "completedAt"},
        {"open with recurrence edit",
         [](FirestoreMap& body) {
             // The completion has to be cleared too, or the reader would stop at completedAt
             // before it got to the recurrence edit.
             body.set("status", FirestoreValue{"OPEN"});
             body.set("completedAt", kNullField);
         },
         "recurrenceEditedAt"},
        {"pin as text", set("pinnedAt", FirestoreValue{"2024-01-01"}), "pinnedAt"},
        {"order key null", set("orderKey", kNullField), "orderKey"},
        {"subtasks null", set("subtasks", kNullField), "subtasks"},
        {"generation -1", set("scheduleGeneration", integerField(-1)), "scheduleGeneration"},
        {"generation 2^32", set("scheduleGeneration", integerField(4294967296)),
         "scheduleGeneration"},
        {"relative due without a rule", set("recurrence", kNullField), "recurrenceDue"},
        {"due null with a zone", set("dueAt", kNullField), "dueAt"},
        {"zone null with a due", set("dueTimeZone", kNullField), "dueAt"},
        {"due as text", set("dueAt", FirestoreValue{"tomorrow"}), "dueAt"},
        {"unknown zone", set("dueTimeZone", FirestoreValue{"Asia/Atlantis"}), "dueTimeZone"},
        {"reminders without any due",
         [](FirestoreMap& body) {
             // Reminders need a due of some kind. Clearing the pair alone still reads, thanks to
             // the relative due, so all three go to null here.
             body.set("dueAt", kNullField);
             body.set("dueTimeZone", kNullField);
             body.set("recurrenceDue", kNullField);
         },
         "reminders"},
        {"creation as a map out of range",
         set("createdAt", FirestoreValue{FirestoreMap{{"seconds", FirestoreValue{1e15}},
                                                      {"nanoseconds", integerField(0)}}}),
         "createdAt"},
        {"update null", set("updatedAt", kNullField), "updatedAt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirestoreMap body = storedTaskBody();
        c.change(body);

        EXPECT_EQ(parse(body), taskRejectedAt(c.field));
    }
}

// The tombstone body has a fault of its own at recordState, yet the empty id is what gets
// reported, so the id is checked before the keys. "$" stands for the root, used when the value
// isn't a map at all.
TEST(TaskDocumentTest, IdentifierAndRootAreCheckedFirst) {
    FirestoreMap tombstone = storedTaskBody();
    tombstone.set("recordState", FirestoreValue{"DELETED"});

    EXPECT_EQ(parseTaskDocument(kTaskWorkspace, "", tombstone), taskRejectedAt("$documentId", ""));
    EXPECT_EQ(parseTaskDocument(kTaskWorkspace, "t-1", FirestoreValue{FirestoreArray{}}),
              taskRejectedAt("$"));
}

TEST(TaskDocumentTest, PlacementRevisionIsAWholeNumberFrom1To2To53Minus1) {
    struct Case {
        const char* name;
        FirestoreValue revision;
        // None means that the revision must be refused.
        std::optional<std::int64_t> expected;
    };
    // 9007199254740991 is 2^53 - 1, the end of the range in which a double holds each whole number
    // exactly. It reads the same from an integer and from a double. One more is refused, as are 0
    // and a fraction.
    const Case cases[] = {
        {"1", integerField(1), 1},
        {"2^53-1", integerField(9007199254740991), 9007199254740991},
        {"2^53-1 as double", FirestoreValue{9007199254740991.0}, 9007199254740991},
        {"0", integerField(0), std::nullopt},
        {"1.5", FirestoreValue{1.5}, std::nullopt},
        {"2^53", integerField(9007199254740992), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirestoreMap body = storedTaskBody();
        body.set("placementRevision", c.revision);

        const TaskParse parsed = parse(body);

        if (c.expected) {
            // Ends the test before parsed-> is used on a result that holds an error.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->placementRevision, *c.expected);
        } else {
            EXPECT_EQ(parsed, taskRejectedAt("placementRevision"));
        }
    }
}

// Tasks that the stored rules accept though new input would be refused.
std::vector<std::pair<const char*, Task>> tasksBeyondInputLimits() {
    using domain::testing::fullTask;
    Task emptyTitle = fullTask();
    emptyTitle.title = domain::TaskTitle{""};
    Task longTitle = fullTask();
    longTitle.title = domain::TaskTitle{std::string(500, 'x')};
    Task fiveReminders = fullTask();
    fiveReminders.reminders.clear();
    // Five different ids, since the reader refuses a repeated one and the reread would fail for
    // the wrong reason.
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        fiveReminders.reminders.push_back(domain::testing::reminder(id));
    }
    Task manyAttachments = fullTask();
    manyAttachments.attachments.clear();
    // Runs from 'a' to 't', one tag per attachment, so that no two of the twenty are the same.
    for (char tag = 'a'; tag < 'a' + 20; ++tag) {
        manyAttachments.attachments.push_back(domain::testing::validAttachment(tag));
    }
    Task manySubtasks = fullTask();
    manySubtasks.subtasks.clear();
    // Ids run from s-0 to s-149 without a repeat, and even ones are completed, so a mix-up between
    // elements shows. The texts are empty, which the reader allows for a subtask.
    for (int i = 0; i < 150; ++i) {
        manySubtasks.subtasks.push_back(
            domain::Subtask{.completed = i % 2 == 0,
                            .id = domain::SubtaskId{"s-" + std::to_string(i)},
                            .orderKey = domain::OrderKey{"k" + std::to_string(i)},
                            .text = domain::SubtaskText{""},
                            .textReadingJa = domain::CanonicalText{"よみ"}});
    }
    Task rareRule = fullTask();
    rareRule.recurrence = domain::RecurrenceRuleValue<domain::IanaTimeZone>{
        domain::ScheduledMonthlyRecurrenceValue<domain::IanaTimeZone>{
            .anchorDate = {31, 1, 2024},
            .every = 5000,
            .localTime = {23, 59},
            .monthDay = 31,
            .timeZone = domain::IanaTimeZone{"America/New_York"}}};
    // 0:15 is earlier in the day than the rule's 23:59, but the due falls two days after the
    // appearance and so comes later. With 0 days the same times would put it before the
    // appearance.
    rareRule.recurrenceDue =
        domain::RecurrenceRelativeDue{.daysAfterAppearance = 2.0, .localTime = {0, 15}};
    return {{"empty title", emptyTitle},
            {"500-character title", longTitle},
            {"five reminders", fiveReminders},
            {"twenty attachments", manyAttachments},
            {"150 subtasks", manySubtasks},
            {"interval 5000", rareRule},
            {"minimal", domain::testing::minimalTask()}};
}

TEST(TaskDocumentTest, WrittenTasksReadBackEqual) {
    // The task goes through the writer and back through the reader, so a rule that just one of
    // them enforces shows up as a failed write or a failed reread.
    for (const auto& [name, task] : tasksBeyondInputLimits()) {
        SCOPED_TRACE(name);
        const auto written =
            serializeTaskDocument(task, kStoredTaskCreatedAt, kStoredTaskUpdatedAt, 77);
        ASSERT_TRUE(written.has_value());

        // Workspace and task id are not among the keys of the body. They have to be passed in
        // again from the task, or the reread entity would differ.
        const auto reread = parseTaskDocument(task.workspaceId, task.id.value, *written);

        // 77 is the revision given to the writer, which shows that it is taken from the argument
        // and not from the task.
        EXPECT_EQ(reread, (TaskParse{ParsedTask{.createdAt = kStoredTaskCreatedAt,
                                                .entity = task,
                                                .updatedAt = kStoredTaskUpdatedAt,
                                                .placementRevision = 77}}));
    }
}

TEST(TaskDocumentTest, WriterRefusesInstantsOutsideTheTimestampBounds) {
    Task early = domain::testing::fullTask();
    // One second before year 1, whose first second is -62135596800.
    early.completedAt = domain::Instant{-62135596801, 0};
    Task lateAttachment = domain::testing::fullTask();
    // The first second of year 10000, just past the upper bound. It sits in a nested attachment,
    // so an error from a part must fail the whole document.
    lateAttachment.attachments.front().createdAt = domain::Instant{253402300800, 0};
    Task badDue = domain::testing::fullTask();
    // The seconds are in range here; the negative nanoseconds are what is refused.
    badDue.due = domain::ScheduledDue{domain::Instant{0, -1}, domain::IanaTimeZone{"UTC"}};

    // The document's own times and the revision are valid, so the refusal has to come from the
    // task.
    for (const Task& task : {early, lateAttachment, badDue}) {
        EXPECT_EQ(serializeTaskDocument(task, kStoredTaskCreatedAt, kStoredTaskUpdatedAt, 1),
                  std::unexpected(FirestoreTimestampError{}));
    }
}

using TaskSyncParse = std::expected<ParsedFirestoreSyncDocument<Task>, FirestoreDocumentParseError>;

TEST(TaskSyncDocumentTest, ReadsLiveDocumentsAndTombstones) {
    // A tombstone holds five keys and nothing of the task itself; the reader hands its times,
    // reason and revision back as they were written.
    const FirestoreMap tombstone = serializeTaskTombstoneDocument(
        documentTime(30, 1), documentTime(40, 2), TaskDeletionReason::userDeleted, 12);
    FirestoreMap otherReason = tombstone;
    // The writer takes its reason from an enumeration, but the reader keeps whatever non-empty
    // text is stored, so a reason it doesn't know must come through unchanged.
    otherReason.set("deletionReason", FirestoreValue{"SPAM"});
    const DeletedFirestoreSyncDocument deleted{.deletedAt = documentTime(30, 1),
                                               .deletionReason = "USER_DELETED",
                                               .updatedAt = documentTime(40, 2),
                                               .placementRevision = 12};
    DeletedFirestoreSyncDocument deletedForSpam = deleted;
    deletedForSpam.deletionReason = "SPAM";

    EXPECT_EQ(tombstone.keys(),
              (std::vector<std::string>{"deletedAt", "deletionReason", "placementRevision",
                                        "recordState", "updatedAt"}));
    // The empty id is accepted for a tombstone, whereas a live document with an empty id is
    // refused in the test below.
    EXPECT_EQ(parseTaskSyncDocument(kTaskWorkspace, "", tombstone),
              (TaskSyncParse{ParsedFirestoreSyncDocument<Task>{deleted}}));
    EXPECT_EQ(parseTaskSyncDocument(kTaskWorkspace, "t-1", FirestoreValue{otherReason}),
              (TaskSyncParse{ParsedFirestoreSyncDocument<Task>{deletedForSpam}}));
    // A live body gives the same result as the plain task reader, wrapped as the active form.
    EXPECT_EQ(parseTaskSyncDocument(kTaskWorkspace, kTaskDocumentId, storedTaskBody()),
              (TaskSyncParse{ParsedFirestoreSyncDocument<Task>{
                  ActiveFirestoreSyncDocument<Task>{*parsedStored(domain::testing::fullTask())}}}));
    // The plain reader has no form for a deleted task, so the body that the sync reader accepts is
    // a fault at recordState here.
    EXPECT_EQ(parseTaskDocument(kTaskWorkspace, kTaskDocumentId, tombstone),
              taskRejectedAt("recordState"));
}

TEST(TaskSyncDocumentTest, DecidesOnRecordStateFirst) {
    struct Case {
        const char* name;
        std::function<void(FirestoreMap&)> change;
        const char* documentId;
        const char* field;
    };
    // The first two rows have an empty id as well as a bad record state, and the state is
    // reported. Once the state is ACTIVE, the same empty id becomes the fault. So the state
    // chooses the set of rules first, and the id matters for live documents.
    const Case cases[] = {
        {"record state absent", [](FirestoreMap& body) { body.remove("recordState"); }, "",
         "recordState"},
        {"record state other text",
         [](FirestoreMap& body) { body.set("recordState", FirestoreValue{"ARCHIVED"}); }, "",
         "recordState"},
        {"active with empty identifier", [](FirestoreMap&) {}, "", "$documentId"},
        {"active with a bad key", [](FirestoreMap& body) { body.set("status", kNullField); }, "t-1",
         "status"},
        {"tombstone with empty reason",
         [](FirestoreMap& body) {
             // Turns the live body into a tombstone by adding what it lacks; updatedAt and
             // placementRevision are already there. The task keys left over are no fault, as the
             // error is about the reason.
             body.set("recordState", FirestoreValue{"DELETED"});
             body.set("deletedAt", timestampField(5));
             body.set("deletionReason", FirestoreValue{""});
         },
         "t-1", "deletionReason"},
        {"tombstone with revision 0",
         [](FirestoreMap& body) {
             body.set("recordState", FirestoreValue{"DELETED"});
             body.set("deletedAt", timestampField(5));
             // A valid reason this time, so the revision of 0 is the one fault left: a tombstone's
             // revision starts at 1, like a live task's.
             body.set("deletionReason", FirestoreValue{"USER_DELETED"});
             body.set("placementRevision", integerField(0));
         },
         "t-1", "placementRevision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FirestoreMap body = storedTaskBody();
        c.change(body);

        // std::unexpect builds the error in place inside the expected result, so the whole error
        // is compared, with the row's own document id.
        EXPECT_EQ(
            parseTaskSyncDocument(kTaskWorkspace, c.documentId, body),
            (TaskSyncParse{std::unexpect, FirestoreDocumentParseError(
                                              c.documentId, FirestoreEntityKind::task, c.field)}));
    }
    // With no map there is no record state to decide on, so the fault is at the root.
    EXPECT_EQ(parseTaskSyncDocument(kTaskWorkspace, "t-1", FirestoreValue{"body"}),
              (TaskSyncParse{std::unexpect,
                             FirestoreDocumentParseError("t-1", FirestoreEntityKind::task, "$")}));
}

}  // namespace
}  // namespace quorla::firestore
