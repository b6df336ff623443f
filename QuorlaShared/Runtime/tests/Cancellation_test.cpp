/*
 * Checks how a CancellationSource runs the actions registered through its tokens, above all when
 * an action interferes with the run by withdrawing another, destroying the source or throwing.
 * Everything happens inside cancel() or onCancel(), so no event loop is needed and the recorded
 * steps can be compared at once.
 */
#include "Runtime/Cancellation.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CancellationError.h"

namespace quorla::runtime {
namespace {

using Steps = std::vector<std::string>;

TEST(CancellationTest, CancelRunsEachRegisteredActionOnceInOrder) {
    CancellationSource source;
    Steps steps;
    auto first = source.token().onCancel([&] { steps.push_back("first"); });
    auto withdrawn = source.token().onCancel([&] { steps.push_back("withdrawn"); });
    auto last = source.token().onCancel([&] { steps.push_back("last"); });
    // Withdraws the middle action; the others keep their order.
    withdrawn.reset();

    source.cancel();
    // The second cancel finds nothing left to run.
    source.cancel();

    EXPECT_EQ(steps, (Steps{"first", "last"}));
    EXPECT_TRUE(source.token().isCancelled());
    EXPECT_THROW(source.token().throwIfCancelled(), CancellationError);
}

TEST(CancellationTest, AnActionMayWithdrawALaterOne) {
    CancellationSource source;
    Steps steps;
    // Declared ahead of the first action, which captures it by reference, and filled only once
    // that action is registered.
    CancellationRegistration later;
    auto first = source.token().onCancel([&] {
        steps.push_back("first");
        // Happens while cancel() is going through the actions, so it must look at what is still
        // registered before each one; a copy of the list made at the start would still run the
        // later action.
        later.reset();
    });
    later = source.token().onCancel([&] { steps.push_back("later"); });

    source.cancel();

    EXPECT_EQ(steps, (Steps{"first"}));
}

// An action may end the owner of the source that is cancelling (a handler dropping the task that
// holds it); the remaining actions still run.
TEST(CancellationTest, AnActionMayDestroyTheSourceBeingCancelled) {
    auto source = std::make_unique<CancellationSource>();
    // Taken before the source goes: the token must still answer, and be cancelled, after its
    // source is destroyed.
    const auto token = source->token();
    Steps steps;
    auto first = token.onCancel([&] {
        steps.push_back("first");
        source.reset();
    });
    auto second = token.onCancel([&] { steps.push_back("second"); });

    source->cancel();

    EXPECT_EQ(steps, (Steps{"first", "second"}));
    EXPECT_TRUE(token.isCancelled());
}

TEST(CancellationTest, AThrowingActionDoesNotStopTheOthers) {
    CancellationSource source;
    Steps steps;
    auto first = source.token().onCancel([&] {
        steps.push_back("first");
        throw std::runtime_error("handler failed");
    });
    auto second = source.token().onCancel([&] { steps.push_back("second"); });

    // The exception reaches the caller only after the remaining actions have run, and the source
    // is cancelled all the same.
    EXPECT_THROW(source.cancel(), std::runtime_error);

    EXPECT_EQ(steps, (Steps{"first", "second"}));
    EXPECT_TRUE(source.token().isCancelled());
}

TEST(CancellationTest, RegisteringOnACancelledTokenRunsAtOnce) {
    CancellationSource source;
    source.cancel();
    bool ran = false;

    // The action runs before onCancel() returns, so it cannot rely on the registration being
    // assigned.
    auto registration = source.token().onCancel([&] { ran = true; });

    EXPECT_TRUE(ran);
}

// A default token has no source, so its action is accepted but never runs; callers can pass {}
// where they need no cancellation.
TEST(CancellationTest, ADefaultTokenIsNeverCancelled) {
    const CancellationToken token;
    bool ran = false;

    auto registration = token.onCancel([&] { ran = true; });

    EXPECT_FALSE(token.isCancelled());
    EXPECT_NO_THROW(token.throwIfCancelled());
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quorla::runtime
