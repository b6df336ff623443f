/*
 * Takes a pending workspace invitation through its life: restored from the preferences or received
 * as a link, carried along by the session's readiness, and ended by expiry, cancelling or an
 * accepted join. A test usually writes a stored value if it needs one, then calls start(), which
 * creates the store and records what reaches its two handlers. The store judges an invitation's
 * age by the wall clock but sleeps on a separate timer clock, so tests move the two together or
 * apart. Arming the timer takes effect on a turn of the event loop, which is why runUntilIdle()
 * stands before several sleeper checks.
 */
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

#include "AppComposition/testing/WorkspaceSharingStoreHarness.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace invitation_link_store_test {

using app_logic::InvitationLinkAction;
using app_logic::InvitationLinkResolution;
using app_logic::InvitationLinkSession;
using app_logic::InvitationLinkState;
using app_logic::PendingWorkspaceInvitation;

// 43 characters is the accepted length; a token of 42 is reported as an invalid link in the tests
// below.
const std::string kToken(43, 'A');
// Read as base64, 43 characters carry 258 bits, two more than 32 bytes need. Ending in A keeps the
// two spare bits zero, where a final B would set one.
const std::string kOtherToken = std::string(42, 'B') + "A";
// 2026-01-01T00:00:00Z, in milliseconds since 1970 and in seconds since 2001.
constexpr double kStartMilliseconds = 1767225600000;
// The same instant as above on the 2001 epoch: 1767225600 - 978307200 = 788918400. Clocks take the
// millisecond value; `receivedAt` takes this one.
constexpr double kStartSeconds = 788918400;
// Three days: 259200 s times 1000. Tests that work in `receivedAt` seconds subtract 259200
// instead.
constexpr double kRetentionMilliseconds = 259200000;

// Comparing with this checks both halves at once: nothing is pending and the continuation is back
// to waiting.
const InvitationLinkState kNoInvitation{
    .pending = std::nullopt, .continuation = {app_logic::InvitationLinkContinuation::Waiting{}}};

// Stored values are compared byte for byte, so the key order matters; ordered_json keeps `token`
// before `receivedAt` as written here.
QByteArray storedForm(const std::string& token, double receivedAt) {
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"token", token}, {"receivedAt", receivedAt}}.dump());
}

// The application's preferences file in a temporary folder, a wall clock and a timer clock that
// move apart only when a test says so, and the handlers' calls.
class InvitationLinkStoreFixture {
public:
    InvitationLinkStoreFixture() = default;
    // The handlers set in start() capture `this`, so the fixture must stay at one address.
    // Deleting the copies also keeps the compiler from adding moves.
    InvitationLinkStoreFixture(const InvitationLinkStoreFixture&) = delete;
    InvitationLinkStoreFixture& operator=(const InvitationLinkStoreFixture&) = delete;

    // The store goes first, while its clocks and preferences still exist; sleepers left on the
    // timer are cancelled only after that, when no store is there to react to them.
    ~InvitationLinkStoreFixture() {
        store.reset();
        timer->cancelSleepers();
    }

    // The stored value has been read by the time this returns, so storeValue() must come before it
    // when a test is about restoring.
    InvitationLinkStore& start() {
        store = std::make_unique<InvitationLinkStore>(preferences, wall, timer);
        store->setOnAction(
            [this](const InvitationLinkAction& action) { actions.push_back(action); });
        store->setOnInvalid([this] { ++invalidLinks; });
        return *store;
    }

    // Takes a QVariant rather than bytes so that a test can also store a value of the wrong type.
    void storeValue(const QVariant& value) const {
        preferences->set(value, InvitationLinkStore::persistenceKey);
    }
    [[nodiscard]] std::optional<QByteArray> storedValue() const {
        return preferences->data(InvitationLinkStore::persistenceKey);
    }
    // Moves both clocks on by `milliseconds`.
    void advanceBy(double milliseconds) const {
        // The wall clock moves first because a timer that wakes asks it how much time is left. In
        // the other order the timer would wake at its deadline, find the invitation still young
        // and go back to sleep.
        wall->setNowMilliseconds(wall->nowMilliseconds() + milliseconds);
        timer->advanceBy(milliseconds);
    }

    // Declared before the preferences, which take their path from it, and so destroyed after them;
    // QTemporaryDir deletes the folder when it goes.
    QTemporaryDir folder;
    std::shared_ptr<shared_preferences::PreferencesFile> preferences =
        std::make_shared<shared_preferences::PreferencesFile>(
            folder.filePath("Quorla.ini").toStdString());
    std::shared_ptr<runtime::FakeClock> wall =
        std::make_shared<runtime::FakeClock>(kStartMilliseconds);
    // Counts from boot, as the monotonic clock does.
    std::shared_ptr<runtime::FakeClock> timer = std::make_shared<runtime::FakeClock>(5000);
    std::vector<InvitationLinkAction> actions;
    int invalidLinks = 0;
    std::unique_ptr<InvitationLinkStore> store;
};

