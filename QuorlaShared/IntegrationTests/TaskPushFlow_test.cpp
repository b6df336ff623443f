/*
 * Creates a task through the account's actions and follows it until the server has acknowledged
 * it. The task is listed and pending at once, goes out in a single call when the fake clock passes
 * the push delay, and leaves the outbox once the answer has been handled. The peer is scripted
 * before the push worker starts, so no call can meet an unprepared peer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AccountFlowTest.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::integration {
namespace {

namespace v1 = taskapp::v1;
using app_logic::testing::testList;
using app_logic::testing::testTask;

using TaskPushFlowTest = AccountFlowTest;

TEST_F(TaskPushFlowTest, ATaskCreatedLocallyIsPushedToTheServerAndSettled) {
    ASSERT_TRUE(account().synchronize({testList("l1", "a")}, {}));
    v1::PushTaskMutationsResponse answer;
    auto* result = answer.add_results();
    // The result names the operation it settles, so this id must equal the one the request
    // carries, which is checked below.
    result->set_local_operation_id("op1");
    result->mutable_applied()->mutable_no_projection_change();
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::answer(answer)}});
    runtime::runToCompletion(account().taskPush().start());

    domain::Task task = testTask("t-new");
    task.title = {"Buy milk"};
    const auto created = runtime::runToCompletion(account().actions().task.create(
        domain::createTaskInput(task), sync::TaskCreationOrigin::manual));

    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(account().pendingTaskMutations(), 1U);
    EXPECT_EQ(account().taskIDs("l1"), std::vector<std::string>{"t-new"});

    // The worker's delay runs on the fake clock, so nothing is sent before this step.
    account().clock().advanceBy(750);
    ASSERT_TRUE(peer_->awaitCalls(1));
    // Receiving the call is not enough: the answer still has to travel back and be stored.
    ASSERT_TRUE(runtime::runUntil([this] { return account().pendingTaskMutations() == 0; }));

    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].path, "/taskapp.v1.TaskAppService/PushTaskMutations");
    v1::PushTaskMutationsRequest sent;
    ASSERT_TRUE(sent.ParseFromString(calls[0].request));
    ASSERT_EQ(sent.mutations_size(), 1);
    EXPECT_EQ(sent.mutations(0).local_operation_id(), "op1");
    EXPECT_EQ(sent.mutations(0).task_id().value(), "t-new");
    EXPECT_EQ(sent.mutations(0).create_task().title(), "Buy milk");
    EXPECT_EQ(sent.mutations(0).create_task().list_id().value(), "l1");
    EXPECT_EQ(account().taskIDs("l1"), std::vector<std::string>{"t-new"});
    EXPECT_TRUE(account().pushErrors().empty());
}

}  // namespace
}  // namespace quorla::integration
