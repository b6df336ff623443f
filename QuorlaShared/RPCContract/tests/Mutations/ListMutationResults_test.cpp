/*
 * Checks how the answer to a list push is read, both against its request with readListPushResponse
 * and alone with readListPushResults. One request carrying all five commands is the base, and
 * helpers build an answer whose effects all fit, in which a test then replaces or damages one
 * part. The order create, rename, move, delete and move, delete with tasks is shared by the
 * request, the operation ids and the fitting effects, so these must change together.
 */
#include "RPCContract/Mutations/ListMutationResults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RPCContract/Mutations/ListMutationEnvelope.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// One mutation of each command, its local operation id naming the command.
v1::PushListMutationsRequest everyListCommandRequest() {
    // The workspace and list are the same for each mutation, so results can be paired only by
    // operation id and position.
    const auto envelope = [](const char* id) {
        return listMutationEnvelope(id, domain::WorkspaceId{"w"}, domain::ListId{"l"});
    };
    auto create = envelope("create");
    fillCreateList(create, domain::ListName{"n"}, std::nullopt, std::nullopt);
    auto rename = envelope("rename");
    fillRenameList(rename, domain::ListName{"n"});
    auto move = envelope("move");
    fillMoveList(move, std::nullopt, std::nullopt);
    auto moveTasks = envelope("delete and move");
    fillDeleteListAndMoveTasks(moveTasks, domain::ListId{"d"});
    auto deleteTasks = envelope("delete with tasks");
    fillDeleteListWithTasks(deleteTasks, false);
    return listPushRequest({create, rename, move, moveTasks, deleteTasks});
}

// Must list the ids of everyListCommandRequest in the same order, since a result whose id does not
// match its mutation refuses the answer.
const char* const kListOperationIds[] = {"create", "rename", "move", "delete and move",
                                         "delete with tasks"};

// Touching the mutable accessor selects this effect. Without it the message would state no effect
// at all, which is read as UnstatedEffect.
v1::AppliedListMutation noChange() {
    v1::AppliedListMutation applied;
    applied.mutable_no_projection_change();
    return applied;
}

v1::AppliedListMutation listPlaced(const std::string& orderKey, std::int64_t revision) {
    v1::AppliedListMutation applied;
    applied.mutable_list_placement()->set_order_key(orderKey);
    applied.mutable_list_placement()->set_placement_revision(revision);
    return applied;
}

// Valid as it stands, so a test can spoil one field and know what caused the refusal. The list "d"
// is the target of the delete and move command.
v1::AppliedTaskPlacementResult movedTask(const std::string& taskId, std::int64_t revision = 1) {
    v1::AppliedTaskPlacementResult placement;
    placement.mutable_task_id()->set_value(taskId);
    placement.mutable_list_id()->set_value("d");
    placement.set_order_key("k");
    placement.set_placement_revision(revision);
    return placement;
}

// Takes its placements by value so they can be moved into the message. An empty vector still
// selects the moved effect, because the member is touched before the loop.
v1::AppliedListMutation tasksMovedEffect(std::vector<v1::AppliedTaskPlacementResult> placements) {
    v1::AppliedListMutation applied;
    auto& moved = *applied.mutable_tasks_moved();
    for (auto& placement : placements) {
        *moved.add_placements() = std::move(placement);
    }
    return applied;
}

// As with moved tasks, the effect is selected even for no ids, which keeps "nothing deleted"
// distinct from "not stated".
v1::AppliedListMutation tasksDeletedEffect(const std::vector<std::string>& taskIds) {
    v1::AppliedListMutation applied;
    auto& deleted = *applied.mutable_tasks_deleted();
    for (const auto& taskId : taskIds) {
        deleted.add_task_ids()->set_value(taskId);
    }
    return applied;
}

// The answer to everyListCommandRequest with `effects` applied in order.
v1::PushListMutationsResponse listResponse(const std::vector<v1::AppliedListMutation>& effects) {
    v1::PushListMutationsResponse response;
    // The index also picks the operation id, so `effects` may hold at most five entries. Fewer
    // give a shorter answer that starts at the create.
    for (std::size_t index = 0; index < effects.size(); ++index) {
        auto& result = *response.add_results();
        result.set_local_operation_id(kListOperationIds[index]);
        *result.mutable_applied() = effects[index];
    }
    return response;
}

