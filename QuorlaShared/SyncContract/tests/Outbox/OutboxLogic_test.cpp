/*
 * Checks which queued mutations compaction drops, which it keeps and in what order it reports
 * both, along with the entry's state changes and the JSON of the compaction result. Table rows
 * describe a queue in short form; queuedEntries turns them into real entries, and operationsOf and
 * supersededOf reduce the result to operation ids that can be compared as strings. Position in the
 * queue decides which entry counts as the later one, so the order of entries in a row matters.
 */
#include "SyncContract/Outbox/OutboxLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Domain/Core/Json.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;
using testing::scheduleUpdate;

// The state changes are fixed at compile time: marking takes a queued entry to an in-flight one
// and retrying takes it back. declval supplies the argument without building an entry, as decltype
// never runs the call.
static_assert(std::is_same_v<
              decltype(OutboxLogic::markOutboxEntryInFlight(std::declval<QueuedTaskOutboxEntry>())),
              InFlightTaskOutboxEntry>);
static_assert(std::is_same_v<decltype(OutboxLogic::retryInFlightOutboxEntry(
                                 std::declval<InFlightTaskOutboxEntry>())),
                             QueuedTaskOutboxEntry>);

// One queued entry in a compaction case: its operation, task and command.
struct Queued {
    std::string operation;
    std::string task;
    TaskMutationCommand command;
    // Defaulted so that a row names a workspace just when it needs a second one.
    std::string workspace = "workspace-1";
};

// Keeps the order of the rows, which compaction reads as the order in which the operations were
// queued.
std::vector<QueuedTaskOutboxEntry> queuedEntries(const std::vector<Queued>& queued) {
    std::vector<QueuedTaskOutboxEntry> entries;
    for (const Queued& each : queued) {
        entries.push_back(OutboxLogic::createTaskOutboxEntry(
            testing::taskMutation(each.operation, each.task, each.command, each.workspace)));
    }
    return entries;
}

std::vector<std::string> operationsOf(const CompactedQueuedTaskMutations& compacted) {
    std::vector<std::string> operations;
    for (const QueuedTaskOutboxEntry& entry : compacted.entries) {
        operations.push_back(entry.mutation.localOperationId.value);
    }
    return operations;
}

// Keeps the reported order, so the expected lists below check the sequence of ids and not just
// their presence.
std::vector<std::string> supersededOf(const CompactedQueuedTaskMutations& compacted) {
    std::vector<std::string> operations;
    for (const LocalOperationId& operation : compacted.supersededLocalOperationIds) {
        operations.push_back(operation.value);
    }
    return operations;
}

// The title is the same in each call, so two content updates in a row differ by operation, task or
// workspace and not by what they write.
TaskMutationCommand content() {
    return {UpdateTaskContentCommand{.title = domain::TaskTitle{"Title"}}};
}

// The subtask id is a parameter because it is part of the target: updates of s1 and s2 in one task
// don't supersede each other, two updates of s1 do.
TaskMutationCommand updateSubtask(const std::string& subtask) {
    return {UpdateSubtaskCommand{.subtaskId = domain::SubtaskId{subtask},
                                 .text = domain::SubtaskText{"Text"}}};
}

// Returns a copy of the sample with this kind. An unknown kind fails the test through ADD_FAILURE,
// since FAIL returns without a value and can't be used in a function that returns one; the default
// command just lets the caller carry on.
TaskMutationCommand commandOfKind(std::string_view kind) {
    for (const TaskMutationCommand& command : testing::oneCommandOfEachKind()) {
        if (command.kind() == kind) {
            return command;
        }
    }
    ADD_FAILURE() << "no sample of " << kind;
    return {};
}

// The two optional layers give three recurrence forms. Here the outer one is empty: the update
// says nothing about recurrence.
const std::optional<std::optional<RecurrenceSchedule>> kAbsent = std::nullopt;
// The outer layer is set and holds an empty inner one: the update removes the recurrence.
// Assigning std::nullopt instead would empty the outer layer and give the absent form.
const std::optional<std::optional<RecurrenceSchedule>> kCleared =
    std::optional<RecurrenceSchedule>{};
const std::optional<std::optional<RecurrenceSchedule>> kSchedule =
    std::optional(testing::dailySchedule());

