/*
 * Checks how a store turns an invitation token into a shown state: loading, ready, unavailable for
 * a reason, or failed. load() asks the fake source for a document and waits until the test answers
 * or fails that read; the result is then derived from the document, the user's workspace ids and
 * the wall clock. A ready preview also starts a sleep on the monotonic clock, which ends in
 * another look at the wall clock. A later load, stop() or a cancelled token keeps an older read
 * from changing the state.
 */
#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppLogic/testing/WorkspaceSharing/FakeInvitationPreviewSource.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewDocuments.h"
#include "AppLogic/testing/WorkspaceSharing/InvitationPreviewPrinting.h"
#include "Runtime/Cancellation.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition {
namespace invitation_preview_store_test {

using app_logic::InvitationPreviewState;
using app_logic::testing::invitationPreview;
using firestore::InvitationPreviewStatus;
using Reason = app_logic::InvitationPreviewUnavailableReason;

// 32 zero bytes, and the preview document that belongs to them.
const std::string kToken(43, 'A');
// The source is expected to be asked for this ID, not for the token itself.
const std::string kDocumentID = "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925";
// Wall time when each test starts, in seconds since 1970.
constexpr std::int64_t kStartSeconds = 1800000000;

// The store is declared last because it uses the source and both clocks, and is therefore
// destroyed before them.
class InvitationPreviewStoreTest : public ::testing::Test {
protected:
    ~InvitationPreviewStoreTest() override {
        // A test that stops early can leave a load waiting. Failing the reads, cancelling the
        // sleepers and then running the loop lets those tasks end while the store and the clocks
        // still exist.
        source_->reads.failWaiting(std::make_exception_ptr(std::runtime_error("fixture ends")));
        monotonic_.cancelSleepers();
        runtime::runUntilIdle();
    }

    // Moves both clocks, the wall clock first, as time passing does.
    void advance(double milliseconds) {
        // A timer that wakes reads the wall clock. Were that clock moved second, the timer would
        // wake at its deadline, find time remaining and sleep again, and the preview would still
        // be ready after the step.
        wall_.advanceBy(milliseconds);
        monotonic_.advanceBy(milliseconds);
    }

    // Answers the oldest waiting read and lets its load end.
    void answer(QCoro::Task<void> load,
                std::optional<firestore::InvitationPreviewDocument> preview) {
        source_->reads.answer(std::move(preview));
        runtime::runToCompletion(std::move(load));
        // One more run of the loop lets a timer started by the load fall asleep, so that its
        // deadline can be read straight afterwards.
        runtime::runUntilIdle();
    }

    // Splits the time into whole seconds and nanoseconds: 60.5 becomes 60 s and 500000000 ns. The
    // cast rounds towards zero, so a negative fraction would give negative nanoseconds; the one
    // negative caller passes a whole number.
    [[nodiscard]] firestore::InvitationPreviewDocument activeUntil(double secondsFromStart) const {
        const auto seconds = static_cast<std::int64_t>(secondsFromStart);
        return invitationPreview(
            InvitationPreviewStatus::active, kStartSeconds + seconds,
            static_cast<std::int64_t>((secondsFromStart - static_cast<double>(seconds)) * 1e9),
            kDocumentID);
    }