// Whatever cannot be restored is removed from the preferences as well as ignored, so the next
// start does not meet it again.
TEST(InvitationLinkStoreConstruction, AnOldOrUnreadableStoredValueIsRemoved) {
    struct Case {
        const char* name;
        QVariant value;
    };
    // The first case is exactly three days old, so the limit itself already counts as expired. The
    // last one holds a well-formed, fresh invitation whose only fault is being stored as text
    // instead of bytes.
    const std::vector<Case> cases{
        {"received three days before the start", storedForm(kToken, kStartSeconds - 259200)},
        {"a JSON string", QByteArray(R"("text")")},
        {"an object without receivedAt", QByteArray(R"({"token":"abc"})")},
        {"receivedAt as a date text",
         QByteArray(R"({"token":"abc","receivedAt":"2026-01-01T00:00:00Z"})")},
        {"bytes that are no JSON", QByteArray("\xff\xfe", 2)},
        {"text instead of bytes",
         QString::fromStdString(storedForm(kToken, kStartSeconds).toStdString())},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        InvitationLinkStoreFixture fixture;
        fixture.storeValue(testCase.value);

        auto& store = fixture.start();
        EXPECT_EQ(store.state(), kNoInvitation);
        // The key is read as text and as bytes, so that a leftover of either type would show.
        EXPECT_FALSE(fixture.preferences->string(InvitationLinkStore::persistenceKey));
        EXPECT_EQ(fixture.storedValue(), std::nullopt);
        runtime::runUntilIdle();
        EXPECT_EQ(fixture.timer->sleeperCount(), 0U);
        // A ready linked session would open the join if anything were pending. The empty list also
        // shows that no Expired action is given for the value that was too old.
        fixture.store->continuePending(InvitationLinkSession::linkedReady);
        EXPECT_TRUE(fixture.actions.empty());
        EXPECT_EQ(fixture.invalidLinks, 0);
    }
}

// Time spent while the application was not running counts: the sleep covers only what is left of
// the three days, and `receivedAt` keeps its original value, fraction included.
TEST(InvitationLinkStoreConstruction, AYoungInvitationIsRestoredWithTheRestOfItsTime) {
    InvitationLinkStoreFixture fixture;
    fixture.storeValue(storedForm(kToken, kStartSeconds - 100000.5));

    auto& store = fixture.start();
    EXPECT_EQ(store.state().pending, (PendingWorkspaceInvitation{
                                         .token = kToken, .receivedAt = kStartSeconds - 100000.5}));
    EXPECT_EQ(fixture.storedValue(), storedForm(kToken, kStartSeconds - 100000.5));
    // The timer starts sleeping on the loop's next turn.
    runtime::runUntilIdle();
    // The invitation is 100000.5 s old, so 259200000 - 100000500 = 159199500 ms remain, and the
    // deadline on the timer clock is 159204500.
    EXPECT_EQ(fixture.timer->nextDeadline(), 5000 + kRetentionMilliseconds - 100000500);
    // Nothing opens before a ready session.
    EXPECT_TRUE(fixture.actions.empty());
    store.continuePending(InvitationLinkSession::linkedReady);
    EXPECT_EQ(fixture.actions,
              (std::vector<InvitationLinkAction>{{InvitationLinkAction::OpenJoin{kToken}}}));
}

TEST(InvitationLinkStoreExpiry, TheTimerDropsTheInvitationAfterThreeDays) {
    InvitationLinkStoreFixture fixture;
    auto& store = fixture.start();
    store.receive({InvitationLinkResolution::Token{kToken}});
    EXPECT_EQ(fixture.storedValue(), storedForm(kToken, kStartSeconds));
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.timer->nextDeadline(), 5000 + kRetentionMilliseconds);
    // Attached after receive(), so the count below covers the expiry alone.
    QSignalSpy changes(&store, &InvitationLinkStore::stateChanged);

    // One millisecond short of the limit the invitation still stands; the next millisecond ends
    // it, with one change and one Expired action.
    fixture.advanceBy(kRetentionMilliseconds - 1);
    EXPECT_TRUE(store.state().pending.has_value());
    fixture.advanceBy(1);
    EXPECT_EQ(store.state(), kNoInvitation);
    EXPECT_EQ(fixture.storedValue(), std::nullopt);
    EXPECT_EQ(fixture.actions,
              (std::vector<InvitationLinkAction>{{InvitationLinkAction::Expired{kToken}}}));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(fixture.timer->sleeperCount(), 0U);
}

