/*
 * Checks how task commands, and the mutation that wraps them, are written to JSON and read back.
 * Sample commands come from a shared helper, and several tests pick them by index, so the helper's
 * order must match the tables of expected kinds and keys. Round trips, field variations and
 * hand-written JSON cover both directions. The exception type is part of what is checked: unknown
 * kinds and contradictory values give other_error, missing keys out_of_range, and wrongly typed
 * values or unknown enum texts type_error.
 */
#include "SyncContract/Task/TaskMutation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;
using testing::oneCommandOfEachKind;
using testing::taskMutation;

// Relies on ordered_json iterating in insertion order. With the plain json type the keys would
// come out sorted, and the order checks would say nothing about the writer.
std::vector<std::string> keysInOrder(const ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// Malformed text throws parse_error, a type of its own, so a typing slip in a test's JSON cannot
// pass for one of the refusals expected below.
TaskMutationCommand readCommand(const std::string& text) {
    return ordered_json::parse(text).get<TaskMutationCommand>();
}

// Expects reading `text` as a command to throw `Error` whose message ends with `description`.
template <class Error>
void expectCommandRefused(const std::string& text, const std::string& description) {
    // Only Error is caught. Any other exception leaves the function and fails the calling test, so
    // the type is checked as strictly as the message.
    try {
        (void)readCommand(text);
        ADD_FAILURE() << "read without error: " << text;
    } catch (const Error& error) {
        // The library prefixes what() with its own exception name and id, so the description is
        // matched at the end.
        const std::string message = error.what();
        EXPECT_TRUE(message.ends_with(description)) << message;
    }
}

TEST(TaskMutationTest, EveryKindWritesKindFirstThenItsKeysAndReadsBackEqual) {
    // Row i describes the sample command at index i. The UPDATE_TASK_SCHEDULE row lists
    // recurrence, a key that is written only when the command carries one, so that sample must
    // keep its recurrence set.
    const std::vector<std::vector<std::string>> expectedKeys = {
        {"kind", "origin", "listId", "note", "readingLanguageHint", "title", "subtasks"},
        {"kind", "note", "readingLanguageHint", "title"},
        {"kind", "listId", "nextTaskId", "previousTaskId", "provisionalOrderKey"},
        {"kind", "status"},
        {"kind", "pinned", "provisionalPinnedAt"},
        {"kind", "assigneeUserIds"},
        {"kind", "due", "recurrence", "reminders"},
        {"kind", "subtaskId", "completed", "nextSubtaskId", "previousSubtaskId",
         "provisionalOrderKey", "readingLanguageHint", "text"},
        {"kind", "subtaskId", "completed", "readingLanguageHint", "text"},
        {"kind", "subtaskId", "nextSubtaskId", "previousSubtaskId", "provisionalOrderKey"},
        {"kind", "subtaskId"},
        {"kind", "comment"},
        {"kind", "commentId", "text"},
        {"kind", "commentId"},
        {"kind", "attachmentId"},
        {"kind"},
    };
    const std::vector<std::string> expectedKinds = {
        "CREATE_TASK",          "UPDATE_TASK_CONTENT", "MOVE_TASK",
        "SET_TASK_STATUS",      "SET_TASK_PINNED",     "SET_TASK_ASSIGNEES",
        "UPDATE_TASK_SCHEDULE", "ADD_SUBTASK",         "UPDATE_SUBTASK",
        "MOVE_SUBTASK",         "DELETE_SUBTASK",      "ADD_COMMENT",
        "UPDATE_COMMENT",       "DELETE_COMMENT",      "REMOVE_ATTACHMENT",
        "DELETE_TASK"};
    const auto commands = oneCommandOfEachKind();
    // Stops before the loop indexes past a table. A new kind needs a sample, a kind and a row of
    // keys, all at the same position.
    ASSERT_EQ(commands.size(), expectedKinds.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(expectedKinds[i]);
        const TaskMutation mutation = taskMutation("op-1", "task-1", commands[i]);

        // The round trip goes through dumped text and a new parse, so it proves that the text
        // alone carries everything needed to rebuild an equal mutation.
        const ordered_json written = mutation;
        const auto read = ordered_json::parse(written.dump()).get<TaskMutation>();

        EXPECT_EQ(commands[i].kind(), expectedKinds[i]);
        EXPECT_EQ(written.at("command").at("kind"), expectedKinds[i]);
        // Comparing whole key lists catches a missing key, an extra key and a changed order alike.
        EXPECT_EQ(keysInOrder(written.at("command")), expectedKeys[i]);
        EXPECT_EQ(keysInOrder(written), (std::vector<std::string>{"command", "localOperationId",
                                                                  "taskId", "workspaceId"}));
        EXPECT_EQ(read, mutation);
    }
}

TEST(TaskMutationTest, EveryFieldOfAMutationAndItsPayloadsCounts) {
    using domain::testing::vary;
    const auto commands = oneCommandOfEachKind();
    // Each vary names a JSON key, the member behind it and a replacement value. A replacement
    // equal to the sample's own value would vary nothing, so these values need another look
    // whenever the samples change.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        taskMutation("op-1", "task-1", commands[0]),
        {vary("command", &TaskMutation::command, commands[1]),
         vary("localOperationId", &TaskMutation::localOperationId, LocalOperationId{"op-2"}),
         vary("taskId", &TaskMutation::taskId, domain::TaskId{"task-2"}),
         vary("workspaceId", &TaskMutation::workspaceId, domain::WorkspaceId{"workspace-2"})});
    // std::get throws if the sample at this index holds another command. The indexes in this test
    // follow the table of kinds above: 0 is CREATE_TASK, 7 is ADD_SUBTASK and 12 is
    // UPDATE_COMMENT.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<CreateTaskCommand>(commands[0].value),
        {vary("origin", &CreateTaskCommand::origin, TaskCreationOrigin::ai),
         vary("listId", &CreateTaskCommand::listId, domain::ListId{"list-9"}),
         vary("note", &CreateTaskCommand::note, std::nullopt),
         vary("readingLanguageHint", &CreateTaskCommand::readingLanguageHint,
              ReadingLanguageHint::none),
         vary("title", &CreateTaskCommand::title, domain::TaskTitle{"Other"}),
         vary("subtasks", &CreateTaskCommand::subtasks, {})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<MoveTaskCommand>(commands[2].value),
        {vary("listId", &MoveTaskCommand::listId, domain::ListId{"list-9"}),
         vary("nextTaskId", &MoveTaskCommand::nextTaskId, std::nullopt),
         vary("previousTaskId", &MoveTaskCommand::previousTaskId, std::nullopt),
         vary("provisionalOrderKey", &MoveTaskCommand::provisionalOrderKey,
              domain::OrderKey{"Z~q"})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<AddSubtaskCommand>(commands[7].value),
        {vary("subtaskId", &AddSubtaskCommand::subtaskId, domain::SubtaskId{"subtask-9"}),
         vary("completed", &AddSubtaskCommand::completed, false),
         vary("nextSubtaskId", &AddSubtaskCommand::nextSubtaskId, std::nullopt),
         vary("previousSubtaskId", &AddSubtaskCommand::previousSubtaskId, std::nullopt),
         vary("provisionalOrderKey", &AddSubtaskCommand::provisionalOrderKey,
              domain::OrderKey{"Z~q"}),
         vary("readingLanguageHint", &AddSubtaskCommand::readingLanguageHint,
              ReadingLanguageHint::none),
         vary("text", &AddSubtaskCommand::text, domain::SubtaskText{"Other"})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<UpdateSubtaskCommand>(commands[8].value),
        {vary("subtaskId", &UpdateSubtaskCommand::subtaskId, domain::SubtaskId{"subtask-9"}),
         vary("completed", &UpdateSubtaskCommand::completed, false),
         vary("readingLanguageHint", &UpdateSubtaskCommand::readingLanguageHint,
              ReadingLanguageHint::ja),
         vary("text", &UpdateSubtaskCommand::text, domain::SubtaskText{"Other"})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<MoveSubtaskCommand>(commands[9].value),
        {vary("subtaskId", &MoveSubtaskCommand::subtaskId, domain::SubtaskId{"subtask-9"}),
         vary("nextSubtaskId", &MoveSubtaskCommand::nextSubtaskId, std::nullopt),
         vary("previousSubtaskId", &MoveSubtaskCommand::previousSubtaskId, std::nullopt),
         vary("provisionalOrderKey", &MoveSubtaskCommand::provisionalOrderKey,
              domain::OrderKey{"Z~q"})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<UpdateTaskContentCommand>(commands[1].value),
        {vary("note", &UpdateTaskContentCommand::note, std::nullopt),
         vary("readingLanguageHint", &UpdateTaskContentCommand::readingLanguageHint,
              ReadingLanguageHint::ja),
         vary("title", &UpdateTaskContentCommand::title, domain::TaskTitle{"Other"})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<UpdateTaskScheduleCommand>(commands[6].value),
        {vary("due", &UpdateTaskScheduleCommand::due, domain::NoDue{}),
         vary("recurrence", &UpdateTaskScheduleCommand::recurrence,
              std::optional<RecurrenceSchedule>{}),
         vary("reminders", &UpdateTaskScheduleCommand::reminders, {})});
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<UpdateCommentCommand>(commands[12].value),
        {vary("commentId", &UpdateCommentCommand::commentId, domain::CommentId{"comment-9"}),
         vary("text", &UpdateCommentCommand::text, domain::CommentText{"Other"})});
    // Needs the CREATE_TASK sample to have at least one subtask, since front() on an empty vector
    // is undefined.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        std::get<CreateTaskCommand>(commands[0].value).subtasks.front(),
        {vary("subtaskId", &CreateTaskSubtask::subtaskId, domain::SubtaskId{"subtask-9"}),
         vary("text", &CreateTaskSubtask::text, domain::SubtaskText{"Other"})});
    // The schedule is varied on its own because the command test above replaces recurrence only as
    // a whole, which says nothing about the rule and due inside it.
    domain::testing::expectEveryFieldCounts<ordered_json>(
        testing::dailySchedule(),
        {vary("rule", &RecurrenceSchedule::rule,
              domain::RecurrenceRuleValue<domain::IanaTimeZone>{
                  domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
                      .every = 2,
                      .localTime = {8, 0},
                      .timeZone = domain::IanaTimeZone{"UTC"},
                      .unit = domain::RecurrenceUnit::weeks}}),
         vary("due", &RecurrenceSchedule::due, std::nullopt)});
}

TEST(TaskMutationTest, KindIsMatchedExactlyAndAMissingKindIsAMissingKey) {
    // The near misses cover lower case, a trailing space, one letter too many and mixed case:
    // reading neither trims, folds case nor matches by prefix.
    for (const char* kind : {"create_task", "CREATE_TASK ", "CREATE_TASKS", "Delete_Task"}) {
        SCOPED_TRACE(kind);
        expectCommandRefused<ordered_json::other_error>(ordered_json{{"kind", kind}}.dump(),
                                                        "Unknown Task command");
    }
    // The kind is not inferred from the other keys, even where status might suggest one. A kind
    // that is present but is a number fails earlier, as a type_error, and not as an unknown
    // command.
    EXPECT_THROW((void)readCommand(R"({"status":"OPEN"})"), ordered_json::out_of_range);
    EXPECT_THROW((void)readCommand(R"({"kind":7})"), ordered_json::type_error);
}

TEST(TaskMutationTest, ReadsItsOwnKindAndIgnoresKeysOfOthers) {
    EXPECT_EQ(readCommand(R"({"kind":"DELETE_TASK","status":"OPEN","listId":"l"})"),
              TaskMutationCommand{DeleteTaskCommand{}});
    // The kind is written first but may stand anywhere when read. The neighbour ids are missing
    // here and read as nullopt, so for them a missing key and null mean the same.
    EXPECT_EQ(readCommand(R"({"status":"COMPLETED","kind":"MOVE_TASK","listId":"l",
                        "provisionalOrderKey":"k"})"),
              (TaskMutationCommand{MoveTaskCommand{.listId = domain::ListId{"l"},
                                                   .nextTaskId = std::nullopt,
                                                   .previousTaskId = std::nullopt,
                                                   .provisionalOrderKey = domain::OrderKey{"k"}}}));
    EXPECT_EQ(
        readCommand(R"({"kind":"CREATE_TASK","origin":"AI","listId":"l",
                              "readingLanguageHint":"NONE","title":"t","subtasks":[]})"),
        (TaskMutationCommand{CreateTaskCommand{.origin = TaskCreationOrigin::ai,
                                               .listId = domain::ListId{"l"},
                                               .note = std::nullopt,
                                               .readingLanguageHint = ReadingLanguageHint::none,
                                               .title = domain::TaskTitle{"t"},
                                               .subtasks = {}}}));
}