    std::shared_ptr<app_logic::testing::FakeInvitationPreviewSource> source_ =
        std::make_shared<app_logic::testing::FakeInvitationPreviewSource>();
    runtime::FakeClock wall_{static_cast<double>(kStartSeconds) * 1000};
    // Boot time: nothing in common with the wall clock's reading.
    runtime::FakeClock monotonic_{5000};
    // The store takes wall time in seconds, while the fake clock counts milliseconds.
    InvitationPreviewStore store_{source_, [this] { return wall_.nowMilliseconds() / 1000; },
                                  monotonic_};
};

TEST_F(InvitationPreviewStoreTest, ShowsTheReadPreviewOfTheTokensDocument) {
    QSignalSpy changes(&store_, &InvitationPreviewStore::stateChanged);
    EXPECT_EQ(store_.state(), InvitationPreviewState::loading());

    auto load = store_.load(kToken, {{"w-other"}});
    // Still loading: the state did not change.
    EXPECT_EQ(changes.count(), 0);
    // load() runs up to its read before it returns, so the call is already recorded without a turn
    // of the loop.
    EXPECT_EQ(source_->reads.calls(), std::vector<std::tuple<std::string>>{{kDocumentID}});
    const auto preview = activeUntil(3600);
    answer(std::move(load), preview);

    EXPECT_EQ(store_.state(), InvitationPreviewState::ready(preview));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(InvitationPreviewStoreTest, OutcomesOfALoad) {
    struct Case {
        const char* name;
        std::string token;
        // Absent: the read fails.
        std::optional<std::optional<firestore::InvitationPreviewDocument>> answer;
        InvitationPreviewState expected;
    };
    // The two empty values differ. An empty optional document fills the outer optional, so the
    // read succeeds and finds nothing; std::nullopt leaves the outer one empty, so the read fails.
    const std::vector<Case> cases = {
        {"no document", kToken, std::optional<firestore::InvitationPreviewDocument>(),
         InvitationPreviewState::unavailable(Reason::missing)},
        {"used", kToken, invitationPreview(InvitationPreviewStatus::used, kStartSeconds + 60),
         InvitationPreviewState::unavailable(Reason::used)},
        {"already expired", kToken, activeUntil(-1),
         InvitationPreviewState::unavailable(Reason::expired)},
        {"a failed read", kToken, std::nullopt, InvitationPreviewState::failed()},
    };
    // All cases run on one store, so each load also has to replace the outcome before it. The name
    // `answer` hides the fixture's method here, hence the direct calls on the source.
    for (const auto& [name, token, answer, expected] : cases) {
        auto load = store_.load(token, {});
        if (answer) {
            source_->reads.answer(*answer);
        } else {
            source_->reads.fail(std::runtime_error("offline"));
        }
        runtime::runToCompletion(std::move(load));
        EXPECT_EQ(store_.state(), expected) << name;
    }
    // None of these outcomes has an expiry to wait for, so no timer may be left.
    EXPECT_EQ(monotonic_.sleeperCount(), 0U);
}

TEST_F(InvitationPreviewStoreTest, AMalformedTokenIsMissingWithoutARead) {
    const auto readsBefore = source_->reads.count();
    // One character short of a valid token: the load ends by itself, with no read for the test to
    // answer.
    runtime::runToCompletion(store_.load(std::string(42, 'A'), {}));

    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::missing));
    EXPECT_EQ(source_->reads.count(), readsBefore);
}

TEST_F(InvitationPreviewStoreTest, OnlyTheLatestLoadIsShown) {
    auto first = store_.load(kToken, {});
    auto second = store_.load(kToken, {});
    // Reads are answered oldest first, so this one belongs to the replaced load. Its valid preview
    // is dropped and the state waits for the second.
    answer(std::move(first), activeUntil(60));
    EXPECT_EQ(store_.state(), InvitationPreviewState::loading());

    const auto latest = invitationPreview(InvitationPreviewStatus::used, kStartSeconds + 60);
    answer(std::move(second), latest);
    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::used));
}

TEST_F(InvitationPreviewStoreTest, AReadEndingAfterAStopOrACancellationChangesNothing) {
    // The first round ends the load with stop(), the second through its cancellation token; the
    // state must stay at loading either way.
    for (const bool cancelled : {false, true}) {
        runtime::CancellationSource cancellation;
        auto load = store_.load(kToken, {}, cancellation.token());
        if (cancelled) {
            cancellation.cancel();
        } else {
            store_.stop();
        }
        answer(std::move(load), activeUntil(60));
        EXPECT_EQ(store_.state(), InvitationPreviewState::loading()) << cancelled;

        // A failure is dropped the same way.
        auto failing = store_.load(kToken, {}, cancellation.token());
        store_.stop();
        source_->reads.fail(std::runtime_error("offline"));
        runtime::runToCompletion(std::move(failing));
        EXPECT_EQ(store_.state(), InvitationPreviewState::loading()) << cancelled;
    }
    // No preview was kept, so new workspaces change nothing.
    store_.updateWorkspaceIds({{"w-invited"}});
    EXPECT_EQ(store_.state(), InvitationPreviewState::loading());
}

TEST_F(InvitationPreviewStoreTest, AReadyPreviewExpiresWhenItsTimeComesWithoutACall) {
    const auto preview = activeUntil(60.5);
    answer(store_.load(kToken, {}), preview);
    // The fraction counts: 60.5 s is 60500 ms, which puts the deadline at 65500 on a clock that
    // started at 5000.
    ASSERT_EQ(monotonic_.nextDeadline(), 5000 + 60500);

    advance(60499);
    EXPECT_EQ(store_.state(), InvitationPreviewState::ready(preview));

    QSignalSpy changes(&store_, &InvitationPreviewStore::stateChanged);
    advance(1);
    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::expired));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(monotonic_.sleeperCount(), 0U);
}

