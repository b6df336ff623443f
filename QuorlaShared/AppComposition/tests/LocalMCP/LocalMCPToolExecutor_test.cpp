/*
 * Runs tools by name and JSON arguments through the executor, over an account controller whose
 * sessions come from a fake opener. The executor supplies time, identifiers and time zone, takes
 * the account from the controller, and lets one call run at a time. A test connects first if it
 * needs an open account, and sets `overAccount` before that, because the choice of store is made
 * while the session opens.
 */
#include "AppComposition/LocalMCP/LocalMCPToolExecutor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace {

using app_logic::LocalMCPToolResult;
using app_logic::testing::kRoomyLimits;

// Notes the moment a call finishes, so the order does not depend on which task the test waits for
// first. `order` is kept by reference across the wait and has to outlive the task.
QCoro::Task<LocalMCPToolResult> finishedInto(QCoro::Task<LocalMCPToolResult> call,
                                             std::vector<int>& order, int index) {
    LocalMCPToolResult result = co_await std::move(call);
    order.push_back(index);
    co_return result;
}

// The controller over the opener's sessions; with `overAccount` they carry the tool test
// account's data and actions instead of the opener's store.
class LocalMCPToolExecutorTest : public ::testing::Test {
protected:
    ~LocalMCPToolExecutorTest() override {
        // A test that fails halfway may leave reads on hold. They are allowed again before the
        // disconnect, and offloaded work is finished while the opener and the account still exist.
        opener.store->holdReads(false);
        runtime::runToCompletion(controller->disconnect());
        runtime::finishOffloadedWork();
    }

    void connect() {
        runtime::runToCompletion(controller->connect(app_logic::testing::kTestUserID, true));
        // Lets the work that follows a connect settle, so that a test counting reads starts from a
        // steady number.
        runtime::runUntilIdle();
    }

    // Executors made here share the `generated` counter, so their identifiers do not repeat within
    // a test.
    std::unique_ptr<LocalMCPToolExecutor> makeExecutor() {
        return std::make_unique<LocalMCPToolExecutor>(
            controller, [] { return domain::Instant{.seconds = 1704067200, .nanoseconds = 0}; },
            [this] { return "mcp-" + std::to_string(++generated); }, [] { return "Asia/Tokyo"; });
    }

    LocalMCPToolResult run(LocalMCPToolExecutor& executor, const std::string& name,
                           const std::string& arguments,
                           app_logic::LocalMCPToolLimits limits = kRoomyLimits) {
        return runtime::runToCompletion(executor.execute(name, arguments, limits, {}));
    }

    app_logic::testing::FakeAccountSessionOpener opener;
    app_logic::testing::LocalMCPTestAccount account;
    bool overAccount = true;
    int generated = 0;
    std::shared_ptr<app_logic::AccountDataController> controller =
        app_logic::AccountDataController::create(
            std::make_shared<app_logic::testing::FakeAppLifecycleSource>(),
            [] { return std::optional<std::string>(app_logic::testing::kTestUserID); },
            std::make_shared<app_logic::NoAccountWorkspaceSelectionPersistence>(),
            [this](domain::UserId user, app_logic::AccountDataSessionCallbacks callbacks)
                -> QCoro::Task<app_logic::OpenedAccountDataSession> {
                auto opening = opener.opener()(std::move(user), std::move(callbacks));
                app_logic::OpenedAccountDataSession session = co_await std::move(opening);
                // Swaps only the store and the actions; the rest of the session stays as the
                // opener made it.
                if (overAccount) {
                    session.store = account.store;
                    session.actions = account.actions;
                }
                co_return session;
            });
};

TEST_F(LocalMCPToolExecutorTest, WithoutAnOpenAccountNothingRuns) {
    // connect() is left out on purpose, so the controller has no open session.
    const auto executor = makeExecutor();

    const LocalMCPToolResult result = run(*executor, "list_workspaces", "{}");

    EXPECT_EQ(result, LocalMCPToolResult::error("ACCOUNT_NOT_AVAILABLE"));
    // The call ended before an identifier was asked for.
    EXPECT_EQ(generated, 0);
}

