/*
 * Drives a support request controller against a fake client whose answers the test releases by
 * hand, so every state between submit and answer can be looked at. A submit changes the state at
 * once, the client call begins when the event loop runs, and the answer then settles both the task
 * and the state. The tests watch three things together: the task's result, the states sent to the
 * handler, and the operation identifier sent with each draft. That identifier stays the same while
 * the draft does, across failures, successes and cancellation.
 */
#include "AppLogic/Support/SupportRequestController.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/testing/Support/FakeSupportRequestClient.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using ActionResult = SupportRequestControllerActionResult;
using ClientError = SupportRequestClientError;
using ClientResult = SupportRequestClientResult;
using ControllerState = SupportRequestControllerState;

// Submitted again and again on purpose: an equal draft is what keeps the identifier "op1".
const SupportRequestDraft kProblemDraft{
    .kind = SupportRequestKind::problem,
    .message = "It broke",
    .replyToEmail = "a@b.c",
    .source = SupportRequestSource::settings,
};

// A controller over the fake client whose identifiers are "op1", "op2", ... unless `failDraws`.
class SupportRequestControllerTest : public ::testing::Test {
protected:
    // Shared with the controller, so the test can inspect and answer the calls that the controller
    // makes.
    std::shared_ptr<testing::FakeSupportRequestClient> client =
        std::make_shared<testing::FakeSupportRequestClient>();
    // Counts identifiers handed out. A failing draw throws before the increment and leaves the
    // count alone.
    int draws = 0;
    bool failDraws = false;
    std::vector<ControllerState> reported;
    // Declared last, so it is destroyed first: its callbacks capture `this` and use `draws`,
    // `failDraws` and `reported`.
    std::unique_ptr<SupportRequestController> controller =
        std::make_unique<SupportRequestController>(
            client,
            [this] {
                if (failDraws) {
                    throw std::runtime_error("no identifier");
                }
                return "op" + std::to_string(++draws);
            },
            [this](const ControllerState& state) { reported.push_back(state); });

    // Starts a submit and lets the client's task begin.
    QCoro::Task<ActionResult> start(SupportRequestDraft draft = kProblemDraft) {
        auto task = controller->submit(std::move(draft));
        // Without this the client may not have been called yet, and `client->calls` would lack the
        // entry that the tests answer.
        runtime::runUntilIdle();
        return task;
    }

    ActionResult answerLast(ClientResult result, QCoro::Task<ActionResult> task) {
        // Reads the last call inside the body, after the arguments are evaluated. In
        // `answerLast(result, start())` that is therefore the call which `start()` has just made.
        client->calls.back().answer.resolve(result);
        return runtime::runToCompletion(std::move(task));
    }
};

TEST_F(SupportRequestControllerTest, SubmitsOnceAndReportsEachState) {
    auto task = start();

    EXPECT_EQ(controller->state(), ControllerState::submitting());
    EXPECT_TRUE(controller->state().busy());
    ASSERT_EQ(client->calls.size(), 1u);
    EXPECT_EQ(client->calls[0].submission,
              (SupportRequestSubmission{.draft = kProblemDraft, .operationId = "op1"}));

    EXPECT_EQ(answerLast(ClientResult::success(), std::move(task)),
              ActionResult::completed(ClientResult::success()));
    EXPECT_EQ(reported, (std::vector{ControllerState::submitting(), ControllerState::succeeded()}));
    EXPECT_FALSE(controller->state().busy());
    EXPECT_EQ(controller->state().feedbackKey(), std::nullopt);
}

TEST_F(SupportRequestControllerTest, ASubmitWhileSubmittingIsBusyAndDoesNothing) {
    auto first = start();
    const auto reportedBefore = reported;

    // Uses another draft, so neither a new identifier nor a second client call could be missed
    // below.
    auto second = controller->submit(SupportRequestDraft{.message = "other"});
    runtime::runUntilIdle();

    // Ready while the first call is still unanswered, which shows that the refused submit doesn't
    // wait for it.
    ASSERT_TRUE(second.isReady());
    EXPECT_EQ(runtime::runToCompletion(std::move(second)), ActionResult::busy());
    EXPECT_EQ(reported, reportedBefore);
    EXPECT_EQ(client->calls.size(), 1u);
    EXPECT_EQ(draws, 1);
    (void)answerLast(ClientResult::success(), std::move(first));
}

TEST_F(SupportRequestControllerTest, TheSameDraftKeepsItsOperationIdentifier) {
    const auto failed = answerLast(ClientResult::failure(ClientError::network), start());
    EXPECT_EQ(failed, ActionResult::completed(ClientResult::failure(ClientError::network)));
    EXPECT_EQ(controller->state(), ControllerState::failed(ClientError::network));
    EXPECT_EQ(controller->state().feedbackKey(), "failedNetwork");

    (void)answerLast(ClientResult::success(), start());
    (void)answerLast(ClientResult::success(), start());
    // One changed field is enough to make it a new draft.
    SupportRequestDraft otherAddress = kProblemDraft;
    otherAddress.replyToEmail = "x@y.z";
    (void)answerLast(ClientResult::success(), start(otherAddress));

    // The first three calls carry the same draft and share "op1", both after a failure and after a
    // success, so finishing a request doesn't retire its identifier. The changed reply address
    // draws "op2".
    ASSERT_EQ(client->calls.size(), 4u);
    EXPECT_EQ(client->calls[0].submission.operationId, "op1");
    EXPECT_EQ(client->calls[1].submission.operationId, "op1");
    EXPECT_EQ(client->calls[2].submission.operationId, "op1");
    EXPECT_EQ(client->calls[3].submission.operationId, "op2");
    EXPECT_EQ(draws, 2);
}

