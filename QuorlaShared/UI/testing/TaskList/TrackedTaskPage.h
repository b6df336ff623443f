// A task list page for the scroll position tracking's tests and benchmark: the tracking around a
// ListView of 44-high rows, one per task, 320 x 400, that answers the tracking's scroll requests.
#pragma once

#include <optional>
#include <vector>

#include <QQuickItem>
#include <QString>
#include <QStringList>

#include "UI/TaskList/MacTaskListScrollPositionTracker.h"
#include "UI/TaskList/TaskListPageTaskIDs.h"
#include "UI/TaskList/TaskListScrollPositionTracking.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"

namespace quorla::ui::testing {

inline constexpr int kTrackedRowHeight = 44;
inline constexpr int kTrackedPageWidth = 320;
inline constexpr int kTrackedPageHeight = 400;

// "t1" ... "t<count>".
[[nodiscard]] QStringList numberedTaskIDs(int count);

// The page is shown in its own window; every first visible task it reports is kept in `reports`.
class TrackedTaskPage {
public:
    TrackedTaskPage(const QStringList& taskIDs, const QString& remembered, bool shown = true);

    [[nodiscard]] TaskListScrollPositionTracking* tracking() const;
    [[nodiscard]] QQuickItem* list() const;
    [[nodiscard]] MacTaskListScrollPositionTracker* tracker() const {
        return tracking()->tracker();
    }
    // The scene y of the top of the task's row; none while the row is not made.
    [[nodiscard]] std::optional<double> rowTop(const QString& taskID) const;

    void setShown(bool shown);
    void setRemembered(const QString& taskID);
    // A swipe on the touchpad over the list's centre: wheel events of at most `step` points each
    // until the content has moved by `distance` (positive: towards later rows) or 100 were sent,
    // as Qt Quick takes the first points as its drag threshold. Answers whether it got there.
    [[nodiscard]] bool scroll(double distance, double step = kTrackedRowHeight);
    // Waits until the shown page's restore is over and no update is queued; answers whether that
    // came.
    [[nodiscard]] bool settle();

    // The tracking's task IDs; declared before the window, which holds the tracking, so they go
    // after it.
    TaskListPageTaskIDs pageTaskIDs;
    DisplayScopeWindow scope;
    std::vector<QString> reports;

private:
    void sendWheel(Qt::ScrollPhase phase, double delta);

    ulong timestamp_ = 1000;
};

}  // namespace quorla::ui::testing
