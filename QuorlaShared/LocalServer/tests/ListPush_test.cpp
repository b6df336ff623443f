// The list push of a server in the test process, called with the client's own request builder and
// typed client, its stored documents read with the client's own readers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Domain/Text/UnicodeText.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using namespace testing;
using domain::ListId;
using domain::ListName;

// Gives each test a server, client and signed-up account of its own. Commands go in through the
// client's push call, and results are read both from the response and straight from the server's
// store.
class ListPushTest : public ::testing::Test {
protected:
    void SetUp() override {
        uid = client.signUpAnonymously();
        // Needs the uid of the sign-up above. The account it returns names the workspace and the
        // one list that the tests start with.
        account = bootstrapAccountOf(server.store(), uid);
    }

    // Addresses the account's own workspace. A test that needs another one overwrites the field
    // afterwards.
    [[nodiscard]] sync::ListMutation mutation(const std::string& operationId,
                                              const std::string& listId,
                                              sync::ListMutationCommand command) const {
        return {.command = std::move(command),
                .listId = ListId{listId},
                .localOperationId = {operationId},
                .workspaceId = {account.workspaceId}};
    }

    // Places the new list after the given one, or names no neighbour at all. The provisional key
    // can stay empty because it is never sent; the server chooses the order key itself.
    [[nodiscard]] static sync::ListMutationCommand creation(
        const std::string& name, std::optional<std::string> previous = std::nullopt) {
        return {sync::CreateListCommand{
            .name = ListName{name},
            .nextListId = std::nullopt,
            .previousListId = previous ? std::optional(ListId{*previous}) : std::nullopt,
            .provisionalOrderKey = {}}};
    }

    // Reads the store anew on each call, so the same expression gives the old state before a push
    // and the new state after it.
    [[nodiscard]] domain::List list(const std::string& listId) {
        return storedList(server.store(), account.workspaceId, listId).entity;
    }

    void storeTasks(const std::string& listId, const std::vector<std::string>& taskIds) {
        server.store().write([&](StoreWriter& writer) {
            for (const auto& taskId : taskIds) {
                writeTask(writer, account.workspaceId, listId, taskId, "Task " + taskId);
            }
        });
    }

    [[nodiscard]] std::string taskPath(const std::string& taskId) const {
        return "workspaces/" + account.workspaceId + "/tasks/" + taskId;
    }

    // Declared before the client, whose initializer asks it for its ports; for the same reason it
    // is destroyed after the client.
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
};

TEST_F(ListPushTest, ListsAreCreatedRenamedAndMovedAsTheClientsListRulesSay) {
    // The second command names l2, which exists only once the first has been carried out, so the
    // commands of one push must take effect in their order.
    pushLists(client, {mutation("op1", "l2", creation("Work\r\nStuff", account.listId)),
                       mutation("op2", "l3", creation("Home", "l2"))});
    // Read before the rename, as a copy of the order key that the rename must leave alone.
    const auto created = storedList(server.store(), account.workspaceId, "l2");

    const auto response =
        pushLists(client, {mutation("op3", "l2", {sync::RenameListCommand{ListName{"Office"}}}),
                           mutation("op4", "l3",
                                    {sync::MoveListCommand{.nextListId = ListId{account.listId},
                                                           .previousListId = std::nullopt,
                                                           .provisionalOrderKey = {}}})});

    // The line break in the sent name, a carriage return and a line feed, is stored as one space.
    EXPECT_EQ(created.entity.name.value, "Work Stuff");
    EXPECT_EQ(created.placementRevision, 1);
    EXPECT_TRUE(domain::precedesInSiblingOrder(list(account.listId), created.entity));
    // A rename does not affect where the list stands, so the answer has no placement to report,
    // unlike the move in the second result.
    EXPECT_TRUE(response.results(0).applied().has_no_projection_change());
    EXPECT_EQ(list("l2").name.value, "Office");
    EXPECT_EQ(list("l2").orderKey, created.entity.orderKey);
    const auto& placement = response.results(1).applied().list_placement();
    const auto moved = storedList(server.store(), account.workspaceId, "l3");
    EXPECT_EQ(placement.order_key(), moved.entity.orderKey.value);
    // Placement revisions start at 1 when a list is created and rise with a move, so l3 is at 2 in
    // both the answer and the store.
    EXPECT_EQ(placement.placement_revision(), 2);
    EXPECT_EQ(moved.placementRevision, 2);
    // Created after l2, the list l3 now stands before the account's first list, which the move
    // named as its next neighbour.
    EXPECT_TRUE(domain::precedesInSiblingOrder(moved.entity, list(account.listId)));
}