TEST_F(LocalMCPToolExecutorTest, RunsTheOpenAccountsToolWithTheExecutorsIdentifiers) {
    connect();
    const auto executor = makeExecutor();

    const LocalMCPToolResult created =
        run(*executor, "create_list", R"({"workspace_id":"w1","name":"Errands"})");

    ASSERT_FALSE(created.isError) << created.json;
    EXPECT_EQ(created.committedMutations, 1);
    EXPECT_EQ(nlohmann::json::parse(created.json)["list"]["id"], "mcp-1");
    ASSERT_EQ(account.repository->listMutations.size(), 1U);
    // The identifier in the answer is also the one in the recorded mutation.
    EXPECT_EQ(account.repository->listMutations[0].nextList.id.value, "mcp-1");
}

// The limits reach the tool, and a page token holds only for the executor that made it.
TEST_F(LocalMCPToolExecutorTest, PageTokensAreSignedWithTheExecutorsOwnKey) {
    connect();
    const auto executor = makeExecutor();
    // One list per page makes the account's lists spill over, so the first answer carries a token.
    const auto onePerPage = app_logic::LocalMCPToolLimits{
        .pageSize = 1, .responseBytes = 1 << 20, .mutationsPerCall = 100};

    const auto first = nlohmann::json::parse(
        run(*executor, "list_lists", R"({"workspace_id":"w1"})", onePerPage).json);
    ASSERT_EQ(first["lists"].size(), 1U) << first.dump();
    const std::string next = first["next_page_token"];
    const std::string continued =
        nlohmann::json{{"workspace_id", "w1"}, {"page_token", next}}.dump();

    const auto second =
        nlohmann::json::parse(run(*executor, "list_lists", continued, onePerPage).json);
    // The token goes on after the first page instead of repeating it.
    EXPECT_EQ(second["lists"][0]["id"], "l2") << second.dump();
    // Same account and same arguments; only the executor differs, so the refusal is down to the
    // token's key.
    const LocalMCPToolResult elsewhere = run(*makeExecutor(), "list_lists", continued, onePerPage);
    EXPECT_EQ(nlohmann::json::parse(elsewhere.json)["error"], "INVALID_PAGE_TOKEN");
}

TEST_F(LocalMCPToolExecutorTest, CallsRunOneAtATimeAndACancelledWaiterAnswersStopped) {
    // This test needs the opener's own store, whose reads can be held and counted.
    overAccount = false;
    opener.store->setTaskList(app_logic::testing::readyState(app_logic::testing::kTestUserID));
    connect();
    const auto executor = makeExecutor();
    // Connecting may already have read, so the later checks are relative to this count.
    const std::size_t readsBefore = opener.store->readsStarted();
    opener.store->holdReads(true);
    std::vector<int> order;
    runtime::CancellationSource secondCancellation;
    const std::string arguments = R"({"workspace_id":"w1"})";

    auto first =
        finishedInto(executor->execute("list_lists", arguments, kRoomyLimits, {}), order, 1);
    // The first call now waits inside its read and holds the slot, so the next two have to queue.
    ASSERT_TRUE(runtime::runUntil([&] { return opener.store->readsStarted() == readsBefore + 1; }));
    auto second = finishedInto(
        executor->execute("list_lists", arguments, kRoomyLimits, secondCancellation.token()), order,
        2);
    auto third =
        finishedInto(executor->execute("list_lists", arguments, kRoomyLimits, {}), order, 3);
    // Cancelled while still waiting its turn, before it has read anything.
    secondCancellation.cancel();
    runtime::runUntilIdle();

    // The first call still holds the slot: nobody else has read, nobody has answered.
    EXPECT_EQ(opener.store->readsStarted(), readsBefore + 1);
    EXPECT_TRUE(order.empty());

    // Holding ends before the release, so the third call's reads are not caught as well.
    opener.store->holdReads(false);
    // Reads are numbered from 0, so the count taken earlier is the number of the held read: after
    // 2 reads, the next is number 2.
    opener.store->release(readsBefore);
    const LocalMCPToolResult firstResult = runtime::runToCompletion(std::move(first));
    const LocalMCPToolResult secondResult = runtime::runToCompletion(std::move(second));
    const LocalMCPToolResult thirdResult = runtime::runToCompletion(std::move(third));

    // The cancelled call also answers in its turn, after the first and before the third.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(secondResult, LocalMCPToolResult::error("STOPPED"));
    EXPECT_EQ(thirdResult, firstResult);
    // The third call did its own reading and was not handed the first one's answer.
    EXPECT_GT(opener.store->readsStarted(), readsBefore + 1);
}

}  // namespace
}  // namespace quorla::app_composition
