/*
 * Ties the tracker's restoring phase to the time this item is on screen. Completion, visibility
 * changes and window changes all meet in `followAppearance`, which starts the coroutine `restore`
 * or cancels it. The coroutine asks for the scroll by signal, with a loop turn and a layout on
 * both sides, and then lets the tracker report again. Changes of the first visible task come back
 * through `firstVisibleTaskIDChanged`.
 */
#include "UI/TaskList/TaskListScrollPositionTracking.h"

#include <QMetaObject>
#include <utility>

#include "Runtime/MainQueue.h"
#include "UI/Environment/Env.h"
#include "UI/TaskList/RawText.h"

namespace quorla::ui {

TaskListScrollPositionTracking::TaskListScrollPositionTracking(QQuickItem* parent)
    : QQuickItem(parent), tracker_(new MacTaskListScrollPositionTracker(this)) {
    connect(tracker_, &MacTaskListScrollPositionTracker::firstVisibleTaskIDChanged, this,
            &TaskListScrollPositionTracking::firstVisibleTaskIDChanged);
}

TaskListScrollPositionTracking::~TaskListScrollPositionTracking() {
    if (restoring_) {
        restoring_->cancel();
    }
    // The members are destroyed before the base destructors run, so a late tracker signal must no
    // longer reach the slot.
    disconnect(tracker_, nullptr, this, nullptr);
}

void TaskListScrollPositionTracking::setRememberedTaskID(const QString& taskID) {
    if (taskID == rememberedTaskID_) {
        return;
    }
    rememberedTaskID_ = taskID;
    Q_EMIT rememberedTaskIDChanged();
}

void TaskListScrollPositionTracking::setTaskIDs(TaskListPageTaskIDs* taskIDs) {
    if (taskIDs == taskIDs_) {
        return;
    }
    // The QPointer reads null once the old object is destroyed, and Qt has then dropped its
    // connections itself.
    if (taskIDs_ != nullptr) {
        disconnect(taskIDs_, nullptr, this, nullptr);
    }
    taskIDs_ = taskIDs;
    if (taskIDs_ != nullptr) {
        // A change inside the same object is passed on as a property change, so bindings on
        // `taskIDs` run again although the pointer is unchanged.
        connect(taskIDs_, &TaskListPageTaskIDs::changed, this,
                &TaskListScrollPositionTracking::taskIDsChanged);
    }
    Q_EMIT taskIDsChanged();
}

std::optional<domain::TaskId> TaskListScrollPositionTracking::savedTaskID() const {
    domain::TaskId taskID{rememberedTaskID_.toStdString()};
    // An empty text means nothing is remembered, whatever the page holds.
    if (rememberedTaskID_.isEmpty() || !holds(taskID)) {
        return std::nullopt;
    }
    return taskID;
}

bool TaskListScrollPositionTracking::holds(const domain::TaskId& taskID) const {
    return taskIDs_ != nullptr && taskIDs_->contains(taskID);
}

void TaskListScrollPositionTracking::classBegin() {
    QQuickItem::classBegin();
    // Done here because QML calls `classBegin` before it sets properties, so the tracker is in the
    // environment by the time bindings read it.
    Env::of(this)->setScrollPositionTracker(tracker_);
}

void TaskListScrollPositionTracking::componentComplete() {
    QQuickItem::componentComplete();
    if (const auto saved = savedTaskID()) {
        requestScroll(*saved);
    }
    // `shown()` is false until completion, so earlier visibility and window changes had no effect;
    // this call catches up with them.
    followAppearance();
}

void TaskListScrollPositionTracking::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) {
        followAppearance();
    }
}

void TaskListScrollPositionTracking::geometryChange(const QRectF& newGeometry,
                                                    const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    reportViewport();
}

bool TaskListScrollPositionTracking::shown() const {
    return isComponentComplete() && isVisible() && window() != nullptr;
}

// `restoring_` also serves as the record of having appeared: the handle is kept after the
// coroutine has finished and is reset only on hiding. When it already agrees with `shown()`,
// nothing is left to do, so repeated notifications do not restart the restore.
void TaskListScrollPositionTracking::followAppearance() {
    if (shown() == restoring_.has_value()) {
        return;
    }
    if (restoring_) {
        restoring_->cancel();
        restoring_.reset();
        tracker_->disappear();
        return;
    }
    // `reportViewport` does nothing without a window, so the current frame is sent before the
    // restore starts.
    reportViewport();
    restoring_ = runtime::spawn([tracking = QPointer(this)](runtime::CancellationToken token) {
        return restore(tracking, std::move(token));
    });
}

// Static with parameters taken by value: they live in the coroutine's frame, not in the item or
// the spawning lambda. The item may be destroyed during a `co_await`, which then shows as a null
// `tracking`; hence `stopped` is checked after each suspension before `tracking` is used.
QCoro::Task<void> TaskListScrollPositionTracking::restore(
    QPointer<TaskListScrollPositionTracking> tracking, runtime::CancellationToken token) {
    const auto stopped = [&] { return tracking == nullptr || token.isCancelled(); };
    if (stopped()) {
        co_return;
    }
    tracking->tracker_->beginAppearance();
    co_await runtime::yieldToLoop();
    if (stopped()) {
        co_return;
    }
    tracking->layOutContent();
    // Read after the loop turn, so an identifier or task set assigned meanwhile counts. The copy
    // is kept so that the check at the end compares with the task that was requested.
    const std::optional<domain::TaskId> saved = tracking->savedTaskID();
    if (saved) {
        tracking->requestScroll(*saved);
    }
    co_await runtime::yieldToLoop();
    if (stopped()) {
        co_return;
    }
    tracking->layOutContent();
    MacTaskListScrollPositionTracker* tracker = tracking->tracker_;
    tracker->endRestoring();
    if (!saved) {
        tracker->scheduleUpdate();
        co_return;
    }
    // A restore that did not land leaves the remembered task alone.
    if (const auto topmost = tracker->topmostVisibleTask(); topmost && topmost->taskID == *saved) {
        tracker->scheduleUpdate();
    }
}

void TaskListScrollPositionTracking::reportViewport() {
    if (window() == nullptr) {
        return;
    }
    // The frame is in scene coordinates, so it includes the item's position in its window as well
    // as its size.
    tracker_->reportViewportFrame(mapRectToScene(QRectF(0, 0, width(), height())));
}

void TaskListScrollPositionTracking::requestScroll(const domain::TaskId& taskID) {
    Q_EMIT scrollToTaskRequested(qmlRawText(taskID.value));
}

void TaskListScrollPositionTracking::layOutContent() {
    for (QQuickItem* child : childItems()) {
        // `indexOfMethod` returns -1 for children without the method, which are skipped; it also
        // finds inherited methods. On the same thread the call runs directly, so the layout is
        // done when this method returns.
        if (child->metaObject()->indexOfMethod("forceLayout()") >= 0) {
            QMetaObject::invokeMethod(child, "forceLayout");
        }
    }
}

void TaskListScrollPositionTracking::firstVisibleTaskIDChanged() {
    const auto& taskID = tracker_->firstVisibleTaskID();
    // The tracker may have no first task or one outside `taskIDs_`; neither is announced.
    if (taskID && holds(*taskID)) {
        Q_EMIT firstVisibleTaskChanged(qmlRawText(taskID->value));
    }
}

}  // namespace quorla::ui