TEST_F(ListPushTest, DeletingAListWithItsTasksReportsEveryTaskAndTheLastListStays) {
    pushLists(client, {mutation("op1", "l2", creation("Second", account.listId))});
    storeTasks("l2", {"a", "b", "c"});
    storeTasks(account.listId, {"keep"});

    // With the flag set to true the delete is refused as long as the list holds tasks. With false
    // the same list goes together with its three tasks.
    const auto refusedWithTasks = pushLists(
        client, {mutation("op2", "l2", {sync::ListMutationCommand::DeleteListWithTasks{true}})});
    const auto deleted = pushLists(
        client, {mutation("op3", "l2", {sync::ListMutationCommand::DeleteListWithTasks{false}})});
    // With l2 gone this is the only list left. It is refused for that reason, although the flag
    // would allow its task to be deleted.
    const auto refusedLast = pushLists(
        client,
        {mutation("op4", account.listId, {sync::ListMutationCommand::DeleteListWithTasks{false}})});

    EXPECT_EQ(refusedWithTasks.results(0).rejected().reason(),
              v1::LIST_MUTATION_REJECTION_REASON_LIST_NOT_EMPTY);
    std::vector<std::string> ids;
    for (const auto& id : deleted.results(0).applied().tasks_deleted().task_ids()) {
        ids.push_back(id.value());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    for (const char* id : {"a", "b", "c"}) {
        // Deleted tasks and lists keep a record in the store that is marked as deleted, which is
        // why their state can still be read here.
        EXPECT_EQ(recordStateAt(server.store(), taskPath(id)), "DELETED") << id;
    }
    EXPECT_EQ(recordStateAt(server.store(), "workspaces/" + account.workspaceId + "/lists/l2"),
              "DELETED");
    EXPECT_EQ(refusedLast.results(0).rejected().reason(),
              v1::LIST_MUTATION_REJECTION_REASON_LAST_LIST_DELETE_FORBIDDEN);
    // The refused delete of the last list must not have touched the task in it.
    EXPECT_EQ(recordStateAt(server.store(), taskPath("keep")), "ACTIVE");
}

TEST_F(ListPushTest, DeletingAListMovesItsTasksAfterTheDestinationsLastOneInOrder) {
    pushLists(client, {mutation("op1", "l2", creation("Second", account.listId))});
    storeTasks("l2", {"x", "y"});
    storeTasks(account.listId, {"z"});

    // The destination already holds z, so the expected order there afterwards is z, x, y.
    const auto response = pushLists(
        client,
        {mutation("op-move", "l2",
                  {sync::DeleteListAndMoveTasksCommand{.destinationListId = ListId{account.listId},
                                                       .provisionalTaskOrders = {}}})});

    const auto& placements = response.results(0).applied().tasks_moved().placements();
    // Stops the test before the indexing below if the number of placements is wrong.
    ASSERT_EQ(placements.size(), 2);
    EXPECT_EQ(placements[0].task_id().value(), "x");
    EXPECT_EQ(placements[1].task_id().value(), "y");
    // The moved tasks are measured against z, the only task that was in the destination before.
    const auto last = storedTask(server.store(), account.workspaceId, "z").entity.orderKey.value;
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.task_id().value());
        const auto moved =
            storedTask(server.store(), account.workspaceId, placement.task_id().value());
        EXPECT_EQ(placement.list_id().value(), account.listId);
        EXPECT_EQ(moved.entity.listId.value, account.listId);
        // The answer and the stored task must agree on list, key and revision, or a client that
        // places a task by the answer would contradict the document it reads later.
        EXPECT_EQ(moved.entity.orderKey.value, placement.order_key());
        EXPECT_EQ(moved.placementRevision, 2);
        EXPECT_EQ(placement.placement_revision(), 2);
        // Order keys are compared by UTF-16 code units, which is not the byte order that comparing
        // two std::string values with < would use.
        EXPECT_TRUE(domain::utf16CodeUnitsPrecede(last, placement.order_key()));
    }
    // Following z is not enough: x and y must also keep the order they had in the list that was
    // deleted.
    EXPECT_TRUE(
        domain::utf16CodeUnitsPrecede(placements[0].order_key(), placements[1].order_key()));
    EXPECT_EQ(recordStateAt(server.store(), "workspaces/" + account.workspaceId + "/lists/l2"),
              "DELETED");
}