TEST(TaskMutationTest, NullableNeighboursAndNotesAreWrittenAsNull) {
    // The neighbour ids are left out of the initializer on purpose: as optionals they start empty.
    const ordered_json move = TaskMutationCommand{MoveTaskCommand{
        .listId = domain::ListId{"l"}, .provisionalOrderKey = domain::OrderKey{"k"}}};
    const ordered_json content = TaskMutationCommand{
        UpdateTaskContentCommand{.note = std::nullopt, .title = domain::TaskTitle{"t"}}};

    // at() throws on a missing key, so these lines prove that the key is written with null and not
    // left out, although reading would accept either.
    EXPECT_TRUE(move.at("nextTaskId").is_null());
    EXPECT_TRUE(move.at("previousTaskId").is_null());
    EXPECT_TRUE(content.at("note").is_null());
}

TEST(TaskMutationTest, PinnedStateAndProvisionalTimeMustAgree) {
    // An empty read means that the JSON must be refused.
    struct Case {
        const char* json;
        std::optional<SetTaskPinnedCommand> read;
    };
    // All four combinations of flag and time: pinned with a time and unpinned with null are read,
    // while pinned with null and unpinned with a time are refused.
    const Case cases[] = {
        {R"({"kind":"SET_TASK_PINNED","pinned":true,
             "provisionalPinnedAt":{"seconds":5,"nanoseconds":6}})",
         SetTaskPinnedCommand{true, domain::Instant{5, 6}}},
        {R"({"kind":"SET_TASK_PINNED","pinned":false,"provisionalPinnedAt":null})",
         SetTaskPinnedCommand{false, std::nullopt}},
        {R"({"kind":"SET_TASK_PINNED","pinned":true,"provisionalPinnedAt":null})", std::nullopt},
        {R"({"kind":"SET_TASK_PINNED","pinned":false,
             "provisionalPinnedAt":{"seconds":5,"nanoseconds":6}})",
         std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.json);
        if (row.read) {
            EXPECT_EQ(readCommand(row.json), TaskMutationCommand{*row.read});
        } else {
            expectCommandRefused<ordered_json::other_error>(
                row.json, "Pinned state and provisional time must agree");
        }
    }
    // Null is accepted for an unpinned task, but the key itself must be there. Leaving it out is
    // out_of_range, not a disagreement.
    EXPECT_THROW((void)readCommand(R"({"kind":"SET_TASK_PINNED","pinned":false})"),
                 ordered_json::out_of_range);
}

