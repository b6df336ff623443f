// Which task is at the top of a page's visible area: the frames of the page's rows and of its
// scroll view, and at most one queued update that names the topmost row overlapping the viewport.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QRectF>
#include <QString>

#include "Domain/Core/Identifiers.h"

namespace quorla::ui {

// Frames are scene rectangles (y grows downwards). Only `firstVisibleTaskID` notifies; a frame
// report costs a map write and at most one queued call per loop turn. Main thread only.
class MacTaskListScrollPositionTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by TaskListScrollPositionTracking.")
    // The task's identifier; "" for none.
    Q_PROPERTY(
        QString firstVisibleTaskID READ firstVisibleTaskIDText NOTIFY firstVisibleTaskIDChanged)

public:
    struct VisibleTask {
        domain::TaskId taskID;
        QRectF frame;
    };

    explicit MacTaskListScrollPositionTracker(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<domain::TaskId>& firstVisibleTaskID() const {
        return firstVisibleTaskID_;
    }
    [[nodiscard]] QString firstVisibleTaskIDText() const;
    [[nodiscard]] const std::unordered_map<domain::TaskId, QRectF>& frames() const {
        return frames_;
    }
    [[nodiscard]] QRectF viewportFrame() const { return viewportFrame_; }
    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] bool restoring() const { return restoring_; }
    [[nodiscard]] bool updateScheduled() const { return updateScheduled_; }
    [[nodiscard]] std::int64_t generation() const { return generation_; }

    // A row's frame, stored whether or not the page is active; then an update is scheduled.
    void reportFrame(const domain::TaskId& taskID, const QRectF& frame);
    // The row is gone; then an update is scheduled.
    void removeFrame(const domain::TaskId& taskID);
    // The scroll view's frame; then an update is scheduled.
    void reportViewportFrame(const QRectF& frame);

    // The page comes on screen: active and restoring, a new generation, nothing queued and no
    // first task, so the first task found after the restore is a change.
    void beginAppearance();
    // The restore is over: updates may be queued.
    void endRestoring();
    // The page left the screen: inactive, and a queued update is dropped.
    void disappear();

    // Queues one update unless the page is inactive or restoring, one is queued already, or the
    // viewport is empty.
    void scheduleUpdate();
    // The queued update: nothing when `generation` is stale; else the topmost visible task becomes
    // the first one, and without one the last value stays.
    void updateFirstVisibleTask(std::int64_t generation);
    // Of the frames overlapping the viewport vertically (strictly: a row whose bottom is on the
    // viewport's top does not count), the one with the smallest top; the first in map order wins
    // a tie.
    [[nodiscard]] std::optional<VisibleTask> topmostVisibleTask() const;

Q_SIGNALS:
    void firstVisibleTaskIDChanged();

private:
    void setFirstVisibleTaskID(std::optional<domain::TaskId> taskID);

    std::optional<domain::TaskId> firstVisibleTaskID_;
    std::unordered_map<domain::TaskId, QRectF> frames_;
    QRectF viewportFrame_;
    bool active_ = false;
    bool restoring_ = true;
    bool updateScheduled_ = false;
    std::int64_t generation_ = 0;
};

}  // namespace quorla::ui