// The wall clock has the last word on expiry. A timer that wakes too early by that clock must
// neither drop the invitation nor stop watching it.
TEST(InvitationLinkStoreExpiry, ATimerWakingBeforeTheWallDeadlineArmsAgainForTheRest) {
    InvitationLinkStoreFixture fixture;
    auto& store = fixture.start();
    store.receive({InvitationLinkResolution::Token{kToken}});

    // The wall clock falls 100 s behind the timer's clock.
    fixture.wall->setNowMilliseconds(kStartMilliseconds + kRetentionMilliseconds - 100000);
    // The timer has slept its full 259200000 ms, but the wall clock shows 100000 ms less than
    // that, so the store sleeps once more for those 100000 ms.
    fixture.timer->advanceBy(kRetentionMilliseconds);
    EXPECT_TRUE(store.state().pending.has_value());
    EXPECT_TRUE(fixture.actions.empty());
    EXPECT_EQ(fixture.timer->nextDeadline(), fixture.timer->nowMilliseconds() + 100000);

    fixture.advanceBy(100000);
    EXPECT_EQ(store.state(), kNoInvitation);
    EXPECT_EQ(fixture.actions,
              (std::vector<InvitationLinkAction>{{InvitationLinkAction::Expired{kToken}}}));
}

TEST(InvitationLinkStoreReceive, TheSameTokenKeepsItsValueAndDeadlineAndAnotherReplacesThem) {
    InvitationLinkStoreFixture fixture;
    auto& store = fixture.start();
    store.receive({InvitationLinkResolution::Token{kToken}});
    // An equal value in another spelling shows whether the store writes again.
    const QByteArray respelled =
        R"({ "receivedAt": 788918400, "token": ")" + QByteArray::fromStdString(kToken) + R"(" })";
    // The key order and spacing differ from what the store writes, so a second write of the same
    // token would change these bytes.
    fixture.storeValue(respelled);
    // Only the timer clock moves, so a timer armed again for the same remaining time would show a
    // later deadline.
    fixture.timer->advanceBy(1000);
    const auto deadline = fixture.timer->nextDeadline();
    QSignalSpy changes(&store, &InvitationLinkStore::stateChanged);

    store.receive({InvitationLinkResolution::Token{kToken}});
    EXPECT_EQ(fixture.storedValue(), respelled);
    EXPECT_EQ(fixture.timer->nextDeadline(), deadline);
    EXPECT_EQ(fixture.timer->sleeperCount(), 1U);
    EXPECT_EQ(changes.count(), 0);

    // A different token starts afresh: `receivedAt` becomes the start plus 10 s, the timer gets a
    // full three days, and the single sleeper shows that the earlier sleep was ended.
    fixture.wall->setNowMilliseconds(kStartMilliseconds + 10000);
    store.receive({InvitationLinkResolution::Token{kOtherToken}});
    EXPECT_EQ(fixture.storedValue(), storedForm(kOtherToken, kStartSeconds + 10));
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.timer->nextDeadline(),
              fixture.timer->nowMilliseconds() + kRetentionMilliseconds);
    EXPECT_EQ(fixture.timer->sleeperCount(), 1U);
    EXPECT_EQ(changes.count(), 1);
}

TEST(InvitationLinkStoreReceive, InvalidLinksAreToldOnceToTheFirstHandler) {
    InvitationLinkStoreFixture fixture;
    // Built without start(), which would set a handler at once; here links have to arrive while
    // there is none. Declared after the fixture, it is destroyed before the fixture's clocks.
    InvitationLinkStore store(fixture.preferences, fixture.wall, fixture.timer);
    int told = 0;
    store.receive({InvitationLinkResolution::Invalid{}});
    store.receive({InvitationLinkResolution::Token{std::string(42, 'A')}});
    store.receive({InvitationLinkResolution::Unhandled{}});
    // An empty handler does not use up the waiting notice. The next real one is told once for both
    // bad links, while the Unhandled link adds nothing, and a later handler hears nothing of them.
    store.setOnInvalid({});
    store.setOnInvalid([&told] { ++told; });
    EXPECT_EQ(told, 1);
    store.setOnInvalid([&told] { ++told; });
    EXPECT_EQ(told, 1);

    store.receive({InvitationLinkResolution::Invalid{}});
    EXPECT_EQ(told, 2);
    EXPECT_EQ(store.state(), kNoInvitation);
    EXPECT_EQ(fixture.storedValue(), std::nullopt);
}

