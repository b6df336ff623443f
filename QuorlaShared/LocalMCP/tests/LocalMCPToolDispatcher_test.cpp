/*
 * Runs the dispatcher against a scripted tool that records the calls it receives and can hold back
 * its answers, so that a call stays pending while a test stops the dispatcher or cancels the
 * caller. The tests drive the event loop themselves, since a call makes progress there. Two
 * endings are told apart: stopping cancels the token the tool sees but the caller still gets the
 * result, while a caller's own cancellation ends in CancellationError.
 */
#include "LocalMCP/LocalMCPToolDispatcher.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LocalMCP/testing/ScriptedToolCalls.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_mcp {
namespace {

class LocalMCPToolDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Held answers are released before the loop is drained, so that a test which left early at
        // a failed assertion does not leave its calls waiting.
        tools->release();
        dispatcher->stop();
        runtime::runUntilIdle();
    }

    // Must stay declared before `dispatcher`, whose initializer reads it: members are initialized
    // in declaration order.
    std::shared_ptr<ScriptedToolCalls> tools = std::make_shared<ScriptedToolCalls>();
    std::shared_ptr<LocalMCPToolDispatcher> dispatcher =
        LocalMCPToolDispatcher::create(ScriptedToolCalls::callTool(tools));
};

TEST_F(LocalMCPToolDispatcherTest, HandsTheCallToTheToolAndReturnsItsResult) {
    const auto result = runtime::runToCompletion(dispatcher->call("get_task", "{}", {}));

    EXPECT_EQ(result, tools->result);
    ASSERT_EQ(tools->calls.size(), 1U);
    EXPECT_EQ(tools->calls[0].name, "get_task");
    EXPECT_EQ(tools->calls[0].arguments, "{}");
}

TEST_F(LocalMCPToolDispatcherTest, StopCancelsEveryPendingCallWhoseCallerStillGetsTheResult) {
    tools->holdAnswers();
    auto first = dispatcher->call("list_tasks", "{}", {});
    auto second = dispatcher->call("get_task", "{}", {});
    // Both calls have to reach the tool before the stop; one still on its way might be refused
    // instead of cancelled. The assertion also guards the indexing below.
    ASSERT_TRUE(runtime::runUntil([&] { return tools->calls.size() == 2; }));

    dispatcher->stop();

    ASSERT_TRUE(tools->calls[0].token.isCancelled());
    ASSERT_TRUE(tools->calls[1].token.isCancelled());
    // No release() comes before this: the results arrive after stop() alone.
    EXPECT_EQ(runtime::runToCompletion(std::move(first)), tools->result);
    EXPECT_EQ(runtime::runToCompletion(std::move(second)), tools->result);
}

TEST_F(LocalMCPToolDispatcherTest, ACallAfterStopIsRefusedWithoutReachingTheTool) {
    dispatcher->stop();

    EXPECT_THROW(runtime::runToCompletion(dispatcher->call("list_tasks", "{}", {})),
                 runtime::CancellationError);
    EXPECT_TRUE(tools->calls.empty());
}

TEST_F(LocalMCPToolDispatcherTest, ACallerCancelledBeforeOrDuringTheCallGetsCancellationError) {
    tools->holdAnswers();
    runtime::CancellationSource early;
    early.cancel();
    EXPECT_THROW(runtime::runToCompletion(dispatcher->call("list_tasks", "{}", early.token())),
                 runtime::CancellationError);
    // Nothing was recorded for the refused call, so the wait for one call below counts the second
    // call alone.
    EXPECT_TRUE(tools->calls.empty());

    runtime::CancellationSource during;
    auto call = dispatcher->call("list_tasks", "{}", during.token());
    ASSERT_TRUE(runtime::runUntil([&] { return tools->calls.size() == 1; }));
    during.cancel();

    EXPECT_TRUE(tools->calls[0].token.isCancelled());
    EXPECT_THROW(runtime::runToCompletion(std::move(call)), runtime::CancellationError);
}

}  // namespace
}  // namespace quorla::local_mcp
