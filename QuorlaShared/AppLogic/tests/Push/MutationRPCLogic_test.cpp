/*
 * Checks the translation between queued mutations and the protobuf messages that carry them, in
 * both directions. Outgoing task and list mutations become one request in the same order, and the
 * byte measurement must agree with the encoded size of that request. Incoming results are decoded
 * one by one, with unfamiliar reasons and effects turned into unknown values. A malformed result,
 * in contrast, makes the whole answer invalid, so a caller receives either every result or an
 * error.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/MutationRPCLogic.h"
#include "AppLogic/Push/RPCRequestSize.h"
#include "SyncContract/testing/TaskMutationSamples.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;

// The ids carry the position, "operation-0" with "task-0" and so on, so a reordered or mixed-up
// request shows in the ids as well as in the command.
std::vector<sync::TaskMutation> oneMutationOfEachKind() {
    std::vector<sync::TaskMutation> mutations;
    int index = 0;
    for (auto& command : sync::testing::oneCommandOfEachKind()) {
        const auto suffix = std::to_string(index++);
        mutations.push_back(
            sync::testing::taskMutation("operation-" + suffix, "task-" + suffix, command));
    }
    return mutations;
}

// Derives the list id from the operation id, "a" giving "list-a", so a swap of the two ids in the
// request would be noticed.
sync::ListMutation namedListMutation(const std::string& id, sync::ListMutationCommand command) {
    return {.command = std::move(command),
            .listId = domain::ListId{"list-" + id},
            .localOperationId = sync::LocalOperationId{id},
            .workspaceId = domain::WorkspaceId{"workspace-1"}};
}

TEST(MutationRPCLogicTest, TaskRequestCarriesEveryMutationWithItsCommandInOrder) {
    const auto request = MutationRPCLogic::taskRequest(oneMutationOfEachKind());

    using M = v1::TaskMutation;
    // Follows the order in which the sample builder yields its commands. A new command kind needs
    // an entry at the matching place here, and the fixed indexes 0, 1 and 6 used further down
    // depend on the same order.
    const std::vector<M::CommandCase> expected{
        M::kCreateTask,    M::kUpdateTaskContent, M::kMoveTask,           M::kSetTaskStatus,
        M::kSetTaskPinned, M::kSetTaskAssignees,  M::kUpdateTaskSchedule, M::kAddSubtask,
        M::kUpdateSubtask, M::kMoveSubtask,       M::kDeleteSubtask,      M::kAddComment,
        M::kUpdateComment, M::kDeleteComment,     M::kRemoveAttachment,   M::kDeleteTask};
    // Must stop the test on a mismatch, since the loop indexes the expected list by the request's
    // size.
    ASSERT_EQ(request.mutations_size(), static_cast<int>(expected.size()));
    for (int index = 0; index < request.mutations_size(); ++index) {
        SCOPED_TRACE(index);
        const auto& mutation = request.mutations(index);
        EXPECT_EQ(mutation.command_case(), expected[static_cast<std::size_t>(index)]);
        EXPECT_EQ(mutation.local_operation_id(), "operation-" + std::to_string(index));
        EXPECT_EQ(mutation.task_id().value(), "task-" + std::to_string(index));
        EXPECT_EQ(mutation.workspace_id().value(), "workspace-1");
    }
    // The command case alone does not show that the fields were filled, so a few nested values are
    // checked for some of the samples.
    const auto& created = request.mutations(0).create_task();
    EXPECT_EQ(created.origin(), v1::TASK_CREATION_ORIGIN_SHARE_AI);
    EXPECT_EQ(created.reading_language_hint(), v1::READING_LANGUAGE_HINT_JA);
    ASSERT_EQ(created.subtasks_size(), 1);
    EXPECT_EQ(created.subtasks(0).subtask_id().value(), "subtask-1");
    EXPECT_EQ(request.mutations(1).update_task_content().reading_language_hint(),
              v1::READING_LANGUAGE_HINT_NONE);
    EXPECT_EQ(request.mutations(6).update_task_schedule().recurrence_change_case(),
              v1::UpdateTaskScheduleCommand::kSetRecurrence);
    // An empty batch gives a request without mutations and is not an error.
    EXPECT_TRUE(MutationRPCLogic::taskRequest({}).mutations().empty());
}

TEST(MutationRPCLogicTest, ScheduleUpdatesKeepClearOrSetTheRecurrence) {
    using Recurrence = std::optional<std::optional<sync::RecurrenceSchedule>>;
    // The outer optional says whether the recurrence changes at all, and the inner one whether
    // there is a new schedule. Flattening the two would make "keep" and "clear" indistinguishable,
    // and an edit of the due date could then erase a recurrence.
    const struct {
        const char* name;
        Recurrence recurrence;
        v1::UpdateTaskScheduleCommand::RecurrenceChangeCase expected;
    } cases[] = {
        {"absent keeps", std::nullopt, v1::UpdateTaskScheduleCommand::RECURRENCE_CHANGE_NOT_SET},
        {"empty clears", Recurrence{std::optional<sync::RecurrenceSchedule>{}},
         v1::UpdateTaskScheduleCommand::kClearRecurrence},
        {"a schedule sets", Recurrence{sync::testing::dailySchedule()},
         v1::UpdateTaskScheduleCommand::kSetRecurrence},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto command = sync::UpdateTaskScheduleCommand{
            .due = domain::Due{domain::NoDue{}}, .recurrence = c.recurrence, .reminders = {}};

        const auto request = MutationRPCLogic::taskRequest(
            {sync::testing::taskMutation("operation", "task", {command})});

        const auto& schedule = request.mutations(0).update_task_schedule();
        // Having no due date is sent as an unset field. Only the recurrence needs three distinct
        // states.
        EXPECT_FALSE(schedule.has_due());
        EXPECT_TRUE(schedule.reminders().empty());
        EXPECT_EQ(schedule.recurrence_change_case(), c.expected);
    }
}

TEST(MutationRPCLogicTest, ListRequestCarriesEveryCommand) {
    // The create and move commands each set just one neighbour, so the test also sees whether a
    // missing neighbour stays unset.
    const auto request = MutationRPCLogic::listRequest({
        namedListMutation("a",
                          {sync::CreateListCommand{.name = domain::ListName{"Inbox"},
                                                   .nextListId = std::nullopt,
                                                   .previousListId = domain::ListId{"list-0"},
                                                   .provisionalOrderKey = domain::OrderKey{"k"}}}),
        namedListMutation("b", {sync::RenameListCommand{domain::ListName{"Home"}}}),
        namedListMutation("c",
                          {sync::MoveListCommand{.nextListId = domain::ListId{"list-9"},
                                                 .previousListId = std::nullopt,
                                                 .provisionalOrderKey = domain::OrderKey{"k"}}}),
        namedListMutation("d", {sync::DeleteListAndMoveTasksCommand{domain::ListId{"list-8"}, {}}}),
        namedListMutation("e", {sync::ListMutationCommand::DeleteListWithTasks{true}}),
    });

    ASSERT_EQ(request.mutations_size(), 5);
    EXPECT_EQ(request.mutations(0).create_list().name(), "Inbox");
    EXPECT_EQ(request.mutations(0).create_list().previous_list_id().value(), "list-0");
    // An absent neighbour must remain unset, because a present message with an empty id would be a
    // different request.
    EXPECT_FALSE(request.mutations(0).create_list().has_next_list_id());
    EXPECT_EQ(request.mutations(1).rename_list().name(), "Home");
    EXPECT_EQ(request.mutations(2).move_list().next_list_id().value(), "list-9");
    EXPECT_EQ(request.mutations(3).delete_list_and_move_tasks().destination_list_id().value(),
              "list-8");
    // Comes from the true given to DeleteListWithTasks above. The three checks after it cover the
    // ids around the command, which the list builder sets in the same way for each mutation.
    EXPECT_TRUE(request.mutations(4).delete_list_with_tasks().require_empty());
    EXPECT_EQ(request.mutations(4).local_operation_id(), "e");
    EXPECT_EQ(request.mutations(4).list_id().value(), "list-e");
    EXPECT_EQ(request.mutations(4).workspace_id().value(), "workspace-1");
}

// Builds an applied move that is valid except perhaps for its revision, so the tests can probe the
// limits of that one number.
v1::TaskMutationResult placedTask(std::int64_t revision) {
    v1::TaskMutationResult result;
    result.set_local_operation_id("move");
    auto& placement = *result.mutable_applied()->mutable_task_placement();
    placement.mutable_list_id()->set_value("list-1");
    placement.set_order_key("k");
    placement.set_placement_revision(revision);
    return result;
}

TEST(MutationRPCLogicTest, DecodesEachTaskResultOnItsOwn) {
    v1::PushTaskMutationsResponse response;
    *response.add_results() = placedTask(9007199254740991);
    // Carries neither an applied nor a rejected outcome. It decodes as a rejection with an unknown
    // reason, so the operation still gets an answer.
    auto& unset = *response.add_results();
    unset.set_local_operation_id("unset");
    auto& unspecified = *response.add_results();
    unspecified.set_local_operation_id("unspecified");
    unspecified.mutable_rejected()->set_reason(v1::MUTATION_REJECTION_REASON_UNSPECIFIED);
    auto& unlisted = *response.add_results();
    unlisted.set_local_operation_id("unlisted");
    // A reason number without a mapping also becomes unknown instead of an error, so a reason
    // added by the server does not invalidate the other results.
    unlisted.mutable_rejected()->set_reason(static_cast<v1::MutationRejectionReason>(999));
    auto& named = *response.add_results();
    named.set_local_operation_id("named");
    named.mutable_rejected()->set_reason(v1::MUTATION_REJECTION_REASON_SUBTASK_NOT_FOUND);
    // The message has no place in the expected rejection, which holds just the id and the reason.
    named.mutable_rejected()->set_message("dropped");
    auto& stated = *response.add_results();
    stated.set_local_operation_id("none");
    // Calling the mutable accessor is enough to select this effect. It states that nothing changed
    // and decodes to NoneEffect.
    stated.mutable_applied()->mutable_no_projection_change();
    auto& unstated = *response.add_results();
    unstated.set_local_operation_id("unknown");
    // Applied, but with no effect selected. It must become UnknownEffect and not NoneEffect,
    // because the server has not said that nothing changed.
    unstated.mutable_applied();

    const auto results = MutationRPCLogic::decode(response);

    using Reason = sync::MutationRejectionReason;
    using Result = sync::TaskMutationResult;
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(
        *results,
        (std::vector<Result>{
            {Result::Applied{sync::LocalOperationId{"move"},
                             {sync::TaskMovedEffect{.listId = domain::ListId{"list-1"},
                                                    .orderKey = domain::OrderKey{"k"},
                                                    .placementRevision = 9007199254740991}}}},
            {Result::Rejected{sync::LocalOperationId{"unset"}, Reason::unknown}},
            {Result::Rejected{sync::LocalOperationId{"unspecified"}, Reason::unknown}},
            {Result::Rejected{sync::LocalOperationId{"unlisted"}, Reason::unknown}},
            {Result::Rejected{sync::LocalOperationId{"named"}, Reason::subtask_item_not_found}},
            {Result::Applied{sync::LocalOperationId{"none"}, {sync::NoneEffect{}}}},
            {Result::Applied{sync::LocalOperationId{"unknown"}, {sync::UnknownEffect{}}}},
        }));
    // No results decode to an empty list and not to invalidResponse.
    EXPECT_EQ(MutationRPCLogic::decode(v1::PushTaskMutationsResponse{}), std::vector<Result>{});
}

TEST(MutationRPCLogicTest, TheFirstMalformedTaskResultFailsTheWholeAnswer) {
    // An applied result without an effect is acceptable, as the test above shows, so the missing
    // operation id is the only cause of failure here.
    v1::TaskMutationResult emptyId;
    emptyId.mutable_applied();
    // Valid revisions run from 1 to 2^53 - 1. The values 0, -1 and 2^53 each fall just outside
    // that range or below it.
    for (const auto& bad : {placedTask(0), placedTask(9007199254740992), placedTask(-1), emptyId}) {
        v1::PushTaskMutationsResponse response;
        *response.add_results() = placedTask(1);
        *response.add_results() = bad;

        EXPECT_EQ(MutationRPCLogic::decode(response),
                  std::unexpected(PushWorkerError::invalidResponse));
    }
}

TEST(MutationRPCLogicTest, DecodesListEffectsAndReasons) {
    v1::PushListMutationsResponse response;
    auto& moved = *response.add_results();
    moved.set_local_operation_id("move");
    // Writing through mutable_applied again extends the same outcome, so the order key and the
    // revision end up in one placement.
    moved.mutable_applied()->mutable_list_placement()->set_order_key("k");
    moved.mutable_applied()->mutable_list_placement()->set_placement_revision(3);
    auto& tasksMoved = *response.add_results();
    tasksMoved.set_local_operation_id("delete-and-move");
    // Here each placement names its own task and list, since one deletion can move several tasks.
    auto& placement = *tasksMoved.mutable_applied()->mutable_tasks_moved()->add_placements();
    placement.mutable_task_id()->set_value("task-1");
    placement.mutable_list_id()->set_value("list-2");
    placement.set_order_key("m");
    placement.set_placement_revision(4);
    // This reference is used again at the end of the test, after another result has been added.
    // That works because a repeated message field keeps its elements at fixed addresses as it
    // grows.
    auto& deleted = *response.add_results();
    deleted.set_local_operation_id("delete");
    deleted.mutable_applied()->mutable_tasks_deleted();
    auto& limit = *response.add_results();
    limit.set_local_operation_id("limit");
    limit.mutable_rejected()->set_reason(
        v1::LIST_MUTATION_REJECTION_REASON_LIST_TASK_DELETE_LIMIT_EXCEEDED);

    const auto results = MutationRPCLogic::decode(response);

    using Result = sync::ListMutationResult;
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(
        *results,
        (std::vector<Result>{
            {Result::Applied{sync::LocalOperationId{"move"},
                             {sync::ListMovedEffect{.orderKey = domain::OrderKey{"k"},
                                                    .placementRevision = 3}}}},
            {Result::Applied{sync::LocalOperationId{"delete-and-move"},
                             {sync::TasksMovedEffect{{{.taskId = domain::TaskId{"task-1"},
                                                       .listId = domain::ListId{"list-2"},
                                                       .orderKey = domain::OrderKey{"m"},
                                                       .placementRevision = 4}}}}}},
            {Result::Applied{sync::LocalOperationId{"delete"}, {sync::TasksDeletedEffect{}}}},
            {Result::Rejected{sync::LocalOperationId{"limit"},
                              sync::ListMutationRejectionReason::listTaskDeleteLimitExceeded}},
        }));

    // Adds a blank task id to the deletion that has just decoded well. Nothing else changes, so
    // the failure shows that the ids are checked although TasksDeletedEffect is expected without
    // any.
    deleted.mutable_applied()->mutable_tasks_deleted()->add_task_ids();
    EXPECT_EQ(MutationRPCLogic::decode(response),
              std::unexpected(PushWorkerError::invalidResponse));
}

TEST(MutationRPCLogicTest, MeasuresTheEncodedRequest) {
    // Measuring takes outbox entries, while building a request takes bare mutations, so each
    // sample is wrapped first.
    std::vector<sync::QueuedTaskOutboxEntry> entries;
    for (auto& mutation : oneMutationOfEachKind()) {
        entries.push_back({std::move(mutation)});
    }

    const auto measured = MutationRPCLogic::measureTaskRequestBytes(entries);

    // The samples are built afresh because the first set was moved into the entries. The measured
    // size must equal that of the real request; if they drifted apart, limits based on it would be
    // wrong.
    EXPECT_EQ(measured, static_cast<std::int64_t>(
                            MutationRPCLogic::taskRequest(oneMutationOfEachKind()).ByteSizeLong()));
    // An empty batch encodes to zero bytes, for tasks and lists alike.
    EXPECT_EQ(MutationRPCLogic::measureTaskRequestBytes({}), 0);
    EXPECT_EQ(MutationRPCLogic::measureListRequestBytes({}), 0);
    // The largest signed 32-bit value is still encodable. One byte more gives no size at all,
    // instead of a number that would overflow an int.
    EXPECT_EQ(RPCRequestSize::encodableByteCount(2147483647), 2147483647);
    EXPECT_EQ(RPCRequestSize::encodableByteCount(2147483648), std::nullopt);
}

}  // namespace
}  // namespace quorla::app_logic
