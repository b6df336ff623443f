/*
 * Checks how stored task and list outbox rows decode into a mutation with its state and sequence,
 * and how damaged rows are refused. Rows are built from typed mutations by shared builders, and
 * then a column is overwritten or the payload JSON is edited, so that a refusal can be traced to
 * one change. A refused row has to report its own sequence, unless the sequence column is itself
 * the damaged part. Task payloads keep the mutation under a "mutation" key beside the delivery,
 * while list payloads hold the mutation's keys at the top level, and the edits follow that
 * difference.
 */
#include "LocalDBModel/Outbox/OutboxRowDecoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/testing/TaskFixtures.h"
#include "LocalDBModel/testing/Outbox/OutboxRowBuilders.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::local_db {
namespace {

using nlohmann::json;
using OutboxRowDecoder::decodePendingListOutboxRow;
using OutboxRowDecoder::decodePendingTaskOutboxRow;
using testing::listMutation;
using testing::listOutboxRow;
using testing::taskOutboxRow;

// Both of these deliveries put a row in flight, so a row that carries one must not have the queued
// state.
const TaskOutboxDelivery kApp{AppDelivery{}};
const TaskOutboxDelivery kWidget{WidgetDelivery{{"widget-1", 1700000060000}}};

sync::TaskMutation statusMutation() {
    return sync::testing::taskMutation("op-1", "task-1",
                                       {sync::SetTaskStatusCommand{domain::TaskStatus::completed}});
}

// The row with its payload document changed by `edit`.
template <class Row>
Row withPayload(Row row, const std::function<void(json&)>& edit) {
    // The payload must already be text that parses, because json::parse throws otherwise; cases
    // with a blob or broken JSON therefore set the column directly. The default json type sorts
    // object keys, so the rewritten document may order them differently from the builder's text.
    // The row is taken by value, which leaves the caller's row as it was.
    json document = json::parse(*row.taggedPayload.text());
    edit(document);
    row.taggedPayload = SQLiteValue::text(document.dump());
    return row;
}

// Returns nothing both when the row decodes and when the error has no sequence. Callers compare
// the result with a concrete number, so either outcome fails their check.
std::optional<std::int64_t> corruptSequenceOf(const LocalTaskOutboxRow& row) {
    const auto decoded = decodePendingTaskOutboxRow(row);
    EXPECT_FALSE(decoded.has_value());
    // EXPECT_FALSE records a failure but does not return, so a decoded row still reaches this line
    // and must not have its error read.
    return decoded.has_value() ? std::nullopt : decoded.error().sequence;
}

TEST(OutboxRowDecoderTest, EveryTaskCommandDecodesWithTheRowsIdentifiersStateAndDelivery) {
    for (const sync::TaskMutationCommand& command : sync::testing::oneCommandOfEachKind()) {
        SCOPED_TRACE(std::string(command.kind()));
        const auto mutation = sync::testing::taskMutation("op-1", "task-1", command);
        // Each command is tried with one queued and two in-flight deliveries, because the payload
        // has to carry the delivery through unchanged whatever the command is.
        for (const TaskOutboxDelivery& delivery :
             {TaskOutboxDelivery{QueuedDelivery{}}, kApp, kWidget}) {
            const auto decoded = decodePendingTaskOutboxRow(taskOutboxRow(mutation, 7, delivery));

            // An assertion is used here because the next check dereferences the result; a failure
            // ends the test for the remaining combinations too.
            ASSERT_TRUE(decoded.has_value());
            // The expected state is derived from the delivery: queued for the first one, in flight
            // for the app and widget ones.
            EXPECT_EQ(*decoded, (DecodedTaskOutboxRow{.entry = {mutation, delivery.state()},
                                                      .sequence = 7,
                                                      .delivery = delivery}));
        }
    }
}

// A stored sequence may be an SQLite integer or a real, as long as its value is whole and lies
// between 1 and 2^53 - 1. So real 12.0 gives 12 and 12.5 is refused. From 2^53 upward a double can
// no longer tell neighbouring integers apart, and 9007199254740992 is the first value refused.
// Text is not converted, even when it consists of digits.
TEST(OutboxRowDecoderTest, TakesTheSequenceFromAWholePositiveNumberOnly) {
    const LocalTaskOutboxRow row = taskOutboxRow(statusMutation(), 1);
    const struct {
        const char* name;
        SQLiteValue sequence;
        std::optional<std::int64_t> decoded;
    } cases[] = {
        {"real 12.0", SQLiteValue::real(12.0), 12},
        {"largest safe integer", SQLiteValue::integer(9007199254740991), 9007199254740991},
        {"real 12.5", SQLiteValue::real(12.5), std::nullopt},
        {"zero", SQLiteValue::integer(0), std::nullopt},
        {"negative", SQLiteValue::integer(-3), std::nullopt},
        {"2^53", SQLiteValue::integer(9007199254740992), std::nullopt},
        {"text of digits", SQLiteValue::text("12"), std::nullopt},
        {"null", SQLiteValue::null(), std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        LocalTaskOutboxRow changed = row;
        changed.sequence = each.sequence;

        const auto decoded = decodePendingTaskOutboxRow(changed);

        if (each.decoded) {
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->sequence, *each.decoded);
        } else {
            ASSERT_FALSE(decoded.has_value());
            // With the sequence itself unusable there is no number to report, so the error must
            // carry none instead of a zero or the raw column value.
            EXPECT_EQ(decoded.error(), LocalOutboxCorruptError{std::nullopt});
        }
    }
}

// The cases fall into three groups: columns of the wrong type or spelling, columns that disagree
// with the payload, and payloads that parse but break a rule of the command. The sequence 42 is
// intact in all of them, so it has to survive whichever check fails.
TEST(OutboxRowDecoderTest, ACorruptRowWithAUsableSequenceIsReportedWithIt) {
    const sync::TaskMutation mutation = statusMutation();
    const LocalTaskOutboxRow row = taskOutboxRow(mutation, 42);
    // Applies one change to a copy, so the cases do not affect each other or the base row.
    const auto changed = [&row](const std::function<void(LocalTaskOutboxRow&)>& change) {
        LocalTaskOutboxRow copy = row;
        change(copy);
        return copy;
    };
    // Builds the row from a typed command, so the payload is well-formed JSON and only the
    // schedule's content can be the reason for the refusal.
    const auto schedule = [](sync::UpdateTaskScheduleCommand command) {
        return taskOutboxRow(sync::testing::taskMutation("op-1", "task-1", {std::move(command)}),
                             42);
    };
    sync::UpdateTaskScheduleCommand noDueWithReminder = sync::testing::scheduleUpdate({});
    // Only the due is replaced and the reminders stay as the sample made them. A later test also
    // clears the reminders and expects the row to decode, so it is the combination that is
    // refused.
    noDueWithReminder.due = domain::NoDue{};
    sync::UpdateTaskScheduleCommand zeroOffset = sync::testing::scheduleUpdate({});
    zeroOffset.reminders = {domain::Reminder{domain::ReminderId{"r-1"}, {0}}};
    sync::UpdateTaskScheduleCommand fourReminders = sync::testing::scheduleUpdate({});
    // The ids are all different, which keeps this case about the number of reminders and apart
    // from the repeated id below.
    fourReminders.reminders = {domain::testing::reminder("r-1"), domain::testing::reminder("r-2"),
                               domain::testing::reminder("r-3"), domain::testing::reminder("r-4")};
    sync::UpdateTaskScheduleCommand repeatedReminder = sync::testing::scheduleUpdate({});
    repeatedReminder.reminders = {domain::testing::reminder("r-1"),
                                  domain::testing::reminder("r-1")};
    sync::AddCommentCommand otherTasksComment{sync::testing::sampleComment()};
    // The comment names task-2 while the mutation around it is for task-1; the two must agree.
    otherTasksComment.comment.taskId = domain::TaskId{"task-2"};
    // Identifiers and kinds are compared exactly, so TASK-1 does not match task-1. The cases that
    // index oneCommandOfEachKind() depend on its order: entry 0 must be the create command and
    // entry 4 the one with provisionalPinnedAt.
    const struct {
        const char* name;
        LocalTaskOutboxRow row;
    } cases[] = {
        {"lower-case state", changed([](auto& r) { r.state = SQLiteValue::text("queued"); })},
        {"state not text", changed([](auto& r) { r.state = SQLiteValue::integer(1); })},
        {"in flight with a queued delivery",
         changed([](auto& r) { r.state = SQLiteValue::text("IN_FLIGHT"); })},
        {"queued with a widget delivery", changed([&](auto& r) {
             // Takes the payload of a widget row but keeps the queued state column. It mirrors the
             // case above, where the column says in flight and the payload says queued.
             r.taggedPayload = taskOutboxRow(mutation, 42, kWidget).taggedPayload;
         })},
        {"empty workspace column", changed([](auto& r) { r.workspaceId = SQLiteValue::text(""); })},
        {"command kind not text", changed([](auto& r) { r.commandKind = SQLiteValue::null(); })},
        {"blob payload", changed([](auto& r) {
             r.taggedPayload = SQLiteValue::blob({'{', '}'});
         })},
        {"payload not JSON", changed([](auto& r) { r.taggedPayload = SQLiteValue::text("{"); })},
        {"another command kind",
         changed([](auto& r) { r.commandKind = SQLiteValue::text("SET_TASK_PINNED"); })},
        {"task id differing in letter case",
         changed([](auto& r) { r.taskId = SQLiteValue::text("TASK-1"); })},
        {"payload without its task id",
         withPayload(row, [](json& d) { d["mutation"].erase("taskId"); })},
        {"create without the note key",
         withPayload(taskOutboxRow(sync::testing::taskMutation(
                                       "op-1", "task-1", sync::testing::oneCommandOfEachKind()[0]),
                                   42),
                     [](json& d) { d["mutation"]["command"].erase("note"); })},
        {"due none with a reminder", schedule(noDueWithReminder)},
        {"reminder offset 0", schedule(zeroOffset)},
        {"four reminders", schedule(fourReminders)},
        {"one reminder id twice", schedule(repeatedReminder)},
        {"pinned without an instant",
         withPayload(taskOutboxRow(sync::testing::taskMutation(
                                       "op-1", "task-1", sync::testing::oneCommandOfEachKind()[4]),
                                   42),
                     [](json& d) { d["mutation"]["command"]["provisionalPinnedAt"] = nullptr; })},
        {"comment of another task",
         taskOutboxRow(sync::testing::taskMutation("op-1", "task-1", {otherTasksComment}), 42)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(corruptSequenceOf(each.row), 42);
    }
}

// Both spellings look the same on screen, but the first ends in the single code point U+00E9 and
// the second in a plain e followed by the combining accent U+0301. The column and the payload are
// compared without Unicode normalization, so they count as different tasks.
TEST(OutboxRowDecoderTest, ComposedAndDecomposedIdentifiersDoNotMatch) {
    LocalTaskOutboxRow row = taskOutboxRow(
        sync::testing::taskMutation("op-1", "caf\u00e9", statusMutation().command), 3);
    // Shows that the row decodes before the column changes, so the later refusal can only come
    // from the respelled id.
    ASSERT_TRUE(decodePendingTaskOutboxRow(row).has_value());

    row.taskId = SQLiteValue::text("cafe\u0301");

    EXPECT_EQ(corruptSequenceOf(row), 3);
}

// An absent key and a null value are not treated alike. A create command may lack its reading
// hint, which then becomes none, and may have a null note, but a missing note key makes the row
// corrupt, as the cases above show.
TEST(OutboxRowDecoderTest, FillsAMissingReadingHintAndReadsANullNoteAsNone) {
    const sync::TaskMutationCommand create = sync::testing::oneCommandOfEachKind()[0];
    const LocalTaskOutboxRow row = withPayload(
        taskOutboxRow(sync::testing::taskMutation("op-1", "task-1", create), 5), [](json& d) {
            d["mutation"]["command"].erase("readingLanguageHint");
            d["mutation"]["command"]["note"] = nullptr;
        });

    const auto decoded = decodePendingTaskOutboxRow(row);

    ASSERT_TRUE(decoded.has_value());
    // std::get throws if the decoded command is of another kind, so this too relies on entry 0
    // being the create command.
    const auto& command = std::get<sync::CreateTaskCommand>(decoded->entry.mutation.command.value);
    EXPECT_EQ(command.readingLanguageHint, sync::ReadingLanguageHint::none);
    EXPECT_EQ(command.note, std::nullopt);
}

// The accepted counterpart of the corrupt case with no due but a reminder: without a due, the
// reminder list has to be empty.
TEST(OutboxRowDecoderTest, AScheduleWithoutDueAndWithoutRemindersDecodes) {
    sync::UpdateTaskScheduleCommand command = sync::testing::scheduleUpdate(std::nullopt);
    command.due = domain::NoDue{};
    command.reminders.clear();

    EXPECT_TRUE(decodePendingTaskOutboxRow(
                    taskOutboxRow(sync::testing::taskMutation("op-1", "task-1", {command}), 1))
                    .has_value());
}

// Leaves the next list unset, so passing no previous list gives a move with neither neighbour,
// which is still valid. An empty id is a different thing from no id and is refused.
sync::ListMutationCommand listMove(std::optional<domain::ListId> previous) {
    return {sync::MoveListCommand{.nextListId = std::nullopt,
                                  .previousListId = std::move(previous),
                                  .provisionalOrderKey = domain::OrderKey{"a0"}}};
}

// Builds one order per task with keys k0, k1 and so on. With repeatAnId and a count of 2 the keys
// still differ but both orders name "task", so the repeated task id is the only defect.
sync::ListMutationCommand moveTasksInto(std::size_t count, bool repeatAnId = false) {
    sync::DeleteListAndMoveTasksCommand command{.destinationListId = domain::ListId{"list-2"},
                                                .provisionalTaskOrders = {}};
    for (std::size_t index = 0; index < count; ++index) {
        command.provisionalTaskOrders.push_back(
            {domain::OrderKey{"k" + std::to_string(index)},
             domain::TaskId{repeatAnId ? "task" : "task-" + std::to_string(index)}});
    }
    return {std::move(command)};
}

// Covers both sides of the limit on moved tasks: 0 and 400 orders decode, 401 do not. Each row has
// sequence 9, which every refusal must report.
TEST(OutboxRowDecoderTest, DecodesListRowsAndRefusesBrokenOnes) {
    const struct {
        const char* name;
        LocalListOutboxRow row;
        bool decodes;
    } cases[] = {
        {"move after no list", listOutboxRow(listMutation("op-1", "list-1", listMove({})), 9),
         true},
        {"move with an empty previous list",
         listOutboxRow(listMutation("op-1", "list-1", listMove(domain::ListId{""})), 9), false},
        {"no task orders", listOutboxRow(listMutation("op-1", "list-1", moveTasksInto(0)), 9),
         true},
        {"400 task orders", listOutboxRow(listMutation("op-1", "list-1", moveTasksInto(400)), 9),
         true},
        {"401 task orders", listOutboxRow(listMutation("op-1", "list-1", moveTasksInto(401)), 9),
         false},
        {"a task ordered twice",
         listOutboxRow(listMutation("op-1", "list-1", moveTasksInto(2, true)), 9), false},
        {"unknown kind",
         withPayload(listOutboxRow(listMutation("op-1", "list-1", listMove({})), 9),
                     [](json& d) { d["command"]["kind"] = "ARCHIVE_LIST"; }),
         false},
        {"payload without its workspace",
         withPayload(listOutboxRow(listMutation("op-1", "list-1", listMove({})), 9),
                     [](json& d) { d.erase("workspaceId"); }),
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        const auto decoded = decodePendingListOutboxRow(each.row);

        ASSERT_EQ(decoded.has_value(), each.decodes);
        if (!each.decodes) {
            EXPECT_EQ(decoded.error().sequence, 9);
        }
    }
}

// A list row has no delivery from which a state could follow, so the state is given to the builder
// separately and must come back as given. The accented operation id checks that identifiers
// outside ASCII are returned unchanged.
TEST(OutboxRowDecoderTest, AListRowTakesItsStateFromTheColumnAndItsIdentifiersAsStored) {
    const sync::ListMutation mutation = listMutation(
        "op-\u00e9", "list-1", {sync::RenameListCommand{domain::ListName{"Groceries"}}});

    const auto decoded =
        decodePendingListOutboxRow(listOutboxRow(mutation, 4, sync::OutboxStatus::inFlight));

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, (DecodedListOutboxRow{.entry = {mutation, sync::OutboxStatus::inFlight},
                                              .sequence = 4}));
}

}  // namespace
}  // namespace quorla::local_db
