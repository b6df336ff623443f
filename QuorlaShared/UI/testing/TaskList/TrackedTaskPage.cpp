/*
 * Shows a plain list of equal rows inside the scroll position tracking item, so tests can scroll
 * it and see which task it reports. The constructor loads the document, then collects the tracking
 * item's reports in `reports`. Tests change the page through properties on the QML root or by
 * wheel events sent to the window, and read rows back from the list's content item. After a
 * change, `settle` drives the loop until the tracker has nothing pending.
 */
#include "UI/testing/TaskList/TrackedTaskPage.h"

#include <QCoreApplication>
#include <QPointingDevice>
#include <QWheelEvent>

#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::ui::testing {

namespace {

// Rows are 44 high without spacing, so row n starts at 44 × (n − 1): t5 at 176. The 400 high page
// shows nine whole rows and a sliver of a tenth. `rowTop` relies on the "row-" names.
const char* const kTrackedPageDocument = R"(TaskListScrollPositionTracking {
    id: tracking
    objectName: "page-tracking"
    width: 320
    height: 400
    visible: root.pageShown
    rememberedTaskID: root.remembered
    taskIDs: root.taskIDs
    onScrollToTaskRequested: taskID =>
        list.positionViewAtIndex(root.rows.indexOf(taskID), ListView.Beginning)

    ListView {
        id: list
        objectName: "page-list"
        anchors.fill: parent
        clip: true
        model: root.rows
        delegate: Rectangle {
            id: row
            required property string modelData
            objectName: "row-" + modelData
            width: ListView.view.width
            height: 44
            color: Env.theme.surface.default
            TaskListTaskPosition { taskID: row.modelData }
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData
                font: Env.theme.fonts.body
                color: Env.theme.text.primary
            }
            Rectangle {
                width: parent.width
                height: 1
                anchors.bottom: parent.bottom
                color: Env.theme.border.default
            }
        }
    }
})";

}  // namespace

// Counts from 1: a count of 3 gives t1, t2 and t3, and 0 gives an empty list.
QStringList numberedTaskIDs(int count) {
    QStringList taskIDs;
    taskIDs.reserve(count);
    for (int index = 1; index <= count; ++index) {
        taskIDs.push_back(QStringLiteral("t%1").arg(index));
    }
    return taskIDs;
}

TrackedTaskPage::TrackedTaskPage(const QStringList& taskIDs, const QString& remembered,
                                 bool shown) {
    std::vector<domain::TaskId> ids;
    ids.reserve(static_cast<std::size_t>(taskIDs.size()));
    for (const QString& taskID : taskIDs) {
        ids.push_back(domain::TaskId{taskID.toStdString()});
    }
    // Filled before the document loads, so the tracking item finds the ids in place when its
    // bindings first run. They must match `rows`, which the scroll request searches by id.
    pageTaskIDs.set(std::move(ids));
    scope.show(QString::fromUtf8(kTrackedPageDocument),
               {{QStringLiteral("taskIDs"), QVariant::fromValue(&pageTaskIDs)},
                {QStringLiteral("rows"), taskIDs},
                {QStringLiteral("remembered"), remembered},
                {QStringLiteral("pageShown"), shown}},
               kTrackedPageWidth, kTrackedPageHeight);
    // Connected once the document is up, so a report made during loading is not in `reports`.
    if (TaskListScrollPositionTracking* page = tracking(); page != nullptr) {
        QObject::connect(page, &TaskListScrollPositionTracking::firstVisibleTaskChanged,
                         [this](const QString& taskID) { reports.push_back(taskID); });
    }
}

TaskListScrollPositionTracking* TrackedTaskPage::tracking() const {
    return qobject_cast<TaskListScrollPositionTracking*>(
        scope.item(QStringLiteral("page-tracking")));
}

QQuickItem* TrackedTaskPage::list() const {
    return scope.item(QStringLiteral("page-list"));
}

std::optional<double> TrackedTaskPage::rowTop(const QString& taskID) const {
    QQuickItem* content = list()->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* row : content->childItems()) {
        // A ListView makes delegates only around its viewport, so a row far outside it gives no
        // value rather than a distant position.
        if (row->objectName() == QStringLiteral("row-") + taskID && row->isVisible()) {
            return row->mapToScene(QPointF(0, 0)).y();
        }
    }
    return std::nullopt;
}

void TrackedTaskPage::setShown(bool shown) {
    // The document's `visible` is bound to this root property, so hiding goes through the binding
    // and leaves it intact.
    scope.window().root()->setProperty("pageShown", shown);
}

void TrackedTaskPage::setRemembered(const QString& taskID) {
    scope.window().root()->setProperty("remembered", taskID);
}

bool TrackedTaskPage::scroll(double distance, double step) {
    // A list that stops at its end cannot reach a target beyond it; the limit ends the loop then
    // and the result is false.
    constexpr int kMostEvents = 100;
    const auto position = [this] { return list()->property("contentY").toDouble(); };
    const double target = position() + distance;
    sendWheel(Qt::ScrollBegin, 0);
    for (int sent = 0; std::abs(target - position()) >= 0.5 && sent < kMostEvents; ++sent) {
        const double left = target - position();
        // The rest is measured from the actual position before each event. A distance of 100 in
        // steps of 30 is sent as 30, 30, 30 and 10 if the list follows exactly, and `copysign`
        // keeps the direction when scrolling up.
        sendWheel(Qt::ScrollUpdate, std::abs(left) < step ? left : std::copysign(step, left));
    }
    // Taken before the end event, so movement the list makes on release does not change the
    // answer.
    const bool reached = std::abs(target - position()) < 0.5;
    sendWheel(Qt::ScrollEnd, 0);
    return reached;
}

void TrackedTaskPage::sendWheel(Qt::ScrollPhase phase, double delta) {
    QQuickWindow& window = scope.window().window();
    const QPointF at = list()->mapToScene(QPointF(list()->width() / 2, list()->height() / 2));
    // A wheel delta runs against `contentY`: moving 30 further down the list needs a pixel delta
    // of -30. Rounding to whole pixels is why `scroll` accepts anything closer than 0.5.
    const QPoint pixels(0, static_cast<int>(std::lround(-delta)));
    QWheelEvent event(at, window.mapToGlobal(at), pixels, pixels, Qt::NoButton, Qt::NoModifier,
                      phase, false, Qt::MouseEventSynthesizedBySystem);
    // The events are sent back to back, so their time is made up, 16 apart, and keeps rising
    // across separate scrolls.
    timestamp_ += 16;
    event.setTimestamp(timestamp_);
    // Delivered before the call returns, which lets `scroll` read the new position straight away.
    QCoreApplication::sendEvent(&window, &event);
}

bool TrackedTaskPage::settle() {
    return runtime::runUntil([this] {
        // All three must hold in the same check: an inactive tracker does not count as settled,
        // even with no restore or update pending.
        const MacTaskListScrollPositionTracker* page = tracker();
        return page->active() && !page->restoring() && !page->updateScheduled();
    });
}

}  // namespace quorla::ui::testing