TEST(OutboxLogicTest, CompactionDropsWhatALaterEntryOfTheSameTargetSupersedes) {
    struct Case {
        const char* name;
        std::vector<Queued> queued;
        // Operation ids still queued, in their original order.
        std::vector<std::string> kept;
        // Dropped operation ids, grouped by the entry that superseded them and in queue order
        // within a group.
        std::vector<std::string> superseded;
    };
    // Two rows show how dropped ids are ordered. With op1 and op4 on t2 and op2 and op3 on t1, op3
    // comes first and drops op2, then op4 drops op1, giving op2, op1. In the four schedule
    // updates, op3 drops op2 but leaves op1, whose schedule it does not mention; op4 clears the
    // recurrence and drops both op1 and op3, giving op2, op1, op3.
    const Case cases[] = {
        {"empty", {}, {}, {}},
        {"one entry", {{"op1", "t1", content()}}, {"op1"}, {}},
        {"three content updates",
         {{"op1", "t1", content()}, {"op2", "t1", content()}, {"op3", "t1", content()}},
         {"op3"},
         {"op1", "op2"}},
        {"other task", {{"op1", "t1", content()}, {"op2", "t2", content()}}, {"op1", "op2"}, {}},
        {"other workspace",
         {{"op1", "t1", content()}, {"op2", "t1", content(), "workspace-2"}},
         {"op1", "op2"},
         {}},
        {"other subtask",
         {{"op1", "t1", updateSubtask("s1")}, {"op2", "t1", updateSubtask("s2")}},
         {"op1", "op2"},
         {}},
        {"same subtask",
         {{"op1", "t1", updateSubtask("s1")}, {"op2", "t1", updateSubtask("s1")}},
         {"op2"},
         {"op1"}},
        {"same comment",
         {{"op1", "t1", commandOfKind("UPDATE_COMMENT")},
          {"op2", "t1", commandOfKind("UPDATE_COMMENT")}},
         {"op2"},
         {"op1"}},
        {"other kind",
         {{"op1", "t1", content()}, {"op2", "t1", commandOfKind("MOVE_TASK")}},
         {"op1", "op2"},
         {}},
        {"two creations",
         {{"op1", "t1", commandOfKind("CREATE_TASK")}, {"op2", "t1", commandOfKind("CREATE_TASK")}},
         {"op2"},
         {"op1"}},
        {"two deletions",
         {{"op1", "t1", commandOfKind("DELETE_TASK")}, {"op2", "t1", commandOfKind("DELETE_TASK")}},
         {"op2"},
         {"op1"}},
        {"a never-compacted kind between",
         {{"op1", "t1", content()},
          {"op2", "t1", commandOfKind("SET_TASK_PINNED")},
          {"op3", "t1", content()}},
         {"op2", "op3"},
         {"op1"}},
        {"listed by the superseding position",
         {{"op1", "t2", content()},
          {"op2", "t1", content()},
          {"op3", "t1", content()},
          {"op4", "t2", content()}},
         {"op3", "op4"},
         {"op2", "op1"}},
        {"schedule, absent, absent, cleared",
         {{"op1", "t1", {scheduleUpdate(kSchedule)}},
          {"op2", "t1", {scheduleUpdate(kAbsent)}},
          {"op3", "t1", {scheduleUpdate(kAbsent)}},
          {"op4", "t1", {scheduleUpdate(kCleared)}}},
         {"op4"},
         {"op2", "op1", "op3"}},
        {"absent then schedule",
         {{"op1", "t1", {scheduleUpdate(kAbsent)}}, {"op2", "t1", {scheduleUpdate(kSchedule)}}},
         {"op1", "op2"},
         {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto entries = queuedEntries(row.queued);

        const auto compacted = OutboxLogic::compactQueuedTaskMutations(entries);

        EXPECT_EQ(operationsOf(compacted), row.kept);
        EXPECT_EQ(supersededOf(compacted), row.superseded);
        // A survivor must equal one of the input entries: compaction picks entries and does not
        // merge the dropped ones into them.
        for (const QueuedTaskOutboxEntry& entry : compacted.entries) {
            EXPECT_NE(std::find(entries.begin(), entries.end(), entry), entries.end())
                << "a kept entry changed";
        }
    }
}

TEST(OutboxLogicTest, NeverCompactedKindsAreKeptAndDropNothing) {
    for (const char* kind :
         {"SET_TASK_PINNED", "ADD_COMMENT", "DELETE_COMMENT", "REMOVE_ATTACHMENT"}) {
        SCOPED_TRACE(kind);
        // Same task, same workspace and same command, so the kind alone explains why both entries
        // stay.
        const auto compacted = OutboxLogic::compactQueuedTaskMutations(queuedEntries(
            {{"op1", "t1", commandOfKind(kind)}, {"op2", "t1", commandOfKind(kind)}}));

        EXPECT_EQ(operationsOf(compacted), (std::vector<std::string>{"op1", "op2"}));
        EXPECT_TRUE(compacted.supersededLocalOperationIds.empty());
    }
}

// Covers all nine pairs of the three recurrence forms. A later cleared update supersedes any
// earlier form; a later absent or schedule update supersedes just an earlier one of its own form.
// Dropping a schedule in favour of an absent update, for instance, would lose the schedule change.
TEST(OutboxLogicTest, ALaterScheduleUpdateSupersedesAnEarlierOneByTheirRecurrenceForms) {
    struct Case {
        const char* name;
        std::optional<std::optional<RecurrenceSchedule>> earlier;
        std::optional<std::optional<RecurrenceSchedule>> later;
        bool earlierStays;
    };
    const Case cases[] = {
        {"absent, absent", kAbsent, kAbsent, false},
        {"absent, cleared", kAbsent, kCleared, false},
        {"absent, schedule", kAbsent, kSchedule, true},
        {"cleared, absent", kCleared, kAbsent, true},
        {"cleared, cleared", kCleared, kCleared, false},
        {"cleared, schedule", kCleared, kSchedule, true},
        {"schedule, absent", kSchedule, kAbsent, true},
        {"schedule, cleared", kSchedule, kCleared, false},
        {"schedule, schedule", kSchedule, kSchedule, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto compacted = OutboxLogic::compactQueuedTaskMutations(
            queuedEntries({{"op1", "t1", {scheduleUpdate(row.earlier)}},
                           {"op2", "t1", {scheduleUpdate(row.later)}}}));

        // The later entry op2 stays in both outcomes; the flag decides whether op1 is kept beside
        // it or reported as superseded.
        const std::vector<std::string> kept = row.earlierStays
                                                  ? std::vector<std::string>{"op1", "op2"}
                                                  : std::vector<std::string>{"op2"};
        const std::vector<std::string> superseded =
            row.earlierStays ? std::vector<std::string>{} : std::vector<std::string>{"op1"};
        EXPECT_EQ(operationsOf(compacted), kept);
        EXPECT_EQ(supersededOf(compacted), superseded);
    }
}

TEST(OutboxLogicTest, StateChangesKeepTheMutation) {
    const TaskMutation mutation = testing::taskMutation("op1", "t1", content());

    const auto queued = OutboxLogic::createTaskOutboxEntry(mutation);
    const auto inFlight = OutboxLogic::markOutboxEntryInFlight(queued);
    const auto requeued = OutboxLogic::retryInFlightOutboxEntry(inFlight);

    EXPECT_EQ(inFlight.mutation, mutation);
    // A retried entry equals the one first created, so going in flight and back leaves no trace in
    // it.
    EXPECT_EQ(requeued, queued);
}

TEST(OutboxLogicTest, CompactedMutationsCodeEntriesThenSupersededOperations) {
    const auto compacted = OutboxLogic::compactQueuedTaskMutations(
        queuedEntries({{"op1", "t1", content()}, {"op2", "t1", content()}}));

    const ordered_json json = compacted;

    // ordered_json iterates in insertion order, so the first key shows that the entries are
    // written first.
    EXPECT_EQ(json.begin().key(), "entries");
    EXPECT_EQ(json.at("entries").at(0).at("state"), "QUEUED");
    // The ids are written as bare strings, not as objects.
    EXPECT_EQ(json.at("supersededLocalOperationIds"), ordered_json::array({"op1"}));
    EXPECT_EQ(ordered_json::parse(json.dump()).get<CompactedQueuedTaskMutations>(), compacted);
    // The list of superseded ids is required even when there are no entries; a missing key is not
    // read as an empty list.
    const ordered_json withoutSuperseded = {{"entries", ordered_json::array()}};
    EXPECT_THROW((void)withoutSuperseded.get<CompactedQueuedTaskMutations>(),
                 ordered_json::out_of_range);
}

}  // namespace
}  // namespace quorla::sync