TEST(TaskMutationTest, ScheduleRecurrenceKeepsItsThreeFormsAndTheDueNeverBecomesNull) {
    const ordered_json schedule = testing::dailySchedule();
    // Neither piece is valid JSON alone: head lacks its closing brace and tail its leading comma.
    // The cases supply the commas, so the first becomes kind, due, reminders with no recurrence
    // key at all.
    const std::string head = R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE"})";
    const std::string tail = R"("reminders":[]})";
    // The outer optional says whether the key is present, the inner one whether it holds a
    // schedule. Empty outside means no key; set outside but empty inside means null. Flattening
    // the two would merge the first two cases.
    struct Case {
        std::string json;
        std::optional<std::optional<RecurrenceSchedule>> recurrence;
    };
    const Case cases[] = {
        {head + "," + tail, std::nullopt},
        {head + R"(,"recurrence":null,)" + tail, std::optional<RecurrenceSchedule>{}},
        {head + R"(,"recurrence":)" + schedule.dump() + "," + tail,
         std::optional(testing::dailySchedule())},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.json);
        const TaskMutationCommand read = readCommand(row.json);

        EXPECT_EQ(read,
                  (TaskMutationCommand{UpdateTaskScheduleCommand{
                      .due = domain::NoDue{}, .recurrence = row.recurrence, .reminders = {}}}));
        // Writing must give back the same text, so an absent recurrence stays absent and null
        // stays null. This also requires head and tail to list their keys in the order the writer
        // uses.
        EXPECT_EQ(ordered_json(read).dump(), row.json);
    }
}

