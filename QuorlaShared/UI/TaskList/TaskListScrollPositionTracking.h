// What wraps a task list page's scroll view: it owns the page's scroll position tracker, brings
// the remembered task back to the top when the page comes on screen and reports each new first
// visible task.
#pragma once

#include <optional>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "Domain/Core/Identifiers.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "UI/TaskList/MacTaskListScrollPositionTracker.h"
#include "UI/TaskList/TaskListPageTaskIDs.h"

namespace quorla::ui {

// Its content (the page's ListView) fills it: its own scene rectangle is the viewport. The items
// below read the tracker as `Env.scrollPositionTracker`. The page answers `scrollToTaskRequested`
// at once by positioning the task's row at the top (`positionViewAtIndex(...,
// ListView.Beginning)`); it is asked on completion (the initial position) and again during each
// restore. The remembered task counts only when it is among `taskIDs` (none: no task).
// `firstVisibleTaskChanged` names only tasks of `taskIDs`.
//
// Shown (visible in a window) it starts the restore: the tracker's new appearance, one loop turn
// and a layout, the scroll to the remembered task, another turn and layout; then the first update
// is queued, unless a remembered task did not reach the top, in which case nothing is reported
// until a row or the viewport moves. Hidden, the restore is cancelled and the tracker drops what
// it had queued.
class TaskListScrollPositionTracking : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString rememberedTaskID READ rememberedTaskID WRITE setRememberedTaskID NOTIFY
                   rememberedTaskIDChanged)
    Q_PROPERTY(quorla::ui::TaskListPageTaskIDs* taskIDs READ taskIDs WRITE setTaskIDs NOTIFY
                   taskIDsChanged)
    Q_PROPERTY(quorla::ui::MacTaskListScrollPositionTracker* tracker READ tracker CONSTANT)

public:
    explicit TaskListScrollPositionTracking(QQuickItem* parent = nullptr);
    ~TaskListScrollPositionTracking() override;

    [[nodiscard]] const QString& rememberedTaskID() const { return rememberedTaskID_; }
    void setRememberedTaskID(const QString& taskID);
    [[nodiscard]] TaskListPageTaskIDs* taskIDs() const { return taskIDs_; }
    void setTaskIDs(TaskListPageTaskIDs* taskIDs);
    [[nodiscard]] MacTaskListScrollPositionTracker* tracker() const { return tracker_; }

    // The remembered task when it is on the page.
    [[nodiscard]] std::optional<domain::TaskId> savedTaskID() const;

Q_SIGNALS:
    void rememberedTaskIDChanged();
    void taskIDsChanged();
    void firstVisibleTaskChanged(const QString& taskID);
    void scrollToTaskRequested(const QString& taskID);

protected:
    void classBegin() override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    static QCoro::Task<void> restore(QPointer<TaskListScrollPositionTracking> tracking,
                                     runtime::CancellationToken token);

    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool holds(const domain::TaskId& taskID) const;
    void followAppearance();
    void reportViewport();
    void requestScroll(const domain::TaskId& taskID);
    // Lays the content out now: Qt Quick would do it only in the next frame's polish.
    void layOutContent();
    void firstVisibleTaskIDChanged();

    MacTaskListScrollPositionTracker* tracker_;
    QString rememberedTaskID_;
    QPointer<TaskListPageTaskIDs> taskIDs_;
    std::optional<runtime::TaskHandle<>> restoring_;
};

}  // namespace quorla::ui
