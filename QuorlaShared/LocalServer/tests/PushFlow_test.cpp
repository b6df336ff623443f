// The client's real push path against the server: an account session over a real account
// database (actions, outbox, push workers, the task service transport) and its sync store taking
// the documents back through the live listeners.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalClientSession.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/PushCalls.h"
#include "LocalServer/testing/ServerDocuments.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

namespace v1 = taskapp::v1;
using namespace testing;

// Moves the client's clock on in half-second steps, running the event loop at each, until `done`;
// answers whether it came within `limit` of fake time.
bool advanceUntil(runtime::FakeClock& clock, const std::function<bool()>& done,
                  double limitMilliseconds = 120'000) {
    for (double waited = 0; waited <= limitMilliseconds; waited += 500) {
        if (runtime::runUntil(done, std::chrono::milliseconds(200))) {
            return true;
        }
        clock.advanceBy(500);
    }
    return done();
}

class PushFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        uid = client.signUpAnonymously();
        v1::BootstrapAccountRequest bootstrap;
        bootstrap.set_initial_locale(rpc_contract::rpcValue(rpc_contract::BootstrapLocale::en));
        runtime::runToCompletion(client.transport().bootstrapAccount(bootstrap, {}));
        account = bootstrapAccountOf(server.store(), uid);
        session.emplace(client);
        session->synchronize();
        session->startPush();
    }

    void TearDown() override { session.reset(); }

    [[nodiscard]] domain::CreateTaskInput newTask(const std::string& id,
                                                  const std::string& title) const {
        domain::CreateTaskInput input;
        input.createdByUserId = {uid};
        input.id = {id};
        input.listId = {account.listId};
        input.orderKey = {"U~" + id};
        input.status = domain::TaskStatus::open;
        input.title = title;
        input.workspaceId = {account.workspaceId};
        return input;
    }

    void create(const std::string& id, const std::string& title) {
        const auto created = runtime::runToCompletion(
            session->actions().task.create(newTask(id, title), sync::TaskCreationOrigin::manual));
        ASSERT_TRUE(created.has_value());
    }

    // Whether the device shows the task exactly as the server stores it.
    [[nodiscard]] bool showsTheServersTask(const std::string& id) {
        const auto local = session->task(account.workspaceId, id);
        std::optional<StoredDocument> stored;
        server.store().read([&](const StoreReader& reader) {
            stored = reader.document("workspaces/" + account.workspaceId + "/tasks/" + id);
        });
        return local && stored &&
               *local == storedTask(server.store(), account.workspaceId, id).entity;
    }

    // Creates the task, pushes it and waits for the server's copy to come back.
    void createSynced(const std::string& id, const std::string& title) {
        create(id, title);
        ASSERT_TRUE(advanceUntil(client.clock(), [&] {
            return session->pendingTaskMutations() == 0 && showsTheServersTask(id);
        }));
    }

    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    std::string uid;
    BootstrappedAccount account;
    std::optional<LocalClientSession> session;
};

TEST_F(PushFlowTest, ATaskCreatedWhileTheServerIsStoppedArrivesOnceItStartsAndComesBack) {
    server.stop();

    create("t-offline", "Written offline");
    ASSERT_TRUE(advanceUntil(client.clock(), [&] { return !session->pushFailures().empty(); }));
    EXPECT_EQ(session->pushFailures().front(), app_logic::PushWorkerError::pushFailed);
    EXPECT_EQ(session->pendingTaskMutations(), 1U);
    server.restart();
    // The listeners went offline with the server; the session synchronises again, as it does once
    // it is back online.
    auto pass = runtime::spawn([&]() -> QCoro::Task<void> { co_await session->synchronizing(); });

    ASSERT_TRUE(advanceUntil(client.clock(), [&] {
        return pass.isFinished() && session->pendingTaskMutations() == 0 &&
               showsTheServersTask("t-offline");
    }));
    const auto stored = storedTask(server.store(), account.workspaceId, "t-offline");
    EXPECT_EQ(stored.entity.title.value, "Written offline");
    EXPECT_EQ(stored.entity.createdByUserId.value, uid);
    EXPECT_EQ(stored.placementRevision, 1);
    EXPECT_EQ(session->permanentRejections(), 0);
}

// The client's outbox keeps only changes its own rules allow (a longer title is a damaged row
// there), so the refusal a client meets is one only the server can decide: an assignee who is no
// member of the workspace.
TEST_F(PushFlowTest, AChangeTheServerRefusesIsSettledBackToTheServersTask) {
    createSynced("t1", "Short");
    auto assigned = *session->task(account.workspaceId, "t1");
    assigned.assigneeUserIds = {domain::UserId{"stranger"}};
    const auto sequence = lastSequence(server.store());

    session->queueUnchecked(
        assigned, {sync::SetTaskAssigneesCommand{.assigneeUserIds = assigned.assigneeUserIds}},
        "op-stranger");
    EXPECT_EQ(session->task(account.workspaceId, "t1")->assigneeUserIds, assigned.assigneeUserIds);
    session->flushPush();

    ASSERT_TRUE(advanceUntil(client.clock(), [&] {
        return session->pendingTaskMutations() == 0 && session->permanentRejections() == 1;
    }));
    session->synchronize(true);

    EXPECT_TRUE(session->task(account.workspaceId, "t1")->assigneeUserIds.empty());
    EXPECT_TRUE(showsTheServersTask("t1"));
    EXPECT_EQ(lastSequence(server.store()), sequence);
    std::optional<StoredOperation> answer;
    server.store().read(
        [&](const StoreReader& reader) { answer = reader.operation(uid, "op-stranger"); });
    ASSERT_TRUE(answer.has_value());
    v1::TaskMutationResult result;
    ASSERT_TRUE(result.ParseFromString(answer->result));
    EXPECT_EQ(result.rejected().reason(), v1::MUTATION_REJECTION_REASON_TASK_ASSIGNEE_NOT_CURRENT);
}

TEST_F(PushFlowTest, AMoveBetweenTwoTasksShowsTheServersPlacementWhereTheDevicePutIt) {
    for (const char* id : {"a", "b", "c"}) {
        createSynced(id, id);
    }
    std::vector<domain::Task> shown;
    for (const char* id : {"a", "b", "c"}) {
        shown.push_back(*session->task(account.workspaceId, id));
    }
    std::ranges::sort(shown, [](const auto& left, const auto& right) {
        return domain::precedesInSiblingOrder(left, right);
    });
    const auto& [first, second, last] = std::tie(shown[0], shown[1], shown[2]);
    const auto revision =
        storedTask(server.store(), account.workspaceId, last.id.value).placementRevision;

    const auto moved = runtime::runToCompletion(session->actions().task.move(
        last, {.listId = std::nullopt, .nextTask = second, .previousTask = first}));
    ASSERT_TRUE(moved.has_value());

    ASSERT_TRUE(advanceUntil(client.clock(), [&] {
        return session->pendingTaskMutations() == 0 &&
               storedTask(server.store(), account.workspaceId, last.id.value).placementRevision ==
                   revision + 1 &&
               showsTheServersTask(last.id.value);
    }));
    const auto placed = *session->task(account.workspaceId, last.id.value);
    EXPECT_TRUE(domain::precedesInSiblingOrder(first, placed));
    EXPECT_TRUE(domain::precedesInSiblingOrder(placed, second));
    EXPECT_EQ(placed.orderKey, moved->orderKey);
}

}  // namespace
}  // namespace quorla::local_server
