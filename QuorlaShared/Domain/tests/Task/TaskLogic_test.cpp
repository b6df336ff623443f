/*
 * Checks how TaskLogic turns a CreateTaskInput into a Task. The path for new tasks applies length
 * and count limits, while the path for stored tasks skips those but keeps the structural rules,
 * such as distinct ids and a rule behind a relative due. Many tests send one input through both
 * paths to show where they agree and where they part. Checks run in a fixed order and the first
 * failure is the one reported, so inputs with several faults are used to fix that order. The last
 * test compares building into an existing task with returning a new one.
 */
#include "Domain/Task/TaskLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Domain/testing/DomainTestSupport.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::domain {
namespace {

using testing::dailyRule;
using testing::error;
using testing::minimalTaskInput;
using testing::reminder;
using testing::repeated;
using testing::scheduledDue;
using testing::validAttachment;

// The order key is derived from the id, so subtasks with different ids also differ in their keys.
Subtask subtaskWithId(const std::string& id) {
    return Subtask{.completed = false,
                   .id = SubtaskId{id},
                   .orderKey = OrderKey{"O~" + id},
                   .text = SubtaskText{"step"},
                   .textReadingJa = std::nullopt};
}

// The ids run from s0 upwards and are all distinct, so a long list made here breaks the count
// limit and nothing else.
std::vector<Subtask> subtasks(std::size_t count) {
    std::vector<Subtask> result;
    for (std::size_t i = 0; i < count; ++i) {
        result.push_back(subtaskWithId("s" + std::to_string(i)));
    }
    return result;
}

std::vector<TaskAttachment> attachments(std::size_t count) {
    std::vector<TaskAttachment> result;
    for (std::size_t i = 0; i < count; ++i) {
        // Each index gets its own letter: 0 gives 'a' and 10 gives 'k'. This works for up to 26
        // attachments, after which the characters are no longer letters.
        result.push_back(validAttachment(static_cast<char>('a' + i)));
    }
    return result;
}

TEST(TaskLogicTest, BuildsTaskFromFullInputFieldForField) {
    CreateTaskInput input = minimalTaskInput();
    input.appearedAt = Instant{10, 1};
    // 08:00 is earlier than the rule's 09:00, but it lies on the next day, so the pair is valid.
    input.recurrenceDue = RecurrenceRelativeDue{1, {8, 0}};
    // Deliberately out of alphabetical order, so a sorted result would not match the expected
    // task.
    input.assigneeUserIds = std::vector{UserId{"u-2"}, UserId{"u-1"}};
    TaskAttachment decomposedName = validAttachment('a');
    decomposedName.fileName = CanonicalText{"cafe\u0301.pdf"};
    input.attachments = std::vector{decomposedName};
    input.subtasks = std::vector{subtaskWithId("s1")};
    input.completedAt = Instant{20, 2};
    input.pinnedAt = Instant{30, 3};
    input.due = scheduledDue();
    input.note = "";
    input.onboardingGuide = OnboardingGuideReference{.key = {"intro"}, .version = 1};
    input.recurrence = dailyRule();
    input.recurrenceEditedAt = Instant{40, 4};
    input.reminders = std::vector{reminder("r1")};
    input.scheduleGeneration = ScheduleGeneration{7};
    input.status = TaskStatus::completed;
    input.title = " Buy\nmilk ";
    input.titleReadingJa = "かう";

    const auto task = TaskLogic::createTask(input);

    ASSERT_TRUE(task.has_value());
    const Task expected{.appearedAt = Instant{10, 1},
                        .recurrenceDue = RecurrenceRelativeDue{1, {8, 0}},
                        .assigneeUserIds = {UserId{"u-2"}, UserId{"u-1"}},
                        .attachments = {decomposedName},
                        .subtasks = {subtaskWithId("s1")},
                        .completedAt = Instant{20, 2},
                        .pinnedAt = Instant{30, 3},
                        .createdByUserId = UserId{"u-1"},
                        .due = scheduledDue(),
                        .id = TaskId{"t-1"},
                        .listId = ListId{"l-1"},
                        .note = TaskNote{""},
                        .onboardingGuide = OnboardingGuideReference{.key = {"intro"}, .version = 1},
                        .orderKey = OrderKey{"O~a"},
                        .recurrence = dailyRule(),
                        .recurrenceEditedAt = Instant{40, 4},
                        .reminders = {reminder("r1")},
                        .scheduleGeneration = ScheduleGeneration{7},
                        .status = TaskStatus::completed,
                        .title = TaskTitle{" Buy\nmilk "},
                        .titleReadingJa = CanonicalText{"かう"},
                        .workspaceId = WorkspaceId{"w-1"}};
    EXPECT_EQ(*task, expected);
    // File names compare by canonical equivalence, so the whole-task comparison cannot tell which
    // spelling is held. This looks at the stored bytes: the name went in decomposed and is held
    // composed.
    EXPECT_EQ(task->attachments.front().fileName.value, "caf\u00E9.pdf");
}

TEST(TaskLogicTest, AbsentCollectionsBecomeEmptyAndGenerationZero) {
    CreateTaskInput input = minimalTaskInput();
    // A completed status without a completion instant is accepted, and no instant is made up for
    // it.
    input.status = TaskStatus::completed;

    const auto task = TaskLogic::createTask(input);

    ASSERT_TRUE(task.has_value());
    EXPECT_TRUE(task->assigneeUserIds.empty());
    EXPECT_TRUE(task->attachments.empty());
    EXPECT_TRUE(task->subtasks.empty());
    EXPECT_TRUE(task->reminders.empty());
    EXPECT_EQ(task->scheduleGeneration, ScheduleGeneration{0});
    EXPECT_EQ(task->status, TaskStatus::completed);
    EXPECT_FALSE(task->completedAt.has_value());
    EXPECT_FALSE(task->note.has_value());
    EXPECT_FALSE(task->titleReadingJa.has_value());
}

TEST(TaskLogicTest, CountsNewTextsInUnicodeScalarsAsGiven) {
    struct Case {
        const char* name;
        std::string title;
        // Note and reading default to absent, so a row names only the text it is about.
        std::optional<std::string> note{};
        std::optional<std::string> reading{};
        const char* error;
    };
    // Each limit is tried at its last accepted length and one past it: 200 for the title, 10000
    // for the note, 400 for the reading. A combining accent counts on its own, so 100 accented
    // letters make 200 scalars and one more "a" makes 201. An emoji counts once although it takes
    // two UTF-16 units. An empty title or reading is an error, while the absent reading in the
    // other rows is not.
    const Case cases[] = {
        {.name = "200 ASCII title", .title = std::string(200, 'a'), .error = nullptr},
        {.name = "201 ASCII title", .title = std::string(201, 'a'), .error = "TASK_TITLE_TOO_LONG"},
        {.name = "200 emoji of two UTF-16 units",
         .title = repeated("\U0001F44D", 200),
         .error = nullptr},
        {.name = "100 decomposed letters are 200 scalars",
         .title = repeated("e\u0301", 100),
         .error = nullptr},
        {.name = "a decomposed letter counts 2",
         .title = repeated("e\u0301", 100) + "a",
         .error = "TASK_TITLE_TOO_LONG"},
        {.name = "empty title", .title = "", .error = "TASK_TITLE_REQUIRED"},
        {.name = "one space", .title = " ", .error = nullptr},
        {.name = "10000-scalar note",
         .title = "t",
         .note = std::string(10000, 'n'),
         .error = nullptr},
        {.name = "10001-scalar note",
         .title = "t",
         .note = std::string(10001, 'n'),
         .error = "TASK_NOTE_TOO_LONG"},
        {.name = "400-scalar reading",
         .title = "t",
         .reading = repeated("\u3042", 400),
         .error = nullptr},
        {.name = "401-scalar reading",
         .title = "t",
         .reading = repeated("\u3042", 401),
         .error = "TASK_TITLE_READING_JA_TOO_LONG"},
        {.name = "empty reading",
         .title = "t",
         .reading = "",
         .error = "TASK_TITLE_READING_JA_REQUIRED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateTaskInput input = minimalTaskInput();
        input.title = c.title;
        input.note = c.note;
        input.titleReadingJa = c.reading;

        const auto task = TaskLogic::createTask(input);

        if (c.error == nullptr) {
            ASSERT_TRUE(task.has_value());
            EXPECT_EQ(task->title.value, c.title);
        } else {
            EXPECT_EQ(task, std::unexpected(error(c.error)));
        }
    }
}

TEST(TaskLogicTest, StoredTaskSkipsLengthAndCountChecks) {
    CreateTaskInput input = minimalTaskInput();
    input.title = "";
    input.titleReadingJa = "";
    input.note = std::string(20000, 'n');
    // Stored reminders still need a due, so without this line the input would be refused for a
    // reason other than its counts.
    input.due = scheduledDue();
    // Four reminders, 11 attachments and 101 subtasks are each one more than a new task may have.
    // Their ids are distinct, because repeated ids are refused on this path too.
    input.reminders = std::vector{reminder("r1"), reminder("r2"), reminder("r3"), reminder("r4")};
    input.attachments = attachments(11);
    input.subtasks = subtasks(101);

    const auto empty = TaskLogic::createTaskFromStored(input);
    input.title = std::string(500, 'a');
    const auto long500 = TaskLogic::createTaskFromStored(input);

    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->title.value, "");
    EXPECT_EQ(empty->titleReadingJa, CanonicalText{""});
    EXPECT_EQ(empty->reminders.size(), 4U);
    EXPECT_EQ(empty->attachments.size(), 11U);
    EXPECT_EQ(empty->subtasks.size(), 101U);
    ASSERT_TRUE(long500.has_value());
    EXPECT_EQ(long500->title.value, std::string(500, 'a'));
}

TEST(TaskLogicTest, StoredAttachmentsUseTheStoredRecordRules) {
    CreateTaskInput input = minimalTaskInput();
    TaskAttachment oldType = validAttachment('a');
    // A type that is no longer accepted for new attachments must not make an existing task
    // unreadable, so only createTask refuses it.
    oldType.mimeType = CanonicalText{"image/x-legacy"};
    input.attachments = std::vector{oldType};

    EXPECT_EQ(TaskLogic::createTask(input),
              std::unexpected(error("ATTACHMENT_MIME_TYPE_UNSUPPORTED")));
    EXPECT_TRUE(TaskLogic::createTaskFromStored(input).has_value());
}

// Each attachment is validated and then compared with the earlier ones before the next is looked
// at, so whichever fault comes first in the array decides.
TEST(TaskLogicTest, AttachmentsAreCheckedOneAtATimeInOrder) {
    CreateTaskInput input = minimalTaskInput();
    // Ten is the most a new task may have, so the count check stays quiet on both paths. Index 3
    // then repeats index 1 and index 4 gets a bad hash, so the repeat comes first.
    input.attachments = attachments(10);
    (*input.attachments)[3] = (*input.attachments)[1];
    (*input.attachments)[4].contentHash = AttachmentContentHash{"md5:0"};
    // This copy also has a bad hash at index 2, ahead of the repeat at index 3, so the reported
    // error changes.
    CreateTaskInput invalidFirst = input;
    (*invalidFirst.attachments)[2].contentHash = AttachmentContentHash{"md5:0"};

    for (const auto& create : {TaskLogic::createTask, TaskLogic::createTaskFromStored}) {
        EXPECT_EQ(create(input), std::unexpected(error("TASK_ATTACHMENT_ID_DUPLICATED")));
        EXPECT_EQ(create(invalidFirst), std::unexpected(error("ATTACHMENT_CONTENT_HASH_INVALID")));
    }
}

// `count` distinct identifiers, or with the one at `repeat.second` replaced by the one at
// `repeat.first`.
std::vector<std::string> identifiers(std::size_t count,
                                     std::optional<std::pair<std::size_t, std::size_t>> repeat) {
    std::vector<std::string> ids;
    // Index 27 gives the letters "bb", since 27 / 26 and 27 % 26 are both 1. Two letters allow 676
    // different ids, and the tests ask for at most 64.
    for (std::size_t i = 0; i < count; ++i) {
        // Two letters of the index keep every id base64url and 22 characters for attachments.
        ids.push_back(std::string(19, 'x') + static_cast<char>('a' + i / 26) +
                      static_cast<char>('a' + i % 26) + "A");
    }
    // The repeat overwrites an id already in the list, so the length stays at `count`. Both
    // positions must be below it.
    if (repeat) {
        ids[repeat->second] = ids[repeat->first];
    }
    return ids;
}

// The identifiers of `items`, in their order.
template <class Items>
std::vector<std::string> idValuesOf(const Items& items) {
    std::vector<std::string> ids;
    for (const auto& each : items) {
        ids.push_back(each.id.value);
    }
    return ids;
}

// A repeated identifier is refused wherever it sits, in short lists and long ones alike (stored
// tasks skip the count limits), and distinct ones keep their list as it was.
TEST(TaskLogicTest, StoredTaskRefusesARepeatedIdentifierInEveryListOfAnyLength) {
    // One row for each list of a task that must have distinct ids. `fill` writes the ids into the
    // input and `idsOf` reads them back from the finished task, which lets a single loop serve
    // lists with different element types.
    struct Kind {
        const char* code;
        std::function<void(CreateTaskInput&, const std::vector<std::string>&)> fill;
        std::function<std::vector<std::string>(const Task&)> idsOf;
    };
    const Kind kinds[] = {
        {"TASK_REMINDER_ID_DUPLICATED",
         [](CreateTaskInput& input, const std::vector<std::string>& ids) {
             // Without a due, the lists of distinct reminders would be refused because reminders
             // need one.
             input.due = scheduledDue();
             input.reminders.emplace();
             for (const std::string& id : ids) {
                 input.reminders->push_back(reminder(id));
             }
         },
         [](const Task& task) { return idValuesOf(task.reminders); }},
        {"SUBTASK_ID_DUPLICATED",
         [](CreateTaskInput& input, const std::vector<std::string>& ids) {
             input.subtasks.emplace();
             for (const std::string& id : ids) {
                 input.subtasks->push_back(subtaskWithId(id));
             }
         },
         [](const Task& task) { return idValuesOf(task.subtasks); }},
        {"TASK_ATTACHMENT_ID_DUPLICATED",
         [](CreateTaskInput& input, const std::vector<std::string>& ids) {
             input.attachments.emplace();
             for (const std::string& id : ids) {
                 // The entries are copies of one attachment with only the id and the object key
                 // built from it changed, so nothing else sets them apart.
                 TaskAttachment attachment = validAttachment('a');
                 attachment.id = AttachmentId{id};
                 attachment.objectKey = TaskAttachmentObjectKey{"task-attachments/" + id};
                 input.attachments->push_back(std::move(attachment));
             }
         },
         [](const Task& task) { return idValuesOf(task.attachments); }},
        {"TASK_ASSIGNEE_ID_DUPLICATED",
         [](CreateTaskInput& input, const std::vector<std::string>& ids) {
             input.assigneeUserIds.emplace();
             for (const std::string& id : ids) {
                 input.assigneeUserIds->push_back(UserId{id});
             }
         },
         [](const Task& task) {
             std::vector<std::string> ids;
             for (const UserId& each : task.assigneeUserIds) {
                 ids.push_back(each.value);
             }
             return ids;
         }},
    };
    using Repeat = std::optional<std::pair<std::size_t, std::size_t>>;
    struct Case {
        std::size_t count;
        Repeat repeat;
    };
    // A repeat names the position copied from and the position overwritten. In a list of 64, {0,
    // 63} puts the same id at both ends, {30, 31} side by side in the middle and {62, 63} at the
    // very end. A check that looked only at neighbours would miss the first, and one that stopped
    // early would miss the last.
    const Case cases[] = {
        {1, std::nullopt},      {2, std::nullopt},      {2, Repeat{{0, 1}}},
        {3, Repeat{{0, 2}}},    {16, std::nullopt},     {16, Repeat{{0, 15}}},
        {16, Repeat{{14, 15}}}, {17, std::nullopt},     {17, Repeat{{0, 16}}},
        {17, Repeat{{7, 8}}},   {64, std::nullopt},     {64, Repeat{{0, 63}}},
        {64, Repeat{{30, 31}}}, {64, Repeat{{62, 63}}},
    };
    for (const Kind& kind : kinds) {
        for (const Case& row : cases) {
            SCOPED_TRACE(std::string(kind.code) + " of " + std::to_string(row.count) +
                         (row.repeat ? " repeating " + std::to_string(row.repeat->first) + " at " +
                                           std::to_string(row.repeat->second)
                                     : " distinct"));
            const std::vector<std::string> ids = identifiers(row.count, row.repeat);
            CreateTaskInput input = minimalTaskInput();
            kind.fill(input, ids);

            const auto task = TaskLogic::createTaskFromStored(input);

            if (row.repeat) {
                EXPECT_EQ(task, std::unexpected(error(kind.code)));
            } else {
                // The text after the assertion is evaluated only when it fails, which is exactly
                // when the result holds an error to read.
                ASSERT_TRUE(task.has_value()) << task.error().code;
                // Comparing the ids as a list shows that the order is kept as well as the content.
                EXPECT_EQ(kind.idsOf(*task), ids);
            }
        }
    }
}

TEST(TaskLogicTest, OnboardingGuideNeedsTrimmedKeyAndWholePositiveVersion) {
    struct Case {
        const char* name;
        OnboardingGuideReference guide;
        bool valid;
    };
    // The version must be a whole number from 1 to 2^53 - 1, the largest integer below which a
    // double skips no whole number; 2^53 itself is refused. NaN needs its own row because
    // comparisons with it are false, so a test for "too small" or "too large" would let it
    // through. The key may have a space inside but not at either end, and the ideographic space
    // counts as one.
    const Case cases[] = {
        {"intro version 1", {"intro", 1}, true},
        {"largest safe version", {"intro", 9007199254740991.0}, true},
        {"inner space", {"in tro", 2}, true},
        {"leading space", {" intro", 1}, false},
        {"trailing space", {"intro ", 1}, false},
        {"trailing ideographic space", {"intro\u3000", 1}, false},
        {"empty key", {"", 1}, false},
        {"version 0", {"intro", 0}, false},
        {"version -1", {"intro", -1}, false},
        {"version 1.5", {"intro", 1.5}, false},
        {"version 2^53", {"intro", 9007199254740992.0}, false},
        {"NaN version", {"intro", std::numeric_limits<double>::quiet_NaN()}, false},
        {"infinite version", {"intro", std::numeric_limits<double>::infinity()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateTaskInput input = minimalTaskInput();
        input.onboardingGuide = c.guide;

        // The guide is checked alike for new and stored tasks, so both functions must give the
        // same answer.
        for (const auto& create : {TaskLogic::createTask, TaskLogic::createTaskFromStored}) {
            const auto task = create(input);

            if (c.valid) {
                EXPECT_TRUE(task.has_value());
            } else {
                EXPECT_EQ(task, std::unexpected(error("TASK_ONBOARDING_GUIDE_INVALID")));
            }
        }
    }
}

TEST(TaskLogicTest, LengthIsCheckedBeforeTheRelativeDueOnlyForNewTasks) {
    CreateTaskInput input = minimalTaskInput();
    input.title = std::string(300, 'a');
    // The input now has two faults, a title over 200 scalars and a relative due without a rule.
    // The new path stops at the title, while the stored path does not measure it and so reaches
    // the second fault.
    input.recurrenceDue = RecurrenceRelativeDue{0, {9, 0}};

    EXPECT_EQ(TaskLogic::createTask(input), std::unexpected(error("TASK_TITLE_TOO_LONG")));
    EXPECT_EQ(TaskLogic::createTaskFromStored(input),
              std::unexpected(error("TASK_RECURRENCE_DUE_REQUIRES_RULE")));
}

TEST(TaskLogicTest, RelativeDueIsCheckedAgainstItsRule) {
    struct Case {
        const char* name;
        RecurrenceRelativeDue relativeDue;
        const char* error;
    };
    // The rule runs at 09:00. With zero days the due may be at 09:00 but not at 08:59, while with
    // one day 08:00 is fine because it is already the next date. Half a day and hour 24 are
    // refused as malformed before any comparison with the rule matters.
    const Case cases[] = {
        {"same day at the rule's time", {0, {9, 0}}, nullptr},
        {"same day before the rule's time", {0, {8, 59}}, "RECURRENCE_DUE_BEFORE_APPEARANCE"},
        {"next day before the rule's time", {1, {8, 0}}, nullptr},
        {"fractional days", {0.5, {9, 0}}, "RECURRENCE_RELATIVE_DUE_INVALID"},
        {"hour 24", {1, {24, 0}}, "RECURRENCE_RELATIVE_DUE_INVALID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateTaskInput input = minimalTaskInput();
        input.recurrence = dailyRule();
        input.recurrenceDue = c.relativeDue;

        for (const auto& create : {TaskLogic::createTask, TaskLogic::createTaskFromStored}) {
            const auto task = create(input);

            if (c.error == nullptr) {
                ASSERT_TRUE(task.has_value());
                EXPECT_EQ(task->recurrenceDue, c.relativeDue);
            } else {
                EXPECT_EQ(task, std::unexpected(error(c.error)));
            }
        }
    }
}

TEST(TaskLogicTest, RemindersNeedADueOrARelativeDue) {
    CreateTaskInput input = minimalTaskInput();
    input.reminders = std::vector{reminder("r1")};

    EXPECT_EQ(TaskLogic::createTask(input), std::unexpected(error("TASK_REMINDER_REQUIRES_DUE")));
    EXPECT_EQ(TaskLogic::createTaskFromStored(input),
              std::unexpected(error("TASK_REMINDER_REQUIRES_DUE")));

    // The task still has no due of its own; the relative due alone is enough for the reminder to
    // be accepted.
    input.recurrence = dailyRule();
    input.recurrenceDue = RecurrenceRelativeDue{0, {9, 0}};
    EXPECT_TRUE(TaskLogic::createTask(input).has_value());
}

TEST(TaskLogicTest, AssigneesMustBeExactlyDistinctAndKeepTheirOrder) {
    std::vector<UserId> fifty;
    // Counts down, so the list starts with user-50 and is in no sorted order that could hide a
    // reordering.
    for (int i = 50; i > 0; --i) {
        fifty.push_back(UserId{"user-" + std::to_string(i)});
    }
    CreateTaskInput input = minimalTaskInput();

    // The repeated ids are not next to each other, so comparing neighbours alone would not find
    // them.
    input.assigneeUserIds = std::vector{UserId{"u1"}, UserId{"u2"}, UserId{"u1"}};
    EXPECT_EQ(TaskLogic::createTaskFromStored(input),
              std::unexpected(error("TASK_ASSIGNEE_ID_DUPLICATED")));
    // Ids that differ only in case are different users.
    input.assigneeUserIds = std::vector{UserId{"u1"}, UserId{"U1"}};
    EXPECT_TRUE(TaskLogic::createTask(input).has_value());
    input.assigneeUserIds = fifty;
    EXPECT_EQ(TaskLogic::createTask(input)->assigneeUserIds, fifty);
}

// Starts from an input that breaks every check and repairs one defect at a time: each result is
// the code of the first check still failing, so the sequence is the check order.
struct Defect {
    const char* code;
    // Marks a check that createTask makes and createTaskFromStored skips.
    bool newOnly;
    // A repair must clear its own defect and leave the later ones in place, otherwise the next
    // expected code would not appear.
    std::function<void(CreateTaskInput&)> repair;
};

// Replaces the elements without changing how many there are, so the stored test can still find its
// 11 attachments and 101 subtasks at the end. The optional must hold a list. Callers name the
// element type, because it cannot be deduced from a lambda.
template <class Element>
void renumber(std::optional<std::vector<Element>>& elements,
              const std::function<Element(std::size_t)>& make) {
    for (std::size_t i = 0; i < elements->size(); ++i) {
        (*elements)[i] = make(i);
    }
}

CreateTaskInput inputBreakingEveryCheck() {
    CreateTaskInput input = minimalTaskInput();
    input.title = "";
    input.note = std::string(10001, 'n');
    input.onboardingGuide = OnboardingGuideReference{.key = {" intro"}, .version = 1};
    input.titleReadingJa = "";
    // There is no rule, which makes this a defect. Once it is removed the task has neither kind of
    // due, and that is what later brings out the reminder error.
    input.recurrenceDue = RecurrenceRelativeDue{0, {9, 0}};
    // Four reminders break the limit and the first two share an id. Dropping the last one leaves
    // r1, r1 and r2, so the repeat is still there for its own check.
    input.reminders = std::vector{reminder("r1"), reminder("r1"), reminder("r2"), reminder("r3")};
    input.assigneeUserIds = std::vector{UserId{"u1"}, UserId{"u1"}};
    // Eleven, the first invalid even for stored data, the second and fourth sharing an id.
    input.attachments = attachments(11);
    (*input.attachments)[0].contentHash = AttachmentContentHash{"md5:0"};
    (*input.attachments)[3] = (*input.attachments)[1];
    input.subtasks = subtasks(101);
    (*input.subtasks)[1] = (*input.subtasks)[0];
    return input;
}

const std::vector<Defect>& defectsInCheckOrder() {
    // The order of the rows is the order of the checks, so a check that is added or moved needs
    // its row in the same place. Limits come before the checks on single elements, and their
    // repairs drop only the last element: the attachments go from 11 to 10 with indexes 1 and 3
    // still alike, and the subtasks from 101 to 100 with the first two alike. The invalid first
    // attachment is replaced by one made from 'z', a letter the others do not use, so no new
    // repeat arises.
    static const std::vector<Defect> defects{
        {"TASK_TITLE_REQUIRED", true, [](auto& input) { input.title = "t"; }},
        {"TASK_NOTE_TOO_LONG", true, [](auto& input) { input.note = "n"; }},
        {"TASK_ONBOARDING_GUIDE_INVALID", false,
         [](auto& input) { input.onboardingGuide->key = {"intro"}; }},
        {"TASK_TITLE_READING_JA_REQUIRED", true, [](auto& input) { input.titleReadingJa = "r"; }},
        {"TASK_RECURRENCE_DUE_REQUIRES_RULE", false,
         [](auto& input) { input.recurrenceDue.reset(); }},
        {"TASK_REMINDER_LIMIT_EXCEEDED", true, [](auto& input) { input.reminders->pop_back(); }},
        {"TASK_REMINDER_ID_DUPLICATED", false,
         [](auto& input) {
             renumber<Reminder>(input.reminders,
                                [](std::size_t i) { return reminder("r" + std::to_string(i)); });
         }},
        {"TASK_REMINDER_REQUIRES_DUE", false, [](auto& input) { input.due = scheduledDue(); }},
        {"TASK_ASSIGNEE_ID_DUPLICATED", false,
         [](auto& input) { input.assigneeUserIds->back() = UserId{"u2"}; }},
        {"TASK_ATTACHMENT_LIMIT_EXCEEDED", true,
         [](auto& input) { input.attachments->pop_back(); }},
        {"ATTACHMENT_CONTENT_HASH_INVALID", false,
         [](auto& input) { input.attachments->front() = validAttachment('z'); }},
        {"TASK_ATTACHMENT_ID_DUPLICATED", false,
         [](auto& input) {
             // Gives the attachments the letters from 'a' on, 10 of them on the new path and 11 on
             // the stored one, which also replaces the 'z' set by the repair before.
             renumber<TaskAttachment>(input.attachments, [](std::size_t i) {
                 return validAttachment(static_cast<char>('a' + i));
             });
         }},
        {"SUBTASK_LIMIT_EXCEEDED", true, [](auto& input) { input.subtasks->pop_back(); }},
        {"SUBTASK_ID_DUPLICATED", false,
         [](auto& input) {
             renumber<Subtask>(input.subtasks, [](std::size_t i) {
                 return subtaskWithId("s" + std::to_string(i));
             });
         }},
    };
    return defects;
}

TEST(TaskLogicTest, NewTaskReportsTheFirstFailingCheckInOrder) {
    CreateTaskInput input = inputBreakingEveryCheck();

    for (const Defect& defect : defectsInCheckOrder()) {
        SCOPED_TRACE(defect.code);
        EXPECT_EQ(TaskLogic::createTask(input), std::unexpected(error(defect.code)));
        // The repair comes after the check, so each round still sees its own defect and the next
        // round starts one defect further on.
        defect.repair(input);
    }
    // With the last row repaired nothing may fail, which shows that the table covers each fault in
    // the starting input.
    EXPECT_TRUE(TaskLogic::createTask(input).has_value());
}

TEST(TaskLogicTest, StoredTaskReportsTheFirstFailingStructuralCheckInOrder) {
    CreateTaskInput input = inputBreakingEveryCheck();

    for (const Defect& defect : defectsInCheckOrder()) {
        // A skipped defect is not repaired either. The input keeps its empty title, overlong note
        // and excess elements to the end, and the final success shows that the stored path lets
        // them pass.
        if (defect.newOnly) {
            continue;
        }
        SCOPED_TRACE(defect.code);
        EXPECT_EQ(TaskLogic::createTaskFromStored(input), std::unexpected(error(defect.code)));
        defect.repair(input);
    }
    const auto task = TaskLogic::createTaskFromStored(input);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->attachments.size(), 11U);
    EXPECT_EQ(task->subtasks.size(), 101U);
}

// Built in place, a stored task is the one createTaskFromStored returns whatever the task held
// before, with the same bytes of its texts; a refusal is the same and leaves the task as it was.
TEST(TaskLogicTest, BuildsAStoredTaskInPlaceAsItReturnsOne) {
    // Over a task that has a note and a reading, building from this input must remove both, not
    // leave the old ones behind.
    CreateTaskInput withoutNote = testing::fullTaskInput();
    withoutNote.note.reset();
    withoutNote.titleReadingJa.reset();
    CreateTaskInput otherTexts = testing::fullTaskInput();
    // The title is decomposed and the note composed, so a build that changed the form of either
    // text would show up in the raw values.
    otherTexts.title = "cafe\u0301";
    otherTexts.note = "caf\u00E9";
    CreateTaskInput repeatedReminders = testing::fullTaskInput();
    // This input and the one after it are refused, the first for its reminders and the second for
    // a relative due without a rule.
    repeatedReminders.reminders = std::vector{reminder("r1"), reminder("r1")};
    CreateTaskInput relativeDueAlone = minimalTaskInput();
    relativeDueAlone.recurrenceDue = RecurrenceRelativeDue{0, {9, 0}};
    struct Case {
        const char* name;
        CreateTaskInput input;
    };
    const Case cases[] = {
        {"every field", testing::fullTaskInput()},
        {"only the required fields", minimalTaskInput()},
        {"no note or reading", withoutNote},
        {"texts in other forms", otherTexts},
        {"repeated reminders", repeatedReminders},
        {"relative due without a rule", relativeDueAlone},
    };
    // Sets the required fields to values of its own, so one that the build forgot to overwrite
    // would remain visible in the result.
    Task otherRequired = testing::fullTask();
    otherRequired.createdByUserId = UserId{"u-9"};
    otherRequired.id = TaskId{"t-9"};
    otherRequired.listId = ListId{"l-9"};
    otherRequired.orderKey = OrderKey{"P~z"};
    otherRequired.status = TaskStatus::open;
    otherRequired.title = TaskTitle{"Other"};
    otherRequired.workspaceId = WorkspaceId{"w-9"};
    const std::pair<const char*, Task> before[] = {{"an empty task", Task{}},
                                                   {"the full task", testing::fullTask()},
                                                   {"the minimal task", testing::minimalTask()},
                                                   {"other required fields", otherRequired}};
    for (const auto& each : cases) {
        for (const auto& [heldName, held] : before) {
            SCOPED_TRACE(std::string(each.name) + ", over " + heldName);
            const auto returned = TaskLogic::createTaskFromStored(each.input);
            // The build writes into this copy, while `held` stays as it was for comparison after a
            // refusal. Each pair of input and starting task gets its own copy, so nothing carries
            // over from one to the next.
            Task task = held;

            const auto built = TaskLogic::buildTaskFromStored(each.input, task);

            // This must stop the test on a mismatch, because the lines below read the error or the
            // value of both results on the strength of it.
            ASSERT_EQ(built.has_value(), returned.has_value());
            if (!returned) {
                EXPECT_EQ(built.error(), returned.error());
                EXPECT_EQ(task, held);
                continue;
            }
            EXPECT_EQ(task, *returned);
            // The raw strings are compared besides the tasks, so the result does not depend on how
            // the text types define equality.
            EXPECT_EQ(task.title.value, returned->title.value);
            EXPECT_EQ(task.note.has_value(), returned->note.has_value());
            if (task.note) {
                EXPECT_EQ(task.note->value, returned->note->value);
            }
        }
    }
}

}  // namespace
}  // namespace quorla::domain
