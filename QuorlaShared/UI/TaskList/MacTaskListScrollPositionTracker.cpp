/*
 * Collects row and viewport rectangles and derives from them the task at the top of the page. Each
 * report stores its frame and asks for an update, which runs later from the event loop, so a burst
 * of reports costs one search. beginAppearance, endRestoring and disappear decide whether updates
 * may be queued, and the generation number voids those queued before the page came or went.
 */
#include "UI/TaskList/MacTaskListScrollPositionTracker.h"

#include <QMetaObject>
#include <QPointer>
#include <utility>

#include "UI/TaskList/RawText.h"

namespace quorla::ui {

MacTaskListScrollPositionTracker::MacTaskListScrollPositionTracker(QObject* parent)
    : QObject(parent) {}

QString MacTaskListScrollPositionTracker::firstVisibleTaskIDText() const {
    return firstVisibleTaskID_ ? qmlRawText(firstVisibleTaskID_->value) : QString();
}

void MacTaskListScrollPositionTracker::reportFrame(const domain::TaskId& taskID,
                                                   const QRectF& frame) {
    frames_.insert_or_assign(taskID, frame);
    scheduleUpdate();
}

void MacTaskListScrollPositionTracker::removeFrame(const domain::TaskId& taskID) {
    frames_.erase(taskID);
    scheduleUpdate();
}

void MacTaskListScrollPositionTracker::reportViewportFrame(const QRectF& frame) {
    viewportFrame_ = frame;
    scheduleUpdate();
}

void MacTaskListScrollPositionTracker::beginAppearance() {
    active_ = true;
    restoring_ = true;
    // A call queued earlier cannot be taken back from the event loop, so it is made stale instead:
    // queued at generation 4, it finds 5 and returns. That is why the scheduled flag may be
    // cleared at once.
    ++generation_;
    updateScheduled_ = false;
    setFirstVisibleTaskID(std::nullopt);
}

void MacTaskListScrollPositionTracker::endRestoring() {
    // Queues nothing by itself: frames reported during the restore are kept, but the first search
    // waits for the next report or scheduleUpdate call.
    restoring_ = false;
}

void MacTaskListScrollPositionTracker::disappear() {
    active_ = false;
    ++generation_;
    updateScheduled_ = false;
}

void MacTaskListScrollPositionTracker::scheduleUpdate() {
    if (!active_ || restoring_ || updateScheduled_ || viewportFrame_.isEmpty()) {
        return;
    }
    // Set before queueing and cleared when the call runs, so reports arriving in between join that
    // update, which reads the frames as they are by then.
    updateScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [tracker = QPointer(this), generation = generation_] {
            if (tracker != nullptr) {
                tracker->updateFirstVisibleTask(generation);
            }
        },
        Qt::QueuedConnection);
}

void MacTaskListScrollPositionTracker::updateFirstVisibleTask(std::int64_t generation) {
    // Must come before the flag is cleared: a stale call would otherwise clear the flag of a newer
    // queued one and let a second be queued beside it.
    if (generation != generation_) {
        return;
    }
    updateScheduled_ = false;
    if (!active_ || restoring_) {
        return;
    }
    if (auto topmost = topmostVisibleTask()) {
        setFirstVisibleTaskID(std::move(topmost->taskID));
    }
}

std::optional<MacTaskListScrollPositionTracker::VisibleTask>
MacTaskListScrollPositionTracker::topmostVisibleTask() const {
    const double viewportTop = viewportFrame_.top();
    const double viewportBottom = viewportFrame_.bottom();
    // Points into the map, which does not change during the loop, so only the winner is copied.
    const std::pair<const domain::TaskId, QRectF>* best = nullptr;
    for (const auto& entry : frames_) {
        const QRectF& frame = entry.second;
        // For a viewport from 100 to 500, a row at 60 to 100 is skipped, while one at 80 to 120
        // counts and wins over one at 120 to 160.
        if (frame.bottom() <= viewportTop || frame.top() >= viewportBottom) {
            continue;
        }
        if (best == nullptr || frame.top() < best->second.top()) {
            best = &entry;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return VisibleTask{best->first, best->second};
}

void MacTaskListScrollPositionTracker::setFirstVisibleTaskID(std::optional<domain::TaskId> taskID) {
    if (taskID == firstVisibleTaskID_) {
        return;
    }
    firstVisibleTaskID_ = std::move(taskID);
    Q_EMIT firstVisibleTaskIDChanged();
}

}  // namespace quorla::ui
