/*
 * Checks the state machine that shows one notice at a time: idle, displaying a notice, or letting
 * one exit with at most one other waiting. Offers, dismissals and timers move it between these
 * states, and each state but idle has a single timer on the fake clock: 4000 ms for the notices
 * here on display, 200 ms for an exit. One table fires a single event from a prepared state,
 * another replays whole sequences and compares every state with its time. The remaining tests
 * cover what a slot reports about its notices and the timers of a released slot.
 */
#include "UI/Notices/NoticeSlot.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/NoticeTimeline.h"

namespace quorla::ui {
namespace {

using testing::describe;
using testing::NoticeTimeline;
using testing::NoticeTimelineEntry;

// Inherits the notice fixture so that makeSlot() and the clock are at hand as members. The tables
// still build a fixture of their own for each row, because their times count from 0.
class NoticeSlotTest : public ::testing::Test, protected testing::NoticeFixture {
protected:
    // Two different senders, needed because a dismissal can be limited to the notices of one
    // source.
    const QUuid sourceS = QUuid::createUuid();
    const QUuid sourceT = QUuid::createUuid();
    std::shared_ptr<NoticeSlot> slot = makeSlot();
};

// Where a transition starts: notice 1 comes from store S, notice 2 from store T, both posted at 0.
enum class SlotStart { idle, displaying, exitingAlone, exitingWithNext };

// One row: a starting state, one event, and everything observable afterwards. The state is
// compared as the text describe() gives.
struct SlotTransition {
    const char* name;
    SlotStart start;
    // Runs 100 ms after the start was set up.
    std::function<void(NoticeSlot&, runtime::FakeClock&, const QUuid& s, const QUuid& t)> event;
    std::string newState;
    // Counts the stateChanged signals of the event alone, not those of the setup. It can be 1 with
    // an unchanged text, when the state is written again.
    int notifications;
    // The deadline of the one timer running afterwards; none when no timer runs.
    std::optional<double> timerDeadline;
};

TEST_F(NoticeSlotTest, FollowsTheTransitionTable) {
    using Slot = NoticeSlot;
    using Clock = runtime::FakeClock;
    // Offers notice 3 from store S. The same event serves three starting states, which shows that
    // the outcome depends on the state alone.
    const auto offer = [](Slot& slot, Clock&, const QUuid& s, const QUuid&) {
        slot.schedule(scheduled(3, s));
    };
    // Setup happens at 0 and the event at 100. A notice displayed at 100 expires at 100 + 4000 =
    // 4100, and an exit begun at 100 ends at 300. An exit begun during setup still ends at 200,
    // whatever is offered or dismissed meanwhile. Expiry at 4000 gives an exit until 4200, and a
    // waiting notice displayed at 200 gets its full time, also until 4200.
    const std::vector<SlotTransition> cases = {
        {"idle, offered: displayed with its expiration", SlotStart::idle, offer, "displaying 3", 1,
         4100},
        {"displaying, offered: the current leaves at once", SlotStart::displaying, offer,
         "exiting 1, next 3", 1, 300},
        {"exiting, offered: replaces the waiting notice, the exit runs on",
         SlotStart::exitingWithNext, offer, "exiting 1, next 3", 1, 200},
        {"idle, dismissed", SlotStart::idle,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) { slot.dismiss(1, std::nullopt); },
         "idle", 0, std::nullopt},
        {"displaying, dismissed by nobody in particular", SlotStart::displaying,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) {
             // With neither id nor source given, whatever is displayed matches. Each argument that
             // is given narrows the match, and the rows below show that one mismatch is enough to
             // leave the notice alone.
             slot.dismiss(std::nullopt, std::nullopt);
         },
         "exiting 1", 1, 300},
        {"displaying, dismissed by its id", SlotStart::displaying,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) { slot.dismiss(1, std::nullopt); },
         "exiting 1", 1, 300},
        {"displaying, dismissed by its source", SlotStart::displaying,
         [](Slot& slot, Clock&, const QUuid& s, const QUuid&) { slot.dismiss(std::nullopt, s); },
         "exiting 1", 1, 300},
        {"displaying, dismissed by its id and source", SlotStart::displaying,
         [](Slot& slot, Clock&, const QUuid& s, const QUuid&) { slot.dismiss(1, s); }, "exiting 1",
         1, 300},
        {"displaying, dismissed by another id", SlotStart::displaying,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) { slot.dismiss(2, std::nullopt); },
         "displaying 1", 0, 4000},
        {"displaying, dismissed by its id from another source", SlotStart::displaying,
         [](Slot& slot, Clock&, const QUuid&, const QUuid& t) { slot.dismiss(1, t); },
         "displaying 1", 0, 4000},
        {"exiting, dismissed by nobody in particular: the waiting one is dropped",
         SlotStart::exitingWithNext,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) {
             // During an exit a dismissal can only drop the waiting notice, and only when no id is
             // given and the source, if any, is that notice's. Giving an id has no effect, even
             // the waiting notice's own. The leaving notice finishes its exit either way.
             slot.dismiss(std::nullopt, std::nullopt);
         },
         "exiting 1", 1, 200},
        {"exiting, dismissed by the waiting notice's source", SlotStart::exitingWithNext,
         [](Slot& slot, Clock&, const QUuid&, const QUuid& t) { slot.dismiss(std::nullopt, t); },
         "exiting 1", 1, 200},
        {"exiting alone, dismissed by nobody in particular: written again", SlotStart::exitingAlone,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) {
             // Nothing is waiting, so the text stays the same, yet the state is set again and one
             // signal goes out. With a source given, nothing matches and no signal comes.
             slot.dismiss(std::nullopt, std::nullopt);
         },
         "exiting 1", 1, 200},
        {"exiting, dismissed by the leaving notice's source", SlotStart::exitingWithNext,
         [](Slot& slot, Clock&, const QUuid& s, const QUuid&) { slot.dismiss(std::nullopt, s); },
         "exiting 1, next 2", 0, 200},
        {"exiting alone, dismissed by a source", SlotStart::exitingAlone,
         [](Slot& slot, Clock&, const QUuid& s, const QUuid&) { slot.dismiss(std::nullopt, s); },
         "exiting 1", 0, 200},
        {"exiting, dismissed by the leaving id", SlotStart::exitingWithNext,
         [](Slot& slot, Clock&, const QUuid&, const QUuid&) { slot.dismiss(1, std::nullopt); },
         "exiting 1, next 2", 0, 200},
        {"exiting, dismissed by the waiting id and source", SlotStart::exitingWithNext,
         [](Slot& slot, Clock&, const QUuid&, const QUuid& t) { slot.dismiss(2, t); },
         "exiting 1, next 2", 0, 200},
        {"displaying, expired", SlotStart::displaying,
         [](Slot&, Clock& clock, const QUuid&, const QUuid&) { clock.advanceBy(3900); },
         "exiting 1", 1, 4200},
        {"exiting alone, exit ended", SlotStart::exitingAlone,
         [](Slot&, Clock& clock, const QUuid&, const QUuid&) { clock.advanceBy(100); }, "idle", 1,
         std::nullopt},
        {"exiting, exit ended: the waiting one for its full duration", SlotStart::exitingWithNext,
         [](Slot&, Clock& clock, const QUuid&, const QUuid&) { clock.advanceBy(100); },
         "displaying 2", 1, 4200},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        testing::NoticeFixture fixture;
        const auto rowSlot = fixture.makeSlot();
        if (row.start != SlotStart::idle) {
            rowSlot->schedule(scheduled(1, sourceS));
        }
        // A second offer at 0 sends notice 1 into its exit at once and leaves notice 2 waiting; no
        // separate dismissal is needed to get there.
        if (row.start == SlotStart::exitingWithNext) {
            rowSlot->schedule(scheduled(2, sourceT));
        }
        if (row.start == SlotStart::exitingAlone) {
            rowSlot->dismiss(std::nullopt, std::nullopt);
        }
        // Puts 100 ms between setup and event, so a timer that runs on (200) can be told from one
        // that was started afresh (300).
        fixture.clock->advanceBy(100);
        // Created after the setup, so that the signals of the setup are not counted.
        QSignalSpy notifications(rowSlot.get(), &NoticeSlot::stateChanged);

        row.event(*rowSlot, *fixture.clock, sourceS, sourceT);
        // Lets cancelled timers leave the clock and new ones start waiting; before that, the
        // number of sleepers would not be settled.
        runtime::runUntilIdle();

        EXPECT_EQ(describe(rowSlot->state()), row.newState);
        EXPECT_EQ(notifications.count(), row.notifications);
        // More than one sleeper would mean that a replaced timer is still running and could later
        // end a notice it does not belong to.
        EXPECT_EQ(fixture.clock->sleeperCount(), row.timerDeadline ? 1U : 0U);
        EXPECT_EQ(fixture.clock->nextDeadline(), row.timerDeadline);
    }
}

