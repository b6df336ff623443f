/*
 * Checks two RPC clients for maintenance work, one purging completed tasks and one requesting
 * recurrence repair, against a fake RPC that logs each call. Both send the workspace and the task
 * identifiers as given, with order and duplicates kept. The purge client converts the answer into
 * removed and skipped lists and rejects it if an identifier is empty, while the repair client
 * returns nothing. Errors from the call itself reach the caller as the same exception object.
 */
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountSession/RPCMaintenanceClients.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/maintenance.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;
using domain::TaskId;

// Builds each identifier through TaskId, so it suits only non-empty values. Raw answers with empty
// identifiers are built from plain strings in purgeAnswer.
std::vector<TaskId> taskIdsOf(const std::vector<std::string>& values) {
    std::vector<TaskId> taskIds;
    for (const auto& value : values) {
        taskIds.push_back(TaskId{value});
    }
    return taskIds;
}

// Copies the protobuf field into a vector so that it can be compared with an expected list, order
// and duplicates included.
std::vector<std::string> sentTaskIds(const google::protobuf::RepeatedPtrField<std::string>& ids) {
    return {ids.begin(), ids.end()};
}

v1::PurgeExpiredCompletedTasksResponse purgeAnswer(const std::vector<std::string>& removed,
                                                   const std::vector<std::string>& skipped) {
    v1::PurgeExpiredCompletedTasksResponse response;
    for (const auto& id : removed) {
        response.add_removed_task_ids(id);
    }
    for (const auto& id : skipped) {
        response.add_skipped_task_ids(id);
    }
    return response;
}

TEST(RPCMaintenanceClientsTest, PurgeSendsTheIdentifiersAsGivenAndReadsTheAnswerInOrder) {
    auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    // Answers are used in the order they are queued: the filled one for the first purge, the empty
    // one for the second.
    rpc->answer(purgeAnswer({"t1", "t3"}, {"t2"}));
    rpc->answer(purgeAnswer({}, {}));
    RPCCompletedTaskPurgeClient client(rpc);

    // Out of order and with t2 twice on purpose, so that sorting or removing duplicates on the way
    // to the request would be noticed.
    const auto result = runtime::runToCompletion(
        client.purge(domain::WorkspaceId{"w"}, taskIdsOf({"t2", "t1", "t2"})));
    const auto empty = runtime::runToCompletion(client.purge(domain::WorkspaceId{"w"}, {}));

    EXPECT_EQ(result, (CompletedTaskPurgeResult{.removedTaskIds = taskIdsOf({"t1", "t3"}),
                                                .skippedTaskIds = taskIdsOf({"t2"})}));
    EXPECT_EQ(empty, CompletedTaskPurgeResult{});
    // Two calls are expected, so a purge with no identifiers is still sent and not
    // short-circuited.
    ASSERT_EQ(rpc->calls().size(), 2U);
    EXPECT_EQ(rpc->calls()[0].method, "PurgeExpiredCompletedTasks");
    // The fake keeps requests through a base type. A cast to a reference throws std::bad_cast if
    // the message is of another type, so a wrong request fails the test.
    const auto& sent =
        dynamic_cast<const v1::PurgeExpiredCompletedTasksRequest&>(*rpc->calls()[0].request);
    EXPECT_EQ(sent.workspace_id(), "w");
    EXPECT_EQ(sentTaskIds(sent.task_ids()), (std::vector<std::string>{"t2", "t1", "t2"}));
    const auto& sentEmpty =
        dynamic_cast<const v1::PurgeExpiredCompletedTasksRequest&>(*rpc->calls()[1].request);
    EXPECT_EQ(sentEmpty.task_ids_size(), 0);
}

TEST(RPCMaintenanceClientsTest, PurgeRefusesTheWholeAnswerAtItsFirstEmptyIdentifier) {
    struct Case {
        const char* name;
        std::vector<std::string> removed;
        std::vector<std::string> skipped;
    };
    // The first case puts the bad identifier in the second list, after t1 has been read without
    // trouble. The purge must still throw and not return a partial result.
    for (const auto& each : {Case{"empty skipped after a valid removed", {"t1"}, {""}},
                             Case{"empty removed", {"", "t1"}, {"t2"}}}) {
        SCOPED_TRACE(each.name);
        auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
        rpc->answer(purgeAnswer(each.removed, each.skipped));
        RPCCompletedTaskPurgeClient client(rpc);

        try {
            (void)runtime::runToCompletion(
                client.purge(domain::WorkspaceId{"w"}, taskIdsOf({"t1", "t2"})));
            // Reached only if the purge returned normally; without it a client that accepted the
            // answer would pass unnoticed.
            ADD_FAILURE() << "no error thrown";
        } catch (const domain::DomainError& error) {
            EXPECT_EQ(error.code, "EMPTY_ENTITY_ID");
        }
    }
}

TEST(RPCMaintenanceClientsTest, RepairSendsTheIdentifiersAsGivenAndIgnoresTheAnswer) {
    auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    rpc->answer(v1::RequestRecurrenceRepairResponse{});
    RPCRecurrenceRepairClient client(rpc);

    runtime::runToCompletion(
        client.requestRepair(domain::WorkspaceId{"w"}, taskIdsOf({"t2", "t1", "t2"})));

    ASSERT_EQ(rpc->calls().size(), 1U);
    EXPECT_EQ(rpc->calls()[0].method, "RequestRecurrenceRepair");
    const auto& sent =
        dynamic_cast<const v1::RequestRecurrenceRepairRequest&>(*rpc->calls()[0].request);
    EXPECT_EQ(sent.workspace_id(), "w");
    EXPECT_EQ(sentTaskIds(sent.task_ids()), (std::vector<std::string>{"t2", "t1", "t2"}));
    // The repair call must ask for notification on all failures; the policy travels in the call
    // context, not in the request message.
    EXPECT_EQ(rpc->calls()[0].context.notificationPolicy,
              runtime::RPCErrorNotificationPolicy::allFailures);
}

TEST(RPCMaintenanceClientsTest, CallErrorsReachTheWorkerUnchanged) {
    auto rpc = std::make_shared<testing::FakeTaskAppRPC>();
    // One exception object is queued for both methods, so each comparison below proves that its
    // client passed on that very object without wrapping or translating it.
    const auto offline = std::make_exception_ptr(RPCFailure(RPCFailure::Offline{}));
    rpc->fail("PurgeExpiredCompletedTasks", offline);
    rpc->fail("RequestRecurrenceRepair", offline);
    RPCCompletedTaskPurgeClient purge(rpc);
    RPCRecurrenceRepairClient repair(rpc);

    EXPECT_EQ(testing::thrownException(purge.purge(domain::WorkspaceId{"w"}, taskIdsOf({"t1"}))),
              offline);
    EXPECT_EQ(
        testing::thrownException(repair.requestRepair(domain::WorkspaceId{"w"}, taskIdsOf({"t1"}))),
        offline);
}

}  // namespace
}  // namespace quorla::app_logic
