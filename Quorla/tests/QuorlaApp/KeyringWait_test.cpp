/*
 * Drives the wait on a fake clock to check when it reports a waiting keyring and how giving up
 * ends it. The fixture supplies both callbacks: one returns `since`, the time a call began to
 * wait, the other counts give-ups. A test starts the wait, sets `since`, then advances the clock
 * so that the next look sees it.
 */
#include "Quorla/QuorlaApp/KeyringWait.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app {
namespace {

struct KeyringWaitTest : ::testing::Test {
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>(1000);
    std::optional<double> since;
    int giveUps = 0;
    // Declared last because its callbacks use `since` and `giveUps` and it is built from `clock`;
    // members are initialised in declaration order.
    KeyringWait wait{[this] { return since; }, [this] { ++giveUps; }, clock};

    ~KeyringWaitTest() override {
        wait.stop();
        clock->cancelSleepers();
    }

    void advance(double milliseconds) { clock->advanceBy(milliseconds); }
};

TEST_F(KeyringWaitTest, SaysItWaitsOnlyOnceACallHasWaitedAFewSeconds) {
    int changes = 0;
    QObject::connect(&wait, &KeyringWait::waitingChanged, [&changes] { ++changes; });
    wait.start();
    // Equals the clock's starting time, so the time waited is the time advanced.
    since = 1000;

    // One look short of the limit; the look after it lands exactly on kQuietMilliseconds, which
    // already counts as waiting.
    advance(KeyringWait::kQuietMilliseconds - KeyringWait::kLookMilliseconds);
    EXPECT_FALSE(wait.waiting()) << "a keyring that answers in time says nothing";
    advance(KeyringWait::kLookMilliseconds);
    EXPECT_TRUE(wait.waiting());

    // The keyring answered (unlocked): the word goes.
    since.reset();
    advance(KeyringWait::kLookMilliseconds);
    EXPECT_FALSE(wait.waiting());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(wait.message(l10n::AppLocale::en), "Waiting for the keyring to be unlocked…");
    EXPECT_EQ(wait.giveUpLabel(l10n::AppLocale::en), "Stop waiting");
}

TEST_F(KeyringWaitTest, GivingUpEndsTheKeyringsWaitsAndTellsTheStart) {
    int givenUp = 0;
    QObject::connect(&wait, &KeyringWait::givenUp, [&givenUp] { ++givenUp; });
    wait.start();
    since = 1000;
    advance(KeyringWait::kQuietMilliseconds);
    ASSERT_TRUE(wait.waiting());

    wait.giveUp();

    EXPECT_EQ(giveUps, 1);
    EXPECT_EQ(givenUp, 1);
    EXPECT_FALSE(wait.waiting());
    // `since` is still set, so one more look would turn the word on again.
    advance(KeyringWait::kQuietMilliseconds);
    EXPECT_FALSE(wait.waiting()) << "it looks no more";
}

}  // namespace
}  // namespace quorla::app
