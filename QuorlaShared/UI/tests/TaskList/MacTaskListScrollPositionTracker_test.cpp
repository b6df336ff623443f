/*
 * Checks how reported row and viewport frames become the first visible task of a page. Reports
 * store frames at once, but the visible task changes in an update queued on the event loop, so the
 * tests report, deliver the posted events and then read the result. The update needs a page that
 * has appeared, has finished restoring and has a viewport with an area. A generation number ties a
 * queued update to the appearance it was made for.
 */
#include "UI/TaskList/MacTaskListScrollPositionTracker.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace scroll_position_tracker_test {

// Frames are written as top and bottom edges, which makes overlaps easy to read; report() turns
// them into a QRectF with a height.
struct Frame {
    const char* taskID;
    double top;
    double bottom;
};

// Counts the queued calls delivered to the object it watches.
class QueuedCallCounter : public QObject {
public:
    explicit QueuedCallCounter(QObject* watched) { watched->installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // Qt delivers a queued method call to its receiver as a MetaCall event, so counting these
        // events counts the updates that arrive.
        if (event->type() == QEvent::MetaCall) {
            ++delivered;
        }
        // Returning false lets the event travel on to the tracker, so counting an update does not
        // stop it from running.
        return false;
    }

    int delivered = 0;
};

// A tracker of a shown page past its restore, viewport 0..400 unless given another.
std::unique_ptr<MacTaskListScrollPositionTracker> trackingTracker(QRectF viewport = {0, 0, 320,
                                                                                     400}) {
    // The order matters: beginAppearance makes the page active but also restoring, and
    // endRestoring then lifts the state that would hold updates back.
    auto tracker = std::make_unique<MacTaskListScrollPositionTracker>();
    tracker->beginAppearance();
    tracker->endRestoring();
    tracker->reportViewportFrame(viewport);
    // Delivers whatever the setup may have queued, so calls counted later in a test do not come
    // from here.
    QCoreApplication::sendPostedEvents(tracker.get());
    return tracker;
}

void report(MacTaskListScrollPositionTracker& tracker, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) {
        tracker.reportFrame(domain::TaskId{frame.taskID},
                            QRectF(0, frame.top, 320, frame.bottom - frame.top));
    }
}

// One loop turn for the tracker: what it queued runs.
void runQueued(MacTaskListScrollPositionTracker& tracker) {
    // Naming the receiver delivers the events posted to this tracker alone, without running a
    // whole event loop.
    QCoreApplication::sendPostedEvents(&tracker);
}

// Both edges are exclusive. With the viewport at 50 to 400, a bottom of exactly 50 or a top of
// exactly 400 does not overlap. Among overlapping rows the smallest top wins, whatever the order
// of the reports: A at 10 comes before B at 60 although B was reported first.
TEST(MacTaskListScrollPositionTrackerTest, TheTopmostRowOverlappingTheViewportIsTheFirstVisible) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        std::optional<std::string> topmost;
    };
    const Case cases[] = {
        {"the row cut by the top edge", {{"A", 0, 44}, {"B", 44, 88}, {"C", 88, 132}}, "B"},
        {"a bottom on the top edge does not count", {{"A", 0, 50}, {"B", 50, 94}}, "B"},
        {"a row reaching above the top wins over the rows below",
         {{"B", 60, 104}, {"A", 10, 60}, {"C", 104, 148}},
         "A"},
        {"a top on the bottom edge does not count", {{"A", 400, 444}}, std::nullopt},
        {"rows above and below only", {{"A", 0, 50}, {"B", 400, 444}}, std::nullopt},
        {"no rows", {}, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The last number is a height, so the viewport ends at 50 + 350 = 400.
        const auto tracker = trackingTracker({0, 50, 320, 350});
        report(*tracker, each.frames);

        const auto topmost = tracker->topmostVisibleTask();
        // Stops before the values are read when just one of the two is present; after it, checking
        // topmost covers both.
        ASSERT_EQ(topmost.has_value(), each.topmost.has_value());
        if (topmost) {
            EXPECT_EQ(topmost->taskID.value, *each.topmost);
            EXPECT_EQ(topmost->frame, tracker->frames().at(topmost->taskID));
        }
        // topmostVisibleTask answers straight from the stored frames, whereas firstVisibleTaskID
        // changes when the queued update runs.
        runQueued(*tracker);
        EXPECT_EQ(tracker->firstVisibleTaskID(),
                  each.topmost ? std::optional(domain::TaskId{*each.topmost}) : std::nullopt);
    }

    // The horizontal position plays no part.
    const auto tracker = trackingTracker({0, 50, 320, 350});
    // A lies wholly left of the viewport, from -900 to -890, yet wins because its top of 100 is
    // above B's 144.
    tracker->reportFrame(domain::TaskId{"A"}, QRectF(-900, 100, 10, 44));
    tracker->reportFrame(domain::TaskId{"B"}, QRectF(0, 144, 320, 44));
    ASSERT_TRUE(tracker->topmostVisibleTask().has_value());
    EXPECT_EQ(tracker->topmostVisibleTask()->taskID.value, "A");
}

