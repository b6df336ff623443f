/*
 * Checks how outbox payloads for task and list mutations are written to text and read back.
 * Written task text is compared byte for byte with a dump of the equivalent JSON tree, and typed
 * mutations must survive a full round trip. For reading, small helpers wrap a command's JSON text
 * in a complete document and return the cleaned command, so tests can show which keys are kept,
 * which are dropped and which shapes fail the whole document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Json.h"
#include "LocalDBModel/Outbox/OutboxPayloadReader.h"
#include "LocalDBModel/Outbox/OutboxPayloadWriter.h"
#include "OutboxTestSupport.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using testing::expectDataCorrupted;

const TaskOutboxDelivery kQueued{TaskOutboxDelivery::Queued{}};

// The typed mutation the cleaned tree codes, read back with the sync contract's own reader.
template <class Mutation>
Mutation mutationOf(const OutboxJSONValue& tree) {
    // The tests compare typed mutations rather than text, so the key order, which json sorts on
    // the way, does not matter.
    return ordered_json(json(tree)).get<Mutation>();
}

// A task payload document around one command object given as text.
std::string documentWithCommand(const std::string& command) {
    // The command text is pasted in unchecked, so a test can pass any JSON value, even a bare
    // string, to see how the reader takes it.
    return R"({"mutation":{"command":)" + command +
           R"(,"localOperationId":"op-1","taskId":"t-1","workspaceId":"w-1"},)"
           R"("delivery":{"kind":"QUEUED"}})";
}

// The cleaned command object of a task payload document.
json commandOf(const std::string& command) {
    // Returning json rather than ordered_json makes object comparisons independent of key order.
    return json(readTaskOutboxPayload(documentWithCommand(command)).value).at("command");
}

// A daily rule at 09:00 local time. The recurrence tests below choose due times on either side of
// that hour.
const char* const kDailyRule =
    R"({"kind":"SCHEDULED_DAILY","anchorDate":{"day":1,"month":1,"year":2024},"every":1,)"
    R"("localTime":{"hour":9,"minute":0},"timeZone":"Asia/Tokyo"})";

// Pairs each sample command with a queued, an app and a widget delivery, since the delivery is
// stored beside the mutation and must come back without affecting it.
TEST(OutboxPayloadTest, EveryTaskCommandKindReadsBackAsTheMutationThatWasWritten) {
    const std::vector<TaskOutboxDelivery> deliveries = {
        kQueued,
        {TaskOutboxDelivery::App{}},
        {TaskOutboxDelivery::Widget{{"widget-1", 1700000060000}}}};
    for (const sync::TaskMutationCommand& command : sync::testing::oneCommandOfEachKind()) {
        SCOPED_TRACE(std::string(command.kind()));
        const auto mutation = sync::testing::taskMutation("op-1", "task-1", command);
        for (const TaskOutboxDelivery& delivery : deliveries) {
            const std::string text = writeTaskOutboxPayload({mutation, delivery});

            const TaskOutboxPayload read = readTaskOutboxPayload(text);

            EXPECT_EQ(mutationOf<sync::TaskMutation>(read.value), mutation) << text;
            EXPECT_EQ(read.delivery, delivery);
        }
    }
}

// Spells the full text out, so a change of key order or naming shows up here even if writer and
// reader change together. The workspace ID workspace-1 comes from the sample helper, which fills
// it in when no fourth argument is given.
TEST(OutboxPayloadTest, WritesTheMutationExactlyAsTheSyncContractCodesIt) {
    const auto mutation = sync::testing::taskMutation(
        "op-1", "t-1", {sync::SetTaskStatusCommand{domain::TaskStatus::completed}});

    EXPECT_EQ(writeTaskOutboxPayload({mutation, kQueued}),
              R"({"mutation":{"command":{"kind":"SET_TASK_STATUS","status":"COMPLETED"},)"
              R"("localOperationId":"op-1","taskId":"t-1","workspaceId":"workspace-1"},)"
              R"("delivery":{"kind":"QUEUED"}})");
    // An empty widget owner is refused when writing, before any text is returned.
    expectDataCorrupted(
        [&] {
            (void)writeTaskOutboxPayload(
                {mutation, {TaskOutboxDelivery::Widget{{"", 1700000060000}}}});
        },
        "Invalid Task Outbox delivery");
}

// The dump of the payload's JSON tree, as every payload was written before creations were
// written straight.
std::string dumpedTree(const LocalTaskOutboxPayload& payload) {
    // The mutation must be added before the delivery: ordered_json dumps keys in insertion order,
    // and the results are compared byte for byte.
    ordered_json document = ordered_json::object();
    document["mutation"] = payload.mutation;
    document["delivery"] = payload.delivery;
    return document.dump();
}

// The tree dump serves as the reference, so the writer has to match its escaping, its key order
// and its choice of which members to leave out.
TEST(OutboxPayloadTest, WritesACreationByteForByteAsItsTreeIsDumped) {
    const std::string awkward =
        "quote \" backslash \\ slash / tab \t nl \n cr \r bs \b ff \f "
        "\x01 \x1f \x7f é 漢字 😀";
    struct Case {
        const char* name;
        sync::CreateTaskCommand command;
        TaskOutboxDelivery delivery;
    };
    // The first case leaves the note unset and the third sets it to an empty string, so an absent
    // member and an empty one are both compared with the tree. The subtask lists likewise include
    // an empty list and an empty subtask text.
    const Case cases[] = {
        {"plain, no note, no subtask",
         {.listId = domain::ListId{"l-1"}, .title = domain::TaskTitle{"Buy milk"}, .subtasks = {}},
         kQueued},
        {"every member, awkward texts",
         {.origin = sync::TaskCreationOrigin::shareAI,
          .listId = domain::ListId{"l-" + awkward},
          .note = domain::TaskNote{awkward},
          .readingLanguageHint = sync::ReadingLanguageHint::ja,
          .title = domain::TaskTitle{awkward},
          .subtasks = {{.subtaskId = domain::SubtaskId{"s-1"},
                        .text = domain::SubtaskText{awkward}},
                       {.subtaskId = domain::SubtaskId{"s-2"}, .text = domain::SubtaskText{""}}}},
         {TaskOutboxDelivery::App{}}},
        {"empty note, widget delivery",
         {.origin = sync::TaskCreationOrigin::ai,
          .listId = domain::ListId{"l-1"},
          .note = domain::TaskNote{""},
          .title = domain::TaskTitle{""},
          .subtasks = {}},
         {TaskOutboxDelivery::Widget{{"widget-1", 1700000060000}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The operation ID gets the awkward text too, so escaping is checked outside the command
        // as well.
        const LocalTaskOutboxPayload payload{
            .mutation = sync::testing::taskMutation("op-" + awkward, "t-1", {c.command}),
            .delivery = c.delivery};
        EXPECT_EQ(writeTaskOutboxPayload(payload), dumpedTree(payload));
    }

    // The byte \xff cannot occur in UTF-8. The space after it is needed in the source, because the
    // b of "byte" would otherwise be read as another hex digit of the escape.
    const LocalTaskOutboxPayload notUtf8{
        .mutation = sync::testing::taskMutation(
            "op-1", "t-1",
            {sync::CreateTaskCommand{.listId = domain::ListId{"l-1"},
                                     .title = domain::TaskTitle{"bad \xff byte"},
                                     .subtasks = {}}}),
        .delivery = kQueued};
    // The reference dump is checked as well, to show that both ways of writing fail with the same
    // exception type.
    EXPECT_THROW((void)dumpedTree(notUtf8), ordered_json::type_error);
    EXPECT_THROW((void)writeTaskOutboxPayload(notUtf8), ordered_json::type_error);
}

// Extends the byte comparison to status changes and to awkward text in the task ID, workspace ID
// and widget owner. The commands are crossed with the deliveries, so each command is written with
// every delivery in the list.
TEST(OutboxPayloadTest, WritesAStatusChangeAndEveryDeliveryByteForByteAsTheirTreeIsDumped) {
    const std::string awkward = "quote \" backslash \\ nl \n \x01 \x7f é 漢字 😀";
    const std::vector<sync::TaskMutationCommand> commands = {
        {sync::SetTaskStatusCommand{domain::TaskStatus::completed}},
        {sync::SetTaskStatusCommand{domain::TaskStatus::open}},
        {sync::CreateTaskCommand{.listId = domain::ListId{"l-1"},
                                 .title = domain::TaskTitle{"Buy milk"},
                                 .subtasks = {}}},
    };
    // The last lease time is 2^53 - 1, which a double holds exactly, so all sixteen digits have to
    // appear in the text as the tree dump prints them.
    const std::vector<TaskOutboxDelivery> deliveries = {
        kQueued,
        {TaskOutboxDelivery::App{}},
        {TaskOutboxDelivery::Widget{{awkward, 1700000060000}}},
        {TaskOutboxDelivery::Widget{{"widget-1", 9007199254740991.0}}},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(std::string(command.kind()));
        const auto mutation =
            sync::testing::taskMutation("op-" + awkward, "t-" + awkward, command, "w-" + awkward);
        for (const TaskOutboxDelivery& delivery : deliveries) {
            const LocalTaskOutboxPayload payload{.mutation = mutation, .delivery = delivery};
            EXPECT_EQ(writeTaskOutboxPayload(payload), dumpedTree(payload));
        }

        // A lease time of 0.5 is refused with the same message as the empty owner in the test
        // above.
        const LocalTaskOutboxPayload invalidLease{
            .mutation = mutation, .delivery = {TaskOutboxDelivery::Widget{{"widget-1", 0.5}}}};
        expectDataCorrupted([&] { (void)writeTaskOutboxPayload(invalidLease); },
                            "Invalid Task Outbox delivery");
        const LocalTaskOutboxPayload ownerNotUtf8{
            .mutation = mutation,
            .delivery = {TaskOutboxDelivery::Widget{{"bad \xff byte", 1700000060000}}}};
        EXPECT_THROW((void)dumpedTree(ownerNotUtf8), ordered_json::type_error);
        EXPECT_THROW((void)writeTaskOutboxPayload(ownerNotUtf8), ordered_json::type_error);
        // Works on a copy so that only the task ID is bad; with a queued delivery, the failure can
        // come only from the mutation.
        auto idNotUtf8 = mutation;
        idNotUtf8.taskId = domain::TaskId{"bad \xff byte"};
        EXPECT_THROW((void)writeTaskOutboxPayload({idNotUtf8, kQueued}), ordered_json::type_error);
    }
}

TEST(OutboxPayloadTest, AScheduleUpdateKeepsLeavingTheRecurrenceAloneAndAClearStaysAClear) {
    struct Case {
        const char* name;
        // Two levels tell three requests apart: an empty outer value leaves the recurrence alone,
        // an empty inner value clears it, and a full value sets it.
        std::optional<std::optional<sync::RecurrenceSchedule>> recurrence;
    };
    // In the second case the empty inner optional is wrapped in an outer one that does hold a
    // value, which makes it different from std::nullopt.
    const std::vector<Case> cases = {
        {"left alone", std::nullopt},
        {"cleared", std::optional<sync::RecurrenceSchedule>{}},
        {"set", sync::testing::dailySchedule()},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto mutation = sync::testing::taskMutation(
            "op-1", "t-1", {sync::testing::scheduleUpdate(each.recurrence)});

        const TaskOutboxPayload read =
            readTaskOutboxPayload(writeTaskOutboxPayload({mutation, kQueued}));

        const json command = json(read.value).at("command");
        // The key itself carries the difference: it must be missing when the recurrence is left
        // alone and present when it is cleared. If a clear lost its key, it would read back as no
        // change.
        EXPECT_EQ(command.contains("recurrence"), each.recurrence.has_value()) << command.dump();
        EXPECT_EQ(mutationOf<sync::TaskMutation>(read.value), mutation);
    }
}

// Unknown keys are dropped at each level the format describes: in the command, its due date, the
// instant inside that, each reminder and each subtask. Keys that are missing, such as the title of
// a creation, do not fail this kind of read.
TEST(OutboxPayloadTest, KeepsOnlyTheKeysEachObjectOfTheFormatCarries) {
    struct Case {
        const char* command;
        const char* kept;
    };
    // The allowed keys depend on the kind, so "at" is dropped from a NONE due date but kept in a
    // SCHEDULED one. The last case is the contrast: provisionalPinnedAt is kept whole, including
    // its extra "x".
    const std::vector<Case> cases = {
        {R"({"kind":"SET_TASK_STATUS","status":"OPEN","title":"x"})",
         R"({"kind":"SET_TASK_STATUS","status":"OPEN"})"},
        {R"({"kind":"DELETE_TASK","taskId":"t-1"})", R"({"kind":"DELETE_TASK"})"},
        {R"({"kind":"ARCHIVE_TASK","taskId":"t-1"})", R"({"kind":"ARCHIVE_TASK"})"},
        {R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE","at":{"seconds":1,"nanoseconds":0}},)"
         R"("reminders":[]})",
         R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE"},"reminders":[]})"},
        {R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"SCHEDULED","at":{"seconds":1,)"
         R"("nanoseconds":0,"x":1},"timeZone":"UTC","x":1},"reminders":[{"id":"r",)"
         R"("offsetSecondsBeforeDue":60,"x":1}]})",
         R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"SCHEDULED","at":{"nanoseconds":0.0,)"
         R"("seconds":1.0},"timeZone":"UTC"},"reminders":[{"id":"r",)"
         R"("offsetSecondsBeforeDue":60.0}]})"},
        {R"({"kind":"CREATE_TASK","subtasks":[{"subtaskId":"s","text":"a","completed":true}]})",
         R"({"kind":"CREATE_TASK","subtasks":[{"subtaskId":"s","text":"a"}]})"},
        {R"({"kind":"SET_TASK_PINNED","pinned":true,)"
         R"("provisionalPinnedAt":{"seconds":1,"nanoseconds":0,"x":1}})",
         R"({"kind":"SET_TASK_PINNED","pinned":true,)"
         R"("provisionalPinnedAt":{"nanoseconds":0.0,"seconds":1.0,"x":1.0}})"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        // Numbers compare by value across integer and floating-point JSON, so 60 and 60.0 count as
        // equal here.
        EXPECT_EQ(commandOf(each.command), json::parse(each.kept));
    }
}

// The instants of a comment keep just seconds and nanoseconds, so "x" disappears from createdAt,
// unlike the extra key in provisionalPinnedAt above. The comment's own "extra" goes as well.
TEST(OutboxPayloadTest, KeepsOnlyTheCommentKeysAndNarrowsItsInstants) {
    const json command = commandOf(
        R"({"kind":"ADD_COMMENT","comment":{"id":"c","taskId":"t-1","workspaceId":"w-1",)"
        R"("authorUserId":"u","text":"hi","createdAt":{"seconds":1,"nanoseconds":2,"x":0},)"
        R"("updatedAt":{"seconds":3,"nanoseconds":4},"extra":true}})");

    EXPECT_EQ(command.at("comment"),
              json::parse(R"({"id":"c","taskId":"t-1","workspaceId":"w-1","authorUserId":"u",)"
                          R"("text":"hi","createdAt":{"seconds":1.0,"nanoseconds":2.0},)"
                          R"("updatedAt":{"seconds":3.0,"nanoseconds":4.0}})"));
}

// Takes the recurrence as raw JSON text, so "null" becomes a JSON null and stands for a clear.
std::string scheduleWithRecurrence(const std::string& recurrence) {
    return R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE"},"recurrence":)" + recurrence +
           R"(,"reminders":[]})";
}

TEST(OutboxPayloadTest, ReplacesAValidRecurrenceWithItsCanonicalCoding) {
    // A null recurrence must stay present as null, because dropping it would turn a clear into no
    // change.
    EXPECT_TRUE(commandOf(scheduleWithRecurrence("null")).at("recurrence").is_null());

    const json recurrence =
        commandOf(scheduleWithRecurrence(R"({"rule":)" + std::string(kDailyRule) +
                                         R"(,"due":null,"extra":1})"))
            .at("recurrence");

    // The extra key is gone, but the null due stays: it belongs to the canonical form and is not
    // treated as missing.
    EXPECT_EQ(recurrence, json::parse(R"({"rule":)" + std::string(kDailyRule) + R"(,"due":null})"));
    // Due at 10:00 with zero days' delay falls after the 09:00 appearance, so it is accepted.
    EXPECT_TRUE(commandOf(scheduleWithRecurrence(R"({"rule":)" + std::string(kDailyRule) +
                                                 R"(,"due":{"daysAfterAppearance":0,)"
                                                 R"("localTime":{"hour":10,"minute":0}}})"))
                    .at("recurrence")
                    .at("due")
                    .is_object());
}

// Expects reading the schedule with this recurrence to fail with the domain error `code`.
void expectRecurrenceRefused(const std::string& recurrence, const char* code) {
    SCOPED_TRACE(recurrence);
    try {
        (void)commandOf(scheduleWithRecurrence(recurrence));
        // Reached only if the read succeeds; without this line, a recurrence that was wrongly
        // accepted would let the test pass.
        ADD_FAILURE() << "read";
    } catch (const domain::DomainError& error) {
        EXPECT_EQ(error.code, code);
    }
}

// Unlike most command fields, a recurrence is validated while it is read. Shape problems are
// reported as corrupted data with a message, and broken rules as a domain error with a code.
TEST(OutboxPayloadTest, FailsTheWholeDocumentOnARecurrenceThatDoesNotHold) {
    // The rule is valid but "due" is absent. The key is required even when there is no due time,
    // in which case it must be null.
    expectDataCorrupted(
        [] {
            (void)commandOf(scheduleWithRecurrence(R"({"rule":)" + std::string(kDailyRule) + "}"));
        },
        "Unexpected Task Outbox fields");
    // An interval of 0 would never move on to a next day, and it is refused by its own code.
    expectRecurrenceRefused(
        R"({"rule":{"kind":"SCHEDULED_DAILY","anchorDate":{"day":1,"month":1,"year":2024},)"
        R"("every":0,"localTime":{"hour":9,"minute":0},"timeZone":"Asia/Tokyo"},"due":null})",
        "RECURRENCE_INTERVAL_INVALID");
    // Due at 08:00 on the day of appearance lies before the rule's 09:00, so the task would be due
    // before it appears.
    expectRecurrenceRefused(
        R"({"rule":)" + std::string(kDailyRule) +
            R"(,"due":{"daysAfterAppearance":0,"localTime":{"hour":8,"minute":0}}})",
        "RECURRENCE_DUE_BEFORE_APPEARANCE");
    expectDataCorrupted(
        [] { (void)commandOf(scheduleWithRecurrence(R"({"rule":{"kind":"HOURLY"},"due":null})")); },
        "Unknown Recurrence kind");
}

// Wrong shapes raise the JSON library's exceptions: null where an array or object is needed, a
// kind that is a number or is missing, a reminder that is not an object, and a command that is
// only a string.
TEST(OutboxPayloadTest, FailsTheWholeDocumentOnAWrongShape) {
    for (const char* command : {
             R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE"},"reminders":null})",
             R"({"kind":"CREATE_TASK","subtasks":null})",
             R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":7},"reminders":[]})",
             R"({"kind":"UPDATE_TASK_SCHEDULE","due":null,"reminders":[]})",
             R"({"kind":"UPDATE_TASK_SCHEDULE","due":{"kind":"NONE"},"reminders":[7]})",
             R"({"status":"OPEN"})",
             R"("SET_TASK_STATUS")",
         }) {
        SCOPED_TRACE(command);
        EXPECT_THROW((void)commandOf(command), json::exception);
    }
    // An empty array passes while null fails above, so a creation without subtasks has to be given
    // as [].
    EXPECT_EQ(commandOf(R"({"kind":"CREATE_TASK","subtasks":[]})"),
              json::parse(R"({"kind":"CREATE_TASK","subtasks":[]})"));
}

// A mutation without a taskId still reads, and the key is not filled in. Extra keys are dropped
// both inside the mutation and beside it, as "version" shows.
TEST(OutboxPayloadTest, ReadsTheDocumentAroundTheMutation) {
    const TaskOutboxPayload withoutTaskId = readTaskOutboxPayload(
        R"({"mutation":{"command":{"kind":"DELETE_TASK"},"localOperationId":"op-1",)"
        R"("workspaceId":"w-1","extra":1},"delivery":{"kind":"APP"},"version":2})");

    EXPECT_EQ(json(withoutTaskId.value),
              json::parse(R"({"command":{"kind":"DELETE_TASK"},"localOperationId":"op-1",)"
                          R"("workspaceId":"w-1"})"));
    EXPECT_EQ(withoutTaskId.delivery, TaskOutboxDelivery{TaskOutboxDelivery::App{}});
    // Both "mutation" and "delivery" are required, and the top level must be an object. Text that
    // is not JSON at all fails with the same base exception, so one catch covers all four.
    for (const char* text :
         {R"({"delivery":{"kind":"QUEUED"}})", R"({"mutation":{"command":{"kind":"DELETE_TASK"}}})",
          R"([{"mutation":{}}])", "not json"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)readTaskOutboxPayload(text), json::exception);
    }
}

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even one,
// 9007199254740992. Large integers in such values can therefore change by reading. A number as the
// status is not refused here either.
TEST(OutboxPayloadTest, HoldsEveryNumberOfAGenericValueAsTheNearestDouble) {
    const json command = commandOf(R"({"kind":"SET_TASK_STATUS","status":9007199254740993})");

    EXPECT_EQ(command.at("status").get<double>(), 9007199254740992.0);
}

TEST(OutboxPayloadTest, EveryListCommandKindReadsBackAsTheMutationThatWasWritten) {
    using namespace domain;
    // The creation names only a next list and the move only a previous one, so an absent neighbor
    // is tested on each side.
    const std::vector<sync::ListMutationCommand> commands = {
        {sync::CreateListCommand{.name = ListName{"Home"},
                                 .nextListId = ListId{"l-3"},
                                 .previousListId = std::nullopt,
                                 .provisionalOrderKey = OrderKey{"a"}}},
        {sync::RenameListCommand{ListName{"Work"}}},
        {sync::MoveListCommand{.nextListId = std::nullopt,
                               .previousListId = ListId{"l-2"},
                               .provisionalOrderKey = OrderKey{"b"}}},
        {sync::DeleteListAndMoveTasksCommand{
            .destinationListId = ListId{"l-2"},
            .provisionalTaskOrders = {{OrderKey{"c"}, TaskId{"t-1"}},
                                      {OrderKey{"d"}, TaskId{"t-2"}}}}},
        {sync::ListMutationCommand::DeleteListWithTasks{true}},
    };
    for (const sync::ListMutationCommand& command : commands) {
        const sync::ListMutation mutation{.command = command,
                                          .listId = ListId{"l-1"},
                                          .localOperationId = sync::LocalOperationId{"op-1"},
                                          .workspaceId = WorkspaceId{"w-1"}};
        const std::string text = writeListOutboxPayload(mutation);
        // Puts the written payload into the failure message, also when the read itself throws.
        SCOPED_TRACE(text);

        EXPECT_EQ(mutationOf<sync::ListMutation>(readListOutboxPayload(text).value), mutation);
    }
}

// A list payload has no "mutation" wrapper and no delivery: the command sits at the top level
// beside the listId. The helper therefore returns the whole cleaned mutation, which also shows
// that the outer "extra" key is dropped.
TEST(OutboxPayloadTest, KeepsOnlyTheListCommandKeysOfItsKind) {
    const auto keptCommand = [](const char* command) {
        return json(readListOutboxPayload(R"({"command":)" + std::string(command) +
                                          R"(,"listId":"l-1","extra":1})")
                        .value);
    };

    // A key that is not part of this kind goes, even if it looks meaningful: requireEmpty is
    // dropped from a rename, and below, name is dropped from an archive.
    EXPECT_EQ(keptCommand(R"({"kind":"RENAME_LIST","name":"Home","requireEmpty":true})"),
              json::parse(R"({"command":{"kind":"RENAME_LIST","name":"Home"},"listId":"l-1"})"));
    EXPECT_EQ(keptCommand(R"({"kind":"ARCHIVE_LIST","name":"Home"})"),
              json::parse(R"({"command":{"kind":"ARCHIVE_LIST"},"listId":"l-1"})"));
    // Filtering reaches into the array, so each order entry keeps only its orderKey and taskId.
    EXPECT_EQ(keptCommand(R"({"kind":"DELETE_LIST_AND_MOVE_TASKS","destinationListId":"l-2",)"
                          R"("provisionalTaskOrders":[{"orderKey":"a","taskId":"t","x":1}]})"),
              json::parse(R"({"command":{"kind":"DELETE_LIST_AND_MOVE_TASKS",)"
                          R"("destinationListId":"l-2","provisionalTaskOrders":[{"orderKey":"a",)"
                          R"("taskId":"t"}]},"listId":"l-1"})"));
    // As with subtasks and reminders, null does not stand for an empty list of orders.
    EXPECT_THROW((void)keptCommand(R"({"kind":"DELETE_LIST_AND_MOVE_TASKS",)"
                                   R"("provisionalTaskOrders":null})"),
                 json::exception);
}

}  // namespace
}  // namespace quorla::local_db