TEST_F(SupportRequestControllerTest, AFailedDrawFailsAtOnceAndKeepsTheStoredOperation) {
    (void)answerLast(ClientResult::success(), start());
    reported.clear();
    failDraws = true;

    // Calls `submit` directly instead of `start()`, because the result has to be there before the
    // event loop runs. The new message forces a draw, which throws.
    auto task = controller->submit(SupportRequestDraft{.message = "new"});

    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(runtime::runToCompletion(std::move(task)),
              ActionResult::completed(ClientResult::failure(ClientError::unexpected)));
    // The state goes straight to failed, with no submitting state before it, and the client is
    // never reached.
    EXPECT_EQ(reported, (std::vector{ControllerState::failed(ClientError::unexpected)}));
    EXPECT_EQ(client->calls.size(), 1u);

    // The failed draw left the attempt and the earlier operation as they were.
    (void)answerLast(ClientResult::success(), start());
    // `failDraws` is still set, so this submit succeeds only because the stored "op1" is used
    // again without a draw.
    EXPECT_EQ(client->calls.back().submission.operationId, "op1");
}

TEST_F(SupportRequestControllerTest, FailuresBecomeTheFailedStateWithTheirFeedback) {
    auto throwing = start();
    // An exception from the client doesn't escape through the task; it becomes the `unexpected`
    // failure.
    client->calls.back().answer.fail(std::make_exception_ptr(std::runtime_error("boom")));
    EXPECT_EQ(runtime::runToCompletion(std::move(throwing)),
              ActionResult::completed(ClientResult::failure(ClientError::unexpected)));
    EXPECT_EQ(controller->state().feedbackKey(), "failedUnexpected");

    (void)answerLast(ClientResult::failure(ClientError::rpcNoticeHandled), start());
    EXPECT_EQ(controller->state(), ControllerState::failed(ClientError::rpcNoticeHandled));
    // This error still counts as a failed state but has no feedback key, unlike the network and
    // unexpected errors.
    EXPECT_EQ(controller->state().feedbackKey(), std::nullopt);
    EXPECT_EQ(reported.back(), controller->state());
}

TEST_F(SupportRequestControllerTest, CancelPresentationDropsTheRunningSubmission) {
    // Cancelling must look the same from outside whether the client stops on its token or carries
    // on and answers later.
    for (const bool honoursCancellation : {true, false}) {
        SCOPED_TRACE(honoursCancellation ? "client ends on cancel" : "client runs on");
        client->honoursCancellation = honoursCancellation;
        client->calls.clear();
        auto first = start();
        reported.clear();

        // Returns to idle without telling the handler, and cancels the token that the client was
        // given.
        controller->cancelPresentation();

        EXPECT_EQ(controller->state(), ControllerState::idle());
        EXPECT_TRUE(reported.empty());
        EXPECT_TRUE(client->calls[0].token.isCancelled());

        // A new submission starts at once and reuses the identifier.
        auto second = controller->submit(kProblemDraft);
        EXPECT_EQ(controller->state(), ControllerState::submitting());
        // A late success for the dropped submission arrives while the second one is running. It
        // must end as stale and leave the second one's submitting state alone.
        client->calls[0].answer.resolve(ClientResult::success());
        EXPECT_EQ(runtime::runToCompletion(std::move(first)), ActionResult::stale());
        EXPECT_EQ(controller->state(), ControllerState::submitting());
        EXPECT_EQ(reported, (std::vector{ControllerState::submitting()}));

        runtime::runUntilIdle();
        ASSERT_EQ(client->calls.size(), 2u);
        EXPECT_EQ(client->calls[1].submission.operationId, "op1");
        EXPECT_EQ(answerLast(ClientResult::failure(ClientError::unavailable), std::move(second)),
                  ActionResult::completed(ClientResult::failure(ClientError::unavailable)));
        EXPECT_EQ(controller->state(), ControllerState::failed(ClientError::unavailable));
    }
    // Both passes send the same draft, so one identifier serves all four submissions.
    EXPECT_EQ(draws, 1);
}

TEST_F(SupportRequestControllerTest, ASubmissionOutlivingItsControllerEndsStale) {
    // Keeps the client running after the controller is gone, so its answer reaches a submission
    // with no owner.
    client->honoursCancellation = false;
    auto task = start();

    controller.reset();
    client->calls[0].answer.resolve(ClientResult::success());

    EXPECT_EQ(runtime::runToCompletion(std::move(task)), ActionResult::stale());
    // The late success adds no state: the handler isn't called once the controller is destroyed.
    EXPECT_EQ(reported, (std::vector{ControllerState::submitting()}));
}

TEST_F(SupportRequestControllerTest, TheStateHandlerCanBeReplaced) {
    std::vector<ControllerState> replaced;
    // Takes the place of the handler given to the constructor, which then gets nothing, as the
    // empty `reported` shows.
    controller->setOnStateChange(
        [&replaced](const ControllerState& state) { replaced.push_back(state); });

    (void)answerLast(ClientResult::success(), start());

    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(replaced, (std::vector{ControllerState::submitting(), ControllerState::succeeded()}));
    ASSERT_TRUE(controller->onStateChange());
}

}  // namespace
}  // namespace quorla::app_logic