TEST_F(InvitationPreviewStoreTest, TheTimerWaitsForTheWallClockToReachTheExpiry) {
    // The monotonic clock alone passed the expiry: the wall clock still shows the invitation
    // valid, so the preview stays ready and the timer sleeps again for what the wall clock says
    // remains.
    const auto preview = activeUntil(60);
    answer(store_.load(kToken, {}), preview);
    monotonic_.advanceBy(60000);
    EXPECT_EQ(store_.state(), InvitationPreviewState::ready(preview));
    // The monotonic clock now reads 65000 while the wall clock has not moved, so the full 60000 ms
    // remain and the new deadline is 125000.
    ASSERT_EQ(monotonic_.nextDeadline(), 5000 + 60000 + 60000);

    advance(59999);
    EXPECT_EQ(store_.state(), InvitationPreviewState::ready(preview));
    advance(1);
    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::expired));
}

TEST_F(InvitationPreviewStoreTest, JoiningTheWorkspaceEndsTheTimerAndLeavingItRestartsIt) {
    const auto preview = activeUntil(60);
    answer(store_.load(kToken, {{"w-other"}}), preview);
    ASSERT_EQ(monotonic_.sleeperCount(), 1U);

    // The preview's workspace is now among the user's own. Membership is applied to the kept
    // document without a new read, and the timer is no longer needed.
    store_.updateWorkspaceIds({{"w-other"}, {"w-invited"}});
    runtime::runUntilIdle();
    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::alreadyMember));
    EXPECT_EQ(monotonic_.sleeperCount(), 0U);
    // Twice the preview's remaining time passes, yet the reason stays alreadyMember: membership
    // takes precedence over expiry.
    advance(120000);
    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::alreadyMember));

    // Derived again from the kept document: by now it has expired.
    store_.updateWorkspaceIds({{"w-other"}});
    EXPECT_EQ(store_.state(), InvitationPreviewState::unavailable(Reason::expired));
}

TEST_F(InvitationPreviewStoreTest, TheTimerOfAStoppedPreviewNeverChangesTheState) {
    const auto preview = activeUntil(60);
    answer(store_.load(kToken, {}), preview);

    store_.stop();
    // The expiry passes unseen: stop() ends the timer but leaves the last state as it was, here a
    // ready preview.
    advance(120000);

    EXPECT_EQ(store_.state(), InvitationPreviewState::ready(preview));
    EXPECT_EQ(monotonic_.sleeperCount(), 0U);
}

TEST_F(InvitationPreviewStoreTest, APreviewExpiringBetweenTheTwoReadingsIsExpired) {
    // Each reading of the wall clock finds it half a millisecond later.
    double now = static_cast<double>(kStartSeconds);
    InvitationPreviewStore store(
        source_,
        [&now] {
            now += 0.0005;
            return now;
        },
        monotonic_);
    auto load = store.load(kToken, {});
    // The first reading is 0.0005 s after the start, before the expiry at 0.0009; the second is at
    // 0.0010, past it. No time is left to sleep, so the preview must go to expired at once.
    answer(std::move(load), activeUntil(0.0009));

    EXPECT_EQ(store.state(), InvitationPreviewState::unavailable(Reason::expired));
    EXPECT_EQ(monotonic_.sleeperCount(), 0U);
}

TEST_F(InvitationPreviewStoreTest, ADestroyedStoreEndsItsTimer) {
    {
        // The inner block destroys this store while the clock its timer sleeps on lives on, so a
        // sleep that outlasted its store would still be counted.
        InvitationPreviewStore store(
            source_, [this] { return wall_.nowMilliseconds() / 1000; }, monotonic_);
        auto load = store.load(kToken, {});
        answer(std::move(load), activeUntil(60));
        ASSERT_EQ(monotonic_.sleeperCount(), 1U);
    }
    // The ended sleep leaves the clock's count once the loop has run.
    runtime::runUntilIdle();

    EXPECT_EQ(monotonic_.sleeperCount(), 0U);
}

}  // namespace invitation_preview_store_test
}  // namespace quorla::app_composition