// The fitting effect of every command, with one replaced.
std::vector<v1::AppliedListMutation> fittingEffectsWith(std::size_t index,
                                                        v1::AppliedListMutation effect) {
    // Position decides the command: create and rename expect no change, move a list placement,
    // delete and move the moved tasks, delete with tasks the deleted ones.
    std::vector<v1::AppliedListMutation> effects = {noChange(), noChange(), listPlaced("k", 1),
                                                    tasksMovedEffect({}), tasksDeletedEffect({})};
    effects[index] = std::move(effect);
    return effects;
}

TEST(ListMutationResultsTest, ReadsTheFittingEffectOfEveryCommand) {
    // The rename's result is applied but names no effect, so it becomes UnstatedEffect and not an
    // error. The revision 9007199254740991 is 2^53 - 1, the largest one accepted.
    const auto answer = readListPushResponse(
        everyListCommandRequest(),
        listResponse({noChange(), v1::AppliedListMutation{}, listPlaced("k", 9007199254740991),
                      tasksMovedEffect({movedTask("a", 2), movedTask("b")}),
                      tasksDeletedEffect({"c", "d"})}));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcomes,
              (std::vector<ListMutationOutcome>{
                  {NoProjectionChange{}},
                  {UnstatedEffect{}},
                  {ListPlacement{.orderKey = {"k"}, .placementRevision = 9007199254740991}},
                  {TasksMoved{{
                      {.taskId = {"a"}, .listId = {"d"}, .orderKey = {"k"}, .placementRevision = 2},
                      {.taskId = {"b"}, .listId = {"d"}, .orderKey = {"k"}, .placementRevision = 1},
                  }}},
                  {TasksDeleted{{{"c"}, {"d"}}}},
              }));
    EXPECT_TRUE(answer->serverMessages.empty());
}

TEST(ListMutationResultsTest, EmptyMovedAndDeletedListsAndUnstatedEffectsAreAccepted) {
    // Replacing the create's effect with an equal one leaves the base answer as it was. This
    // proves that the base is accepted, including its empty moved and deleted lists, so later
    // refusals come from what a test changed.
    EXPECT_TRUE(readListPushResponse(everyListCommandRequest(),
                                     listResponse(fittingEffectsWith(0, noChange())))
                    .has_value());
    for (std::size_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(kListOperationIds[index]);
        // The empty braces make an effect with no member set, tried at each of the five positions
        // in turn.
        EXPECT_TRUE(readListPushResponse(everyListCommandRequest(),
                                         listResponse(fittingEffectsWith(index, {})))
                        .has_value());
    }
}