TEST(MacTaskListScrollPositionTrackerTest, WithoutAnOverlappingRowTheLastTaskStays) {
    const auto tracker = trackingTracker();
    QSignalSpy changes(tracker.get(), &MacTaskListScrollPositionTracker::firstVisibleTaskIDChanged);
    report(*tracker, {{"A", 0, 44}, {"B", 44, 88}});
    runQueued(*tracker);
    ASSERT_EQ(tracker->firstVisibleTaskIDText(), "A");

    // Both rows now end above 0, the top of the viewport. The update finds no row and keeps A
    // instead of clearing it, so the signal count stays at 1.
    report(*tracker, {{"A", -100, -56}, {"B", -56, -12}});
    runQueued(*tracker);
    EXPECT_EQ(tracker->firstVisibleTaskIDText(), "A");
    EXPECT_EQ(changes.count(), 1);

    // An equal value notifies nothing either.
    report(*tracker, {{"A", 0, 44}});
    runQueued(*tracker);
    EXPECT_EQ(changes.count(), 1);

    // B's frame at -56 to -12 is the one left. The first visible task can therefore name a row
    // that has no stored frame any more.
    tracker->removeFrame(domain::TaskId{"A"});
    runQueued(*tracker);
    EXPECT_EQ(tracker->frames().size(), 1U);
    EXPECT_EQ(tracker->firstVisibleTaskIDText(), "A") << "B is still above the viewport";
}

// The first report sets the scheduled flag and later ones find it set, so 100 reports cost one
// queued call. The update clears the flag, and without that the report of B could not queue the
// second call.
TEST(MacTaskListScrollPositionTrackerTest, ManyReportsInOneTurnQueueOneUpdate) {
    const auto tracker = trackingTracker();
    QueuedCallCounter calls(tracker.get());
    for (int index = 0; index < 100; ++index) {
        report(*tracker, {{"A", 0.5 * index, 44 + 0.5 * index}});
    }
    EXPECT_TRUE(tracker->updateScheduled());
    EXPECT_EQ(tracker->firstVisibleTaskID(), std::nullopt) << "no update runs inside the turn";

    runQueued(*tracker);
    EXPECT_EQ(calls.delivered, 1);
    EXPECT_FALSE(tracker->updateScheduled());
    EXPECT_EQ(tracker->firstVisibleTaskIDText(), "A");

    report(*tracker, {{"B", 0, 10}});
    runQueued(*tracker);
    EXPECT_EQ(calls.delivered, 2) << "a report after the update queues the next one";
}

