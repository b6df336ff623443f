// Every list command the client's push builder writes reads back into the command it was built
// from, less the provisional keys that never travel.
#include "LocalServer/Wire/ListMutationReading.h"

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Push/MutationRPCLogic.h"
#include "taskapp/v1/list_mutations.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using domain::ListId;
using domain::ListName;
using domain::OrderKey;

// The list and workspace ids are fixed here, so the cases differ in their operation id and command
// alone.
sync::ListMutation mutationOf(std::string operationId, sync::ListMutationCommand command) {
    return {.command = std::move(command),
            .listId = ListId{"list-1"},
            .localOperationId = {std::move(operationId)},
            .workspaceId = {"workspace-1"}};
}

// Turns a mutation into what should arrive at the other end: the provisional order key is reset
// and the provisional task orders are emptied, while everything else must survive the trip.
sync::ListMutation travelled(sync::ListMutation mutation) {
    std::visit(
        [](auto& command) {
            using Command = std::decay_t<decltype(command)>;
            // The requires expression asks whether this command type has the field at all. For one
            // without it, such as a rename, the branch is discarded at compile time, so the same
            // lambda compiles for every command.
            if constexpr (requires { command.provisionalOrderKey; }) {
                command.provisionalOrderKey = {};
            }
            // The destination list stays in place, since it does travel; only the orders guessed
            // for the tasks are dropped.
            if constexpr (std::is_same_v<Command, sync::DeleteListAndMoveTasksCommand>) {
                command.provisionalTaskOrders.clear();
            }
        },
        mutation.command.value);
    return mutation;
}

TEST(ListMutationReadingTest, EveryFieldOfEveryListCommandTheClientSendsSurvives) {
    // The neighbours of a list are tried as both, none, only the previous and only the next, so
    // that swapped or invented neighbours show up. Deleting with tasks is tried with both values
    // of its flag, because a reader that ignored the flag would still get one of them right.
    const std::vector<sync::ListMutationCommand> commands = {
        {sync::CreateListCommand{.name = ListName{"Groceries"},
                                 .nextListId = ListId{"list-3"},
                                 .previousListId = ListId{"list-2"},
                                 .provisionalOrderKey = OrderKey{"K~op"}}},
        {sync::CreateListCommand{.name = ListName{"First"},
                                 .nextListId = std::nullopt,
                                 .previousListId = std::nullopt,
                                 .provisionalOrderKey = OrderKey{"V~op"}}},
        {sync::RenameListCommand{ListName{"Renamed"}}},
        {sync::MoveListCommand{.nextListId = std::nullopt,
                               .previousListId = ListId{"list-2"},
                               .provisionalOrderKey = OrderKey{"Z~op"}}},
        {sync::MoveListCommand{.nextListId = ListId{"list-0"},
                               .previousListId = std::nullopt,
                               .provisionalOrderKey = OrderKey{"A~op"}}},
        {sync::DeleteListAndMoveTasksCommand{
            .destinationListId = ListId{"list-2"},
            .provisionalTaskOrders = {{.orderKey = OrderKey{"x"}, .taskId = {"task-1"}}}}},
        {sync::ListMutationCommand::DeleteListWithTasks{true}},
        {sync::ListMutationCommand::DeleteListWithTasks{false}},
    };
    for (std::size_t index = 0; index < commands.size(); ++index) {
        SCOPED_TRACE(index);
        const auto mutation = mutationOf("op-" + std::to_string(index), commands[index]);
        const auto request = app_logic::MutationRPCLogic::listRequest({mutation});
        v1::PushListMutationsRequest received;
        // The request goes through its serialized bytes, so the reader sees only what is really
        // encoded and not the object that the builder filled in.
        ASSERT_TRUE(received.ParseFromString(request.SerializeAsString()));

        const auto read = readListMutation(received.mutations(0));

        ASSERT_TRUE(read.has_value());
        // The whole mutation is compared, so the operation id, list id and workspace id have to
        // come back along with the command.
        EXPECT_EQ(*read, travelled(mutation));
    }
}

TEST(ListMutationReadingTest, AnEnvelopeWithoutACommandReadsAsNone) {
    v1::ListMutation mutation;
    mutation.set_local_operation_id("op");
    mutation.mutable_list_id()->set_value("l");

    // The envelope has an operation and a list but no command. The reader must answer with nothing
    // instead of some default command, which would otherwise be carried out on that list.
    EXPECT_FALSE(readListMutation(mutation).has_value());
}

}  // namespace
}  // namespace quorla::local_server