TEST(TaskMutationTest, ARecurrenceScheduleRequiresItsDueKeyButAcceptsNull) {
    ordered_json schedule = testing::dailySchedule();
    // An explicit null is a valid due and reads as nullopt. Only after the key is erased below
    // does reading fail, with a message of its own.
    schedule["due"] = nullptr;
    EXPECT_EQ(schedule.get<RecurrenceSchedule>().due, std::nullopt);

    schedule.erase("due");
    // Lists of pairs that start with a string become JSON objects. The empty reminders need
    // array(), because bare braces would give null.
    ordered_json command = {{"kind", "UPDATE_TASK_SCHEDULE"},
                            {"due", {{"kind", "NONE"}}},
                            {"recurrence", schedule},
                            {"reminders", ordered_json::array()}};
    expectCommandRefused<ordered_json::out_of_range>(command.dump(),
                                                     "Relative due is required nullable");
}

TEST(TaskMutationTest, ReadsKeysInOrderAndStopsAtTheFirstFailure) {
    // The unknown due kind comes before the missing reminders.
    expectCommandRefused<ordered_json::other_error>(
        R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"LATER"}})", "Unknown Due kind");
    // With a readable due, the same command gets as far as the missing reminders and fails there
    // with another type, which confirms that due is read first.
    EXPECT_THROW((void)readCommand(R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE"}})"),
                 ordered_json::out_of_range);
}