TEST(ListMutationResultsTest, AnEffectThatDoesNotFitItsCommandRefusesTheWholeAnswer) {
    // Clearing the wrapper differs from sending one with an empty value; for the task id both
    // forms are tried below and both are refused.
    auto withoutTaskId = movedTask("a");
    withoutTaskId.clear_task_id();
    auto withoutListId = movedTask("a");
    withoutListId.clear_list_id();
    auto withoutOrderKey = movedTask("a");
    withoutOrderKey.clear_order_key();
    // The index is the position of the command whose effect is replaced: 0 create, 2 move, 3
    // delete and move, 4 delete with tasks. The first four cases are sound effects under the wrong
    // command, the others have the right kind with a bad value. Revisions must lie from 1 to 2^53
    // - 1, so 0, -1 and 2^53 fail. In the task moved twice, "b" stands between the two "a"
    // entries, so comparing neighbours alone would not find the repeat.
    const struct {
        const char* name;
        std::size_t index;
        v1::AppliedListMutation effect;
    } cases[] = {
        {"placement for a create", 0, listPlaced("k", 1)},
        {"no change for a move", 2, noChange()},
        {"deleted tasks for a delete and move", 3, tasksDeletedEffect({})},
        {"moved tasks for a delete with tasks", 4, tasksMovedEffect({})},
        {"list placement revision 0", 2, listPlaced("k", 0)},
        {"list placement revision -1", 2, listPlaced("k", -1)},
        {"list placement revision 2^53", 2, listPlaced("k", 9007199254740992)},
        {"list placement without key", 2, listPlaced("", 1)},
        {"a task moved twice", 3,
         tasksMovedEffect({movedTask("a"), movedTask("b"), movedTask("a")})},
        {"a moved task without id", 3, tasksMovedEffect({withoutTaskId})},
        {"a moved task with an empty id", 3, tasksMovedEffect({movedTask("")})},
        {"a moved task without list", 3, tasksMovedEffect({withoutListId})},
        {"a moved task without key", 3, tasksMovedEffect({withoutOrderKey})},
        {"a moved task at revision 0", 3, tasksMovedEffect({movedTask("a", 0)})},
        {"a task deleted twice", 4, tasksDeletedEffect({"a", "a"})},
        {"an empty deleted task id", 4, tasksDeletedEffect({""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        const auto answer = readListPushResponse(
            everyListCommandRequest(), listResponse(fittingEffectsWith(c.index, c.effect)));

        // Four of the five results still fit, yet no partial outcome is returned.
        ASSERT_FALSE(answer.has_value());
        EXPECT_EQ(answer.error().code, "INVALID_RESPONSE");
    }
}

TEST(ListMutationResultsTest, RejectionsAndPairing) {
    auto response = listResponse(fittingEffectsWith(0, noChange()));
    // Applied and rejected share a oneof, so touching rejected drops the effect that listResponse
    // had put there.
    response.mutable_results(0)->mutable_rejected()->set_reason(
        v1::LIST_MUTATION_REJECTION_REASON_LAST_LIST_DELETE_FORBIDDEN);
    response.mutable_results(0)->mutable_rejected()->set_message("last");
    // The number 8 has no named reason here. It must read as the rejection UNKNOWN and not fail
    // the answer, and its message is still passed on.
    response.mutable_results(1)->mutable_rejected()->set_reason(
        static_cast<v1::ListMutationRejectionReason>(8));
    response.mutable_results(1)->mutable_rejected()->set_message("unlisted");
    // A result that is neither applied nor rejected is also read as the rejection UNKNOWN. It has
    // no message, so only two server messages are expected below.
    response.mutable_results(2)->clear_result();

    const auto answer = readListPushResponse(everyListCommandRequest(), response);

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcomes[0], ListMutationOutcome{Rejection{"LAST_LIST_DELETE_FORBIDDEN"}});
    EXPECT_EQ(answer->outcomes[1], ListMutationOutcome{Rejection{"UNKNOWN"}});
    EXPECT_EQ(answer->outcomes[2], ListMutationOutcome{Rejection{"UNKNOWN"}});
    EXPECT_EQ(answer->serverMessages, (std::vector<std::string>{"last", "unlisted"}));

    // The last mutation was sent as "delete with tasks", so an empty id breaks the pairing
    // although the number of results is still right.
    response.mutable_results(4)->set_local_operation_id("");
    EXPECT_EQ(readListPushResponse(everyListCommandRequest(), response).error().code,
              "INVALID_RESPONSE");
    // Removing the result with the wrong id leaves four good ones for five mutations, so now the
    // count alone is at fault.
    response.mutable_results()->RemoveLast();
    EXPECT_EQ(readListPushResponse(everyListCommandRequest(), response).error().code,
              "INVALID_RESPONSE");
}

TEST(ListMutationResultsTest, ReadingWithoutTheRequestChecksShapesButNotCommands) {
    // These results carry the ids create, rename and move, and the deletion under the create would
    // not fit. With no request to compare with, any effect may stand in any position.
    const auto answer = readListPushResults(
        listResponse({tasksDeletedEffect({"a"}), listPlaced("k", 1), noChange()}));

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->outcomes, (std::vector<ListMutationOutcome>{
                                    {TasksDeleted{{{"a"}}}},
                                    {ListPlacement{.orderKey = {"k"}, .placementRevision = 1}},
                                    {NoProjectionChange{}},
                                }));
    // Rules that concern only the effect itself still hold: a revision of at least 1, no empty id,
    // and no task listed twice.
    for (const auto& effect :
         {listPlaced("k", 0), tasksMovedEffect({movedTask("")}), tasksDeletedEffect({"a", "a"})}) {
        EXPECT_EQ(readListPushResults(listResponse({effect})).error().code, "INVALID_RESPONSE");
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