// Each prepare step takes a working tracker and breaks one condition of the update. Reports must
// still store their frames then, because a later update reads them without a new report.
TEST(MacTaskListScrollPositionTrackerTest, NothingIsQueuedWhileTheUpdateCannotRun) {
    struct Case {
        const char* name;
        void (*prepare)(MacTaskListScrollPositionTracker&);
    };
    const Case cases[] = {
        {"a viewport 0 high",
         [](MacTaskListScrollPositionTracker& tracker) {
             tracker.reportViewportFrame(QRectF(0, 0, 320, 0));
         }},
        {"a viewport 0 wide",
         [](MacTaskListScrollPositionTracker& tracker) {
             tracker.reportViewportFrame(QRectF(0, 0, 0, 400));
         }},
        {"a page that never appeared",
         [](MacTaskListScrollPositionTracker& tracker) { tracker.disappear(); }},
        {"a page restoring",
         [](MacTaskListScrollPositionTracker& tracker) { tracker.beginAppearance(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const auto tracker = trackingTracker();
        each.prepare(*tracker);
        // The counter is attached before events are delivered, so a call queued by prepare itself
        // would be counted as well.
        QueuedCallCounter calls(tracker.get());

        report(*tracker, {{"A", 0, 44}});
        EXPECT_FALSE(tracker->updateScheduled());
        runQueued(*tracker);
        EXPECT_EQ(calls.delivered, 0);
        EXPECT_EQ(tracker->firstVisibleTaskID(), std::nullopt);
        EXPECT_EQ(tracker->frames().size(), 1U) << "frames are stored all the same";
    }
}

// A queued update carries the generation it was made in, and disappear raises the number by one.
// On delivery the numbers differ, so the update leaves the first visible task unset.
TEST(MacTaskListScrollPositionTrackerTest, AnUpdateQueuedBeforeTheGenerationMovedChangesNothing) {
    const auto tracker = trackingTracker();
    report(*tracker, {{"A", 0, 44}});
    ASSERT_TRUE(tracker->updateScheduled());
    const std::int64_t queuedIn = tracker->generation();

    tracker->disappear();
    runQueued(*tracker);
    EXPECT_EQ(tracker->firstVisibleTaskID(), std::nullopt);
    EXPECT_EQ(tracker->generation(), queuedIn + 1);

    // Shown again: the stale update, run late, is still dropped and leaves the queued flag alone.
    tracker->beginAppearance();
    tracker->endRestoring();
    // Row A was not reported again after the page disappeared. Its stored frame survived, which is
    // why scheduling an update is enough to find it below.
    tracker->scheduleUpdate();
    ASSERT_TRUE(tracker->updateScheduled());
    // Calls the update directly with the old number to play a late delivery. If it cleared the
    // flag, the tracker would forget that a current update is still waiting.
    tracker->updateFirstVisibleTask(queuedIn);
    EXPECT_TRUE(tracker->updateScheduled());
    EXPECT_EQ(tracker->firstVisibleTaskID(), std::nullopt);
    runQueued(*tracker);
    EXPECT_EQ(tracker->firstVisibleTaskIDText(), "A");
}

// The signal count follows the value: 1 when A is found, 2 when the new appearance clears it, 3
// when A is found again. Without the clearing, A would equal the old value and notify nothing.
TEST(MacTaskListScrollPositionTrackerTest, AnAppearanceForgetsTheFirstTaskSoTheSameOneIsNewAgain) {
    const auto tracker = trackingTracker();
    QSignalSpy changes(tracker.get(), &MacTaskListScrollPositionTracker::firstVisibleTaskIDChanged);
    report(*tracker, {{"A", 0, 44}});
    runQueued(*tracker);
    ASSERT_EQ(changes.count(), 1);

    tracker->disappear();
    tracker->beginAppearance();
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(tracker->firstVisibleTaskIDText(), "");
    EXPECT_TRUE(tracker->active());
    EXPECT_TRUE(tracker->restoring());
    tracker->endRestoring();
    // No frame changes after the restore, so no report would queue an update; it has to be asked
    // for.
    tracker->scheduleUpdate();
    runQueued(*tracker);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(tracker->firstVisibleTaskIDText(), "A");
}

}  // namespace scroll_position_tracker_test
}  // namespace quorla::ui