TEST(TaskMutationTest, RawValuesAreMatchedExactlyAndDomainRulesAreNotApplied) {
    // %H, %T and %O are filled in below. The two subtasks deliberately share the id "s" and have
    // empty text: reading keeps both, so such rules have to be applied elsewhere.
    const std::string create =
        R"({"kind":"CREATE_TASK","listId":"l","readingLanguageHint":"%H","title":"%T",)"
        R"("subtasks":[{"subtaskId":"s","text":""},{"subtaskId":"s","text":""}],"origin":"%O"})";
    // Works on a fresh copy each time, so the template keeps its placeholders. find takes the
    // first match, so a title containing %O would be filled in place of the real origin.
    auto with = [&create](const std::string& origin, const std::string& hint,
                          const std::string& title) {
        std::string text = create;
        text.replace(text.find("%H"), 2, hint);
        text.replace(text.find("%T"), 2, title);
        text.replace(text.find("%O"), 2, origin);
        return text;
    };
    // The 600 characters must come back unshortened.
    const std::string longTitle(600, 'x');
    const auto read =
        std::get<CreateTaskCommand>(readCommand(with("SHARE_AI", "JA", longTitle)).value);
    EXPECT_EQ(read.origin, TaskCreationOrigin::shareAI);
    EXPECT_EQ(read.title.value, longTitle);
    EXPECT_EQ(read.subtasks.size(), 2U);
    EXPECT_EQ(read.note, std::nullopt);

    // Each pair has one wrong part: three misspelt origins with a valid hint, then a valid origin
    // with a lower-case hint. shareAI is the enumerator's own name and is still refused, because
    // only SHARE_AI is the written form.
    for (const auto& [origin, hint] : std::vector<std::pair<std::string, std::string>>{
             {"share_ai", "JA"}, {"Share_AI", "JA"}, {"shareAI", "JA"}, {"SHARE_AI", "ja"}}) {
        SCOPED_TRACE(origin + " " + hint);
        EXPECT_THROW((void)readCommand(with(origin, hint, "t")), ordered_json::type_error);
    }
    EXPECT_THROW((void)readCommand(R"({"kind":"SET_TASK_STATUS","status":"DONE"})"),
                 ordered_json::type_error);
}

TEST(TaskMutationTest, AMutationNeedsAllFourKeys) {
    // DELETE_TASK has no keys besides its kind, so the command adds no other requirement that
    // could fail.
    const ordered_json complete = taskMutation("op-1", "task-1", {DeleteTaskCommand{}});
    for (const char* key : {"command", "localOperationId", "taskId", "workspaceId"}) {
        SCOPED_TRACE(key);
        // Copies the complete object on each pass, so exactly one key is missing at a time.
        ordered_json json = complete;
        json.erase(key);
        EXPECT_THROW((void)json.get<TaskMutation>(), ordered_json::out_of_range);
    }
}

}  // namespace
}  // namespace quorla::sync
