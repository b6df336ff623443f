/*
 * Checks the side of notices that senders use: a store gives each notice an id from a counter
 * shared by the whole process, stamps it with its own source, and puts it into its current slot.
 * Stores can share a slot by moving to it, after which a store follows that slot's state but can
 * dismiss only its own notices. A move takes the store's current or waiting notice along. Error
 * feedback is given on posting, while announcing is left to whoever calls the store's announcement
 * callback. All times are those of the fixture's fake clock.
 */
#include "UI/Notices/NoticeStore.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/NoticeTimeline.h"

namespace quorla::ui {
namespace {

using testing::describe;
using testing::NoticeTimeline;
using testing::NoticeTimelineEntry;

class NoticeStoreTest : public ::testing::Test, protected testing::NoticeFixture {
protected:
    // Posts with the normal tone, which gives no error feedback, and 4000 ms on display, the
    // duration the expected times in these tests build on.
    void showNormal(NoticeStore& store, const std::string& message = "Saved") {
        store.show(message, "Close", NoticeTone::normal, 4000, "test-notice");
    }

    // Takes a time counted from the clock's start, so it must not lie before the present one.
    void advanceTo(double milliseconds) {
        clock->advanceBy(milliseconds - clock->nowMilliseconds());
    }
};

// Ids are counted across all stores of a process, so any test that ran earlier would have used up
// 1. The child process therefore posts a single notice and reports through its exit code whether
// its id was 1.
TEST_F(NoticeStoreTest, TheFirstNoticeOfAProcessIsOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs this test alone in a new process, whose counter starts at 0.
    EXPECT_EXIT(
        {
            std::uint64_t first = 0;
            {
                const auto store = makeStore();
                showNormal(*store);
                first = store->slot()->latestNoticeID();
            }
            // Nothing of the store is left for a leak check at exit.
            runtime::runUntilIdle();
            std::exit(first == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(NoticeStoreTest, StoresPostingInTurnTakeConsecutiveIds) {
    const auto first = makeStore();
    const auto second = makeStore();

    showNormal(*first);
    // Earlier tests in this process may have posted already, so the ids are compared with this
    // first one and not with fixed numbers.
    const std::uint64_t base = first->slot()->latestNoticeID();
    showNormal(*second);
    const std::uint64_t secondID = second->slot()->latestNoticeID();
    // Each store still has its own slot, so the run of three ids can come only from a counter the
    // stores share.
    showNormal(*first);

    EXPECT_GE(base, 1U);
    EXPECT_EQ(secondID, base + 1);
    EXPECT_EQ(first->slot()->latestNoticeID(), base + 2);
}

TEST_F(NoticeStoreTest, StampsItsNoticesWithItsOwnSource) {
    const auto first = makeStore();
    const auto second = makeStore();
    showNormal(*first);

    // A null source would be no use for telling stores apart, and two stores with the same one
    // could dismiss each other's notices.
    EXPECT_FALSE(first->sourceID().isNull());
    EXPECT_NE(first->sourceID(), second->sourceID());
    EXPECT_EQ(sourceIDs(first->slot()->state()), std::set<QUuid>{first->sourceID()});
}

TEST_F(NoticeStoreTest, GivesErrorFeedbackForEveryErrorNoticeAndForNoOther) {
    int feedback = 0;
    const auto store = makeStore([&feedback] { ++feedback; });

    // Neither a success nor a normal notice may call back, whether it is displayed at once, as
    // this one, or has to wait, as the next.
    store->show("Done", "Close", NoticeTone::success, 4000, "test-notice");
    showNormal(*store);
    EXPECT_EQ(feedback, 0);

    // Waits behind the normal notice's exit, then is replaced before it is ever displayed.
    store->show("Failed", "Close", NoticeTone::error, 4000, "test-notice");
    // The feedback comes with the post itself: this notice is only waiting at this point.
    EXPECT_EQ(feedback, 1);
    store->show("Failed again", "Close", NoticeTone::error, 4000, "test-notice");
    EXPECT_EQ(feedback, 2);

    // The first exit ends at 200, and "Failed again" is then displayed and expires. None of this
    // may call back a second time for a notice that was already counted.
    clock->advanceBy(10000);
    EXPECT_EQ(feedback, 2);
}

TEST_F(NoticeStoreTest, EndsOnlyItsOwnNoticesInASharedSlot) {
    const auto owner = makeStore();
    const auto other = makeStore();
    // From here on both stores post into and dismiss from the owner's slot.
    other->moveToSlot(owner->sharedSlot());
    showNormal(*owner);
    const std::uint64_t id = owner->slot()->latestNoticeID();

    // Tried with the right id and without one: a store passes its own source along, so neither
    // call matches a notice posted by the other store.
    other->dismiss(id);
    other->dismiss(std::nullopt);
    EXPECT_EQ(describe(owner->slot()->state()), "displaying " + std::to_string(id));

    owner->dismiss(id);
    EXPECT_EQ(describe(owner->slot()->state()), "exiting " + std::to_string(id));
}

TEST_F(NoticeStoreTest, DismissingWithoutIdDropsItsNoticeWaitingBehindAnotherStoresExit) {
    const auto owner = makeStore();
    const auto other = makeStore();
    other->moveToSlot(owner->sharedSlot());
    NoticeTimeline timeline(*owner->slot(), clock);
    showNormal(*owner);
    const std::uint64_t leaving = owner->slot()->latestNoticeID();
    advanceTo(1000);
    // Sends the owner's notice into its exit and waits behind it, so the slot now holds one notice
    // of each store.
    showNormal(*other);

    advanceTo(1100);
    // The waiting notice has this store's source and is dropped. The owner's exit, begun at 1000,
    // is not disturbed and ends at 1200.
    other->dismiss(std::nullopt);
    clock->advanceBy(5000);

    // Ids depend on what this process posted before, so the expected texts are built from the
    // first id: offset 0 is the owner's notice, offset 1 the other store's.
    const auto id = [&](std::uint64_t offset) { return std::to_string(leaving + offset); };
    EXPECT_EQ(timeline.entries(),
              (std::vector<NoticeTimelineEntry>{{0, "displaying " + id(0)},
                                                {1000, "exiting " + id(0) + ", next " + id(1)},
                                                {1100, "exiting " + id(0)},
                                                {1200, "idle"}}));
}

TEST_F(NoticeStoreTest, TheActiveNoticeIsTheDisplayedOneAndNoneDuringAnExit) {
    const auto store = makeStore();
    QSignalSpy changes(store.get(), &NoticeStore::activeNoticeChanged);
    EXPECT_EQ(store->activeNotice(), std::nullopt);

    store->show("Saved", "Close", NoticeTone::success, 4000, "app-shell-task-list-notice");
    ASSERT_TRUE(store->activeNotice());
    // Copied, as the values are needed again after this notice has left.
    const AppNotice first = *store->activeNotice();
    EXPECT_EQ(first.message, "Saved");
    EXPECT_EQ(first.dismissLabel, "Close");
    EXPECT_EQ(first.tone, NoticeTone::success);
    EXPECT_EQ(first.accessibilityIdentifier, "app-shell-task-list-notice");
    EXPECT_EQ(changes.count(), 1);

    showNormal(*store, "Moved");
    // As soon as the first notice begins its exit there is no active one, although the next is
    // already waiting.
    EXPECT_EQ(store->activeNotice(), std::nullopt);
    EXPECT_EQ(changes.count(), 2);
    // Stops 1 ms short of the exit's 200 ms, so the following step shows the exact moment at which
    // the waiting notice becomes active.
    clock->advanceBy(199);
    EXPECT_EQ(store->activeNotice(), std::nullopt);

    clock->advanceBy(1);
    ASSERT_TRUE(store->activeNotice());
    EXPECT_EQ(store->activeNotice()->id, first.id + 1);
    EXPECT_EQ(store->activeNotice()->message, "Moved");
    // Three changes in all: first notice on, first notice off, second notice on. The wait during
    // the exit adds none.
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(NoticeStoreTest, MovingCarriesTheDisplayedNoticeOverForItsFullDuration) {
    const auto store = makeStore();
    const auto window = makeStore();
    const auto windowSlot = window->sharedSlot();
    // Keeps the store's first slot alive after the move, so that the exit there can be followed to
    // its end.
    const auto ownSlot = store->sharedSlot();
    NoticeTimeline ownTimeline(*ownSlot, clock);
    NoticeTimeline windowTimeline(*windowSlot, clock);
    showNormal(*store);
    const std::string id = std::to_string(ownSlot->latestNoticeID());
    QSignalSpy slotChanges(store.get(), &NoticeStore::slotChanged);
    QSignalSpy activeChanges(store.get(), &NoticeStore::activeNoticeChanged);

    advanceTo(1000);
    // After 1000 ms on display, 3000 would be left, but the notice starts anew in the window's
    // slot: it expires at 1000 + 4000 = 5000 and is gone at 5200. In the old slot it exits from
    // 1000 to 1200, under the same id.
    store->moveToSlot(windowSlot);
    clock->advanceBy(6000);

    EXPECT_EQ(store->slot(), windowSlot.get());
    EXPECT_EQ(slotChanges.count(), 1);
    // A move may signal more than one change of the active notice, so only a lower bound is
    // checked.
    EXPECT_GE(activeChanges.count(), 1);
    EXPECT_EQ(ownTimeline.entries(),
              (std::vector<NoticeTimelineEntry>{
                  {0, "displaying " + id}, {1000, "exiting " + id}, {1200, "idle"}}));
    EXPECT_EQ(windowTimeline.entries(),
              (std::vector<NoticeTimelineEntry>{
                  {1000, "displaying " + id}, {5000, "exiting " + id}, {5200, "idle"}}));
}

TEST_F(NoticeStoreTest, MovingLosesTheNoticeWhenTheNewSlotHoldsANewerOne) {
    const auto store = makeStore();
    const auto window = makeStore();
    showNormal(*store);
    const std::string carried = std::to_string(store->slot()->latestNoticeID());
    // Posted second, so it has the higher id; that is what decides which of the two notices stays.
    showNormal(*window);
    const std::string newer = std::to_string(window->slot()->latestNoticeID());
    const auto ownSlot = store->sharedSlot();

    store->moveToSlot(window->sharedSlot());

    // The older notice exits where it was and does not even wait in the new slot, so it is lost,
    // and the newer one stays on display undisturbed.
    EXPECT_EQ(describe(ownSlot->state()), "exiting " + carried);
    EXPECT_EQ(describe(window->slot()->state()), "displaying " + newer);
}

TEST_F(NoticeStoreTest, MovingDuringAnExitCarriesTheWaitingNoticeOnly) {
    const auto store = makeStore();
    const auto window = makeStore();
    showNormal(*store);
    const std::uint64_t leaving = store->slot()->latestNoticeID();
    // Starts the exit of the first notice and waits behind it, which leaves the store with one
    // notice of each kind when it moves.
    showNormal(*store);
    const auto ownSlot = store->sharedSlot();

    store->moveToSlot(window->sharedSlot());

    // The leaving notice finishes its exit in the old slot. The waiting one is taken out of it and
    // displayed at once, since the window's slot was idle.
    EXPECT_EQ(describe(ownSlot->state()), "exiting " + std::to_string(leaving));
    EXPECT_EQ(describe(window->slot()->state()), "displaying " + std::to_string(leaving + 1));
}

TEST_F(NoticeStoreTest, MovingToTheCurrentSlotChangesNothing) {
    const auto store = makeStore();
    showNormal(*store);
    const std::string before = describe(store->slot()->state());
    QSignalSpy slotChanges(store.get(), &NoticeStore::slotChanged);
    QSignalSpy activeChanges(store.get(), &NoticeStore::activeNoticeChanged);

    // Treated as an ordinary move, this would send the displayed notice into its exit and signal
    // changes, so the store has to notice that the slot is the same.
    store->moveToSlot(store->sharedSlot());

    EXPECT_EQ(describe(store->slot()->state()), before);
    EXPECT_EQ(slotChanges.count(), 0);
    EXPECT_EQ(activeChanges.count(), 0);
}

TEST_F(NoticeStoreTest, FollowsTheStateOfTheSlotItMovedTo) {
    const auto store = makeStore();
    const auto window = makeStore();
    const auto ownSlot = store->sharedSlot();
    store->moveToSlot(window->sharedSlot());
    QSignalSpy activeChanges(store.get(), &NoticeStore::activeNoticeChanged);

    // Goes straight into the slot the store has left, and even under the store's own source; the
    // store must no longer listen there.
    ownSlot->schedule(scheduled(1, store->sourceID()));
    EXPECT_EQ(activeChanges.count(), 0);
    showNormal(*window, "Shared");

    EXPECT_EQ(activeChanges.count(), 1);
    ASSERT_TRUE(store->activeNotice());
    // The active notice is the one the slot displays, whichever store posted it, so this store
    // reports the text of the window's notice.
    EXPECT_EQ(store->activeNotice()->message, "Shared");
}

// One row: an error, which is either a message from the server or a failure of the call itself,
// and the text the notice should show for it.
struct RPCErrorCase {
    const char* name;
    app_logic::RPCErrorNotice notice;
    std::string message;
};

TEST_F(NoticeStoreTest, TurnsAnRPCErrorIntoAnErrorNotice) {
    // A locale is passed explicitly, and the expected texts are taken from the catalogs for the
    // same one.
    const auto locale = l10n::AppLocale::ja;
    // A server message is shown exactly as it came, without trimming or reading its markup; only
    // an empty one gives way to the general text. Among the failures, being offline has a text of
    // its own, and the others listed share the general one.
    const std::vector<RPCErrorCase> cases = {
        {"an empty server message", app_logic::RPCServerMessageNotice{""},
         l10n::WorkspaceSharing::failed(locale)},
        {"a server message of spaces", app_logic::RPCServerMessageNotice{"   "}, "   "},
        {"a server message, markup kept as text",
         app_logic::RPCServerMessageNotice{"<b>Limit</b> &amp; more"}, "<b>Limit</b> &amp; more"},
        {"offline", app_logic::RPCFailure(app_logic::RPCFailure::Offline{}),
         l10n::WorkspaceSharing::networkFailed(locale)},
        {"authentication rejected",
         app_logic::RPCFailure(app_logic::RPCFailure::AuthenticationRejected{}),
         l10n::WorkspaceSharing::failed(locale)},
        {"invalid request", app_logic::RPCFailure(app_logic::RPCFailure::InvalidRequest{}),
         l10n::WorkspaceSharing::failed(locale)},
        {"client update required",
         app_logic::RPCFailure(app_logic::RPCFailure::ClientUpdateRequired{"2.0", "https://a.b"}),
         l10n::WorkspaceSharing::failed(locale)},
        {"service unavailable", app_logic::RPCFailure(app_logic::RPCFailure::ServiceUnavailable{}),
         l10n::WorkspaceSharing::failed(locale)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        testing::NoticeFixture fixture;
        int feedback = 0;
        const auto store = fixture.makeStore([&feedback] { ++feedback; });

        store->showRPCError(row.notice, locale);

        ASSERT_TRUE(store->activeNotice());
        // Copied before the clock moves, because the store has no active notice once this one
        // expires.
        const AppNotice notice = *store->activeNotice();
        EXPECT_EQ(notice.message, row.message);
        EXPECT_EQ(notice.dismissLabel, l10n::AppShell::Support::dismissLabel(locale));
        EXPECT_EQ(notice.tone, NoticeTone::error);
        EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-task-list-notice");
        EXPECT_EQ(feedback, 1);
        // Checks the duration from both sides: still active after 3999 ms, and at 4000 in its exit
        // and so no longer active.
        fixture.clock->advanceBy(3999);
        EXPECT_TRUE(store->activeNotice());
        fixture.clock->advanceBy(1);
        EXPECT_EQ(store->activeNotice(), std::nullopt);
    }
}

TEST_F(NoticeStoreTest, AnnouncesThroughItsAnnouncerOnlyWhenAsked) {
    const auto store = makeStore();
    showNormal(*store, "Saved");
    // Showing a notice stays silent, since an announcement belongs to the moment when a notice is
    // really presented to the user.
    EXPECT_TRUE(announcer->messages.empty());

    store->onAnnouncement()("Saved");
    EXPECT_EQ(announcer->messages, std::vector<std::string>{"Saved"});

    std::vector<std::string> replaced;
    // Replaces the callback instead of adding to it: the next message reaches the new one, and the
    // announcer's count stays at 1.
    store->setOnAnnouncement(
        [&replaced](const std::string& message) { replaced.push_back(message); });
    store->onAnnouncement()("Moved");
    EXPECT_EQ(replaced, std::vector<std::string>{"Moved"});
    EXPECT_EQ(announcer->messages.size(), 1U);
}

TEST_F(NoticeStoreTest, AStoreReleasedWhileDisplayingCancelsItsSlotsTimers) {
    // Not const, so that the store can be released during the test. No other store shares its
    // slot, and the test keeps no reference to it.
    auto store = makeStore();
    showNormal(*store);
    // The expiration timer starts waiting when the loop runs, so the one sleeper can be counted
    // only afterwards.
    runtime::runUntilIdle();
    ASSERT_EQ(clock->sleeperCount(), 1U);

    store.reset();
    runtime::runUntilIdle();

    EXPECT_EQ(clock->sleeperCount(), 0U);
    // Passes the deadline at 4000 with the store and its slot gone, when nothing may wake up any
    // more.
    clock->advanceBy(10000);
}

}  // namespace
}  // namespace quorla::ui
