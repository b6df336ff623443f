/*
 * Checks the envelope that carries a task command and the push request that bundles envelopes.
 * taskMutationEnvelope sets the operation, workspace and task ids, a fill function adds the
 * command, and taskPushRequest copies the finished mutations into one request.
 */
#include "RPCContract/Mutations/TaskMutationEnvelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Mutations/EmptyTaskEnvelope.h"
#include "RPCContract/Mutations/TaskCommands.h"
#include "WireBytes.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::emptyTaskEnvelope;
using testing::toHex;
namespace v1 = taskapp::v1;

TEST(TaskMutationEnvelopeTest, DeleteTaskEnvelopeAndItsPushHaveTheContractBytes) {
    auto mutation = taskMutationEnvelope("abc", domain::WorkspaceId{"w"}, domain::TaskId{"t"});
    fillDeleteTask(mutation);
    // Operation id "abc", workspace "w" and task "t" take 5 bytes each and the empty delete member
    // 3A 00 takes 2, so 17 (hex 11). The request adds a tag and a length byte, which makes 19.
    constexpr char kEnvelope[] = "0A 03 61 62 63 12 03 0A 01 77 1A 03 0A 01 74 3A 00";

    const auto request = taskPushRequest({mutation});

    EXPECT_EQ(toHex(mutation.SerializeAsString()), kEnvelope);
    EXPECT_EQ(toHex(request.SerializeAsString()), std::string("0A 11 ") + kEnvelope);
    EXPECT_EQ(encodedByteLength(request), 19);
}

TEST(TaskMutationEnvelopeTest, EmptyIdsArePresentAndUnpinningIsAnEmptyMember) {
    auto mutation = emptyTaskEnvelope();
    fillSetTaskPinned(mutation, false);

    EXPECT_EQ(toHex(mutation.SerializeAsString()), "12 00 1A 00 BA 01 00");
}

TEST(TaskMutationEnvelopeTest, PushKeepsTheMutationsInOrder) {
    std::vector<v1::TaskMutation> mutations;
    // The ids are out of order on purpose: a push that sorted them would fail.
    for (const char* id : {"2", "1", "3"}) {
        mutations.push_back(taskMutationEnvelope(id, domain::WorkspaceId{"w"}, domain::TaskId{id}));
    }

    const auto request = taskPushRequest(mutations);

    // Stops here on a wrong count, since the loop indexes all three entries.
    ASSERT_EQ(request.mutations_size(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(request.mutations(index).SerializeAsString(),
                  mutations[static_cast<std::size_t>(index)].SerializeAsString());
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