TEST_F(ListPushTest, RefusalsNameTheClientsListCodesAndChangeNothing) {
    pushLists(client, {mutation("op1", "l2", creation("Second", account.listId))});
    std::vector<std::string> many;
    // Enough tasks to exceed the limits for both moving and deleting, so the two cases below can
    // share one list; each is refused, and the list stays full for the other.
    for (int index = 0; index < 401; ++index) {
        many.push_back("t" + std::to_string(index));
    }
    storeTasks("l2", many);
    const auto moveTo = [](const std::string& destination) {
        return sync::ListMutationCommand{sync::DeleteListAndMoveTasksCommand{
            .destinationListId = ListId{destination}, .provisionalTaskOrders = {}}};
    };
    struct Case {
        const char* name;
        std::string listId;
        sync::ListMutationCommand command;
        v1::ListMutationRejectionReason reason;
        // A case that leaves this out keeps the workspace that mutation() fills in.
        std::string workspaceId = {};
    };
    const std::vector<Case> cases = {
        {"an identifier in use", "l2", creation("Again"),
         v1::LIST_MUTATION_REJECTION_REASON_LIST_ALREADY_EXISTS},
        {"an empty name", "l3", creation(""),
         v1::LIST_MUTATION_REJECTION_REASON_LIST_NAME_REQUIRED},
        {"a name of 201 scalars", "l3", creation(std::string(201, 'n')),
         v1::LIST_MUTATION_REJECTION_REASON_LIST_NAME_TOO_LONG},
        {"a rename of no list",
         "none",
         {sync::RenameListCommand{ListName{"x"}}},
         v1::LIST_MUTATION_REJECTION_REASON_LIST_NOT_FOUND},
        {"a workspace the caller is not in",
         "l2",
         {sync::RenameListCommand{ListName{"x"}}},
         v1::LIST_MUTATION_REJECTION_REASON_WORKSPACE_ACCESS_REVOKED,
         "someone-elses"},
        {"moving the tasks into the list itself", "l2", moveTo("l2"),
         v1::LIST_MUTATION_REJECTION_REASON_DESTINATION_LIST_INVALID},
        {"moving the tasks into no list", "l2", moveTo("none"),
         v1::LIST_MUTATION_REJECTION_REASON_DESTINATION_LIST_NOT_FOUND},
        {"moving 401 tasks", "l2", moveTo(account.listId),
         v1::LIST_MUTATION_REJECTION_REASON_LIST_TASK_MOVE_LIMIT_EXCEEDED},
        {"deleting 401 tasks",
         "l2",
         {sync::ListMutationCommand::DeleteListWithTasks{false}},
         v1::LIST_MUTATION_REJECTION_REASON_LIST_TASK_DELETE_LIMIT_EXCEEDED},
        // Names the hosted database refuses.
        {"a list named by a dot", ".", creation("Dot"),
         v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"a list named between double underscores", "__l__", creation("Kept"),
         v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"a list identifier of 1,501 bytes", std::string(1501, 'l'), creation("Long"),
         v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED},
        {"a workspace named by two dots",
         "l2",
         {sync::RenameListCommand{ListName{"x"}}},
         v1::LIST_MUTATION_REJECTION_REASON_UNSPECIFIED,
         ".."},
    };
    std::vector<sync::ListMutation> mutations;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Each case gets its own operation id, so that no command looks like a repeat of another
        // in the same push.
        auto entry =
            mutation("case-" + std::to_string(index), cases[index].listId, cases[index].command);
        if (!cases[index].workspaceId.empty()) {
            entry.workspaceId = {cases[index].workspaceId};
        }
        mutations.push_back(std::move(entry));
    }
    // Taken after the setup and just before the push, so that it can show whether any of the
    // refused commands wrote something.
    const auto sequence = lastSequence(server.store());

    const auto response = pushLists(client, mutations);

    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        // Results come in the order of the commands, so the index of a case also finds its answer.
        const auto& result = response.results(static_cast<int>(index));
        ASSERT_TRUE(result.has_rejected());
        EXPECT_EQ(result.rejected().reason(), cases[index].reason);
    }
    // One comparison covers all cases together: had a single refused command been written, the
    // store's last sequence would have moved on.
    EXPECT_EQ(lastSequence(server.store()), sequence);
}

TEST_F(ListPushTest, AWorkspaceHoldsAtMostAHundredLists) {
    std::vector<sync::ListMutation> first;
    std::vector<sync::ListMutation> second;
    for (int index = 0; index < 99; ++index) {
        // Indexes 0 to 49 go into the first push and 50 to 98 into the second, which holds 50
        // commands as well once the surplus one is added.
        auto& batch = index < 50 ? first : second;
        batch.push_back(mutation("op" + std::to_string(index), "list-" + std::to_string(index),
                                 creation("List " + std::to_string(index))));
    }
    // The account starts with one list, so the 99 above fill the workspace to 100 and this one
    // would be the 101st.
    second.push_back(mutation("op-over", "list-over", creation("One too many")));

    pushLists(client, first);
    const auto response = pushLists(client, second);

    // Result 48 belongs to list-98, the hundredth list, which still fits; result 49 is the surplus
    // one. The refusal leaves the commands before it in the same push applied.
    EXPECT_TRUE(response.results(48).has_applied());
    EXPECT_EQ(response.results(49).rejected().reason(),
              v1::LIST_MUTATION_REJECTION_REASON_LIST_LIMIT_EXCEEDED);
}

}  // namespace
}  // namespace quorla::local_server