TEST(InvitationLinkStoreSession, AnAnonymousAccountIsSentToLinkingOnceThenToTheJoin) {
    InvitationLinkStoreFixture fixture;
    auto& store = fixture.start();
    store.receive({InvitationLinkResolution::Token{kToken}});
    QSignalSpy changes(&store, &InvitationLinkStore::stateChanged);

    // Session readiness may be reported repeatedly; the repeat gives no second OpenAccountLink and
    // no second change.
    store.continuePending(InvitationLinkSession::anonymousReady);
    store.continuePending(InvitationLinkSession::anonymousReady);
    EXPECT_EQ(changes.count(), 1);
    store.continuePending(InvitationLinkSession::linkedReady);
    EXPECT_EQ(fixture.actions,
              (std::vector<InvitationLinkAction>{{InvitationLinkAction::OpenAccountLink{}},
                                                 {InvitationLinkAction::OpenJoin{kToken}}}));
    runtime::runUntilIdle();
    // Opening the join does not end the invitation, so its expiry timer keeps running until it is
    // cancelled, accepted or expired.
    EXPECT_EQ(fixture.timer->sleeperCount(), 1U);

    store.cancel();
    EXPECT_EQ(store.state(), kNoInvitation);
    EXPECT_EQ(fixture.storedValue(), std::nullopt);
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.timer->sleeperCount(), 0U);
    // Cancelling with nothing pending does nothing. The three changes are the step to linking, the
    // step to the join and the first cancel, which gives no action of its own.
    store.cancel();
    EXPECT_EQ(fixture.actions.size(), 2U);
    EXPECT_EQ(changes.count(), 3);
}

TEST(InvitationLinkStoreAccept, AJoinEndsTheInvitationThatWasAccepted) {
    InvitationLinkStoreFixture fixture;
    auto& store = fixture.start();
    testing::WorkspaceSharingStoreHarness sharing(
        {.profile = domain::MembershipProfile{
             .avatar = {domain::MembershipAvatar::Emoji{"\U0001F436"}}, .displayName = "Ann"}});
    // With nothing pending, accepting ends without a workspace and without a remote call.
    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(*sharing.store)), std::nullopt);
    EXPECT_EQ(sharing.remote->accept.count(), 0U);

    store.receive({InvitationLinkResolution::Token{kToken}});
    store.continuePending(InvitationLinkSession::linkedReady);
    // The outcome is set before the call that will use it, so runToCompletion() can finish without
    // a waiting request.
    sharing.remote->accept.fail(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(*sharing.store)), std::nullopt);
    // After a failed join the invitation stays in its joining step with the timer still running,
    // so the same token can be accepted again below.
    EXPECT_EQ(store.state().continuation,
              (app_logic::InvitationLinkContinuation{
                  app_logic::InvitationLinkContinuation::Joining{kToken}}));

    const domain::WorkspaceId joined{"workspace-joined"};
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.timer->sleeperCount(), 1U);
    sharing.remote->accept.answer(joined);
    EXPECT_EQ(runtime::runToCompletion(store.acceptInvitation(*sharing.store)), joined);
    EXPECT_EQ(std::get<0>(sharing.remote->accept.calls().back()), kToken);
    EXPECT_EQ(store.state(), kNoInvitation);
    EXPECT_EQ(fixture.storedValue(), std::nullopt);
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.timer->sleeperCount(), 0U);
}

TEST(InvitationLinkStoreAccept, ALinkReceivedDuringTheJoinStaysPending) {
    InvitationLinkStoreFixture fixture;
    auto& store = fixture.start();
    testing::WorkspaceSharingStoreHarness sharing(
        {.profile = domain::MembershipProfile{
             .avatar = {domain::MembershipAvatar::Emoji{"\U0001F436"}}, .displayName = "Ann"}});
    store.receive({InvitationLinkResolution::Token{kToken}});
    auto accept = store.acceptInvitation(*sharing.store);
    // The request for the first token must be under way before the second link arrives; otherwise
    // the test would not show a link overtaking a join.
    ASSERT_TRUE(runtime::runUntil([&] { return sharing.remote->accept.count() == 1; }));

    store.receive({InvitationLinkResolution::Token{kOtherToken}});
    sharing.remote->accept.answer(domain::WorkspaceId{"workspace-joined"});
    // The join still returns its own workspace, but its end clears only the invitation it was
    // started for, so the newer token stays pending and stored.
    EXPECT_EQ(runtime::runToCompletion(std::move(accept)), domain::WorkspaceId{"workspace-joined"});
    EXPECT_EQ(store.state().pending,
              (PendingWorkspaceInvitation{.token = kOtherToken, .receivedAt = kStartSeconds}));
    EXPECT_EQ(fixture.storedValue(), storedForm(kOtherToken, kStartSeconds));
}

}  // namespace invitation_link_store_test
}  // namespace quorla::app_composition