// The time is counted from the start of the sequence, not from the step before.
struct SlotTimelineStep {
    double milliseconds;
    std::function<void(NoticeSlot&, const QUuid& s, const QUuid& t)> action;
};

// Steps must stand in order of time, as the clock is moved on by the difference to the next one.
struct SlotTimeline {
    const char* name;
    std::vector<SlotTimelineStep> steps;
    std::vector<NoticeTimelineEntry> states;
};

TEST_F(NoticeSlotTest, ShowsNoticesInTurnOverTime) {
    // Builds the action that offers one notice; the flag picks store T over store S as its sender.
    const auto offer = [](std::uint64_t id, bool fromT) {
        return [id, fromT](NoticeSlot& slot, const QUuid& s, const QUuid& t) {
            slot.schedule(scheduled(id, fromT ? t : s));
        };
    };
    // Times add up from the step that caused them: a notice offered at 1000 waits for the exit to
    // end at 1200, is displayed for 4000 until 5200, and the slot is idle at 5400. A notice that
    // is replaced while waiting never appears as displayed.
    const std::vector<SlotTimeline> cases = {
        {"a notice on an idle slot stays its duration, then leaves",
         {{0, offer(1, false)}},
         {{0, "displaying 1"}, {4000, "exiting 1"}, {4200, "idle"}}},
        // Notice 1's own expiration at 4000 never comes.
        {"a notice offered while another is displayed follows its exit for its full duration",
         {{0, offer(1, false)}, {1000, offer(2, true)}},
         {{0, "displaying 1"},
          {1000, "exiting 1, next 2"},
          {1200, "displaying 2"},
          {5200, "exiting 2"},
          {5400, "idle"}}},
        {"of the notices offered during one exit only the newest is displayed",
         {{0, offer(1, false)}, {1000, offer(2, false)}, {1100, offer(3, true)}},
         {{0, "displaying 1"},
          {1000, "exiting 1, next 2"},
          {1100, "exiting 1, next 3"},
          {1200, "displaying 3"},
          {5200, "exiting 3"},
          {5400, "idle"}}},
        {"during an exit only a dismiss without id and of the waiting one's source drops it",
         {{0, offer(1, false)},
          {1000, offer(2, true)},
          {1050,
           [](NoticeSlot& slot, const QUuid&, const QUuid&) { slot.dismiss(1, std::nullopt); }},
          {1060,
           [](NoticeSlot& slot, const QUuid& s, const QUuid&) { slot.dismiss(std::nullopt, s); }},
          {1100, [](NoticeSlot& slot, const QUuid&,
                    const QUuid&) { slot.dismiss(std::nullopt, std::nullopt); }}},
         {{0, "displaying 1"}, {1000, "exiting 1, next 2"}, {1100, "exiting 1"}, {1200, "idle"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        testing::NoticeFixture fixture;
        const auto rowSlot = fixture.makeSlot();
        // Attached before the first step, so the first entry is the first change at 0; the idle
        // state before it is not recorded.
        NoticeTimeline rowTimeline(*rowSlot, fixture.clock);

        for (const auto& step : row.steps) {
            fixture.clock->advanceBy(step.milliseconds - fixture.clock->nowMilliseconds());
            step.action(*rowSlot, sourceS, sourceT);
        }
        // Goes well past the last expected change, so a timer left over by mistake would add an
        // entry and fail the comparison.
        fixture.clock->advanceBy(10000);

        EXPECT_EQ(rowTimeline.entries(), row.states);
    }
}

TEST_F(NoticeSlotTest, TellsTheNewestIdItHolds) {
    // 0 stands for a slot that holds nothing.
    EXPECT_EQ(slot->latestNoticeID(), 0U);

    slot->schedule(scheduled(5, sourceS));
    EXPECT_EQ(slot->latestNoticeID(), 5U);

    slot->schedule(scheduled(7, sourceT));
    // Notice 5 is still leaving, but the waiting one counts as the newest.
    EXPECT_EQ(slot->latestNoticeID(), 7U);

    slot->dismiss(std::nullopt, std::nullopt);
    EXPECT_EQ(describe(slot->state()), "exiting 5");
    // The answer falls back to 5 once 7 is dropped: it describes what is held now, not the highest
    // id ever seen.
    EXPECT_EQ(slot->latestNoticeID(), 5U);
}

TEST_F(NoticeSlotTest, NamesTheSourcesOfTheNoticesItHolds) {
    EXPECT_TRUE(sourceIDs(slot->state()).empty());

    slot->schedule(scheduled(1, sourceS));
    EXPECT_EQ(sourceIDs(slot->state()), std::set<QUuid>{sourceS});

    slot->schedule(scheduled(2, sourceT));
    // Both the leaving and the waiting notice count, so a source stays named until its last notice
    // is out of the slot.
    EXPECT_EQ(sourceIDs(slot->state()), (std::set<QUuid>{sourceS, sourceT}));

    slot->dismiss(std::nullopt, std::nullopt);
    EXPECT_EQ(sourceIDs(slot->state()), std::set<QUuid>{sourceS});
}

TEST_F(NoticeSlotTest, ASlotReleasedCancelsItsTimers) {
    // Covers both timers a slot can have: the expiration of a displayed notice and the end of an
    // exit.
    for (const bool exiting : {false, true}) {
        SCOPED_TRACE(exiting ? "exiting" : "displaying");
        auto released = makeSlot();
        released->schedule(scheduled(1, sourceS));
        if (exiting) {
            released->schedule(scheduled(2, sourceT));
        }
        // The timer begins to wait only when the loop runs; without this, there would be nothing
        // to cancel.
        runtime::runUntilIdle();
        ASSERT_EQ(clock->sleeperCount(), 1U);

        released.reset();
        runtime::runUntilIdle();

        EXPECT_EQ(clock->sleeperCount(), 0U);
        // Moves past both deadlines after the slot is gone; a timer that survived would now act on
        // a destroyed object.
        clock->advanceBy(10000);
    }
}

}  // namespace
}  // namespace quorla::ui
