/*
 * Keeps one row's scene rectangle up to date in a tracker shared by the page. Changes of geometry,
 * parent, scene, visibility, task or tracker lead to report(), which works out afresh whether the
 * row counts as shown and where it is. withdraw() undoes the last report from the tracker and id
 * remembered with it, not from the current properties.
 */
#include "UI/TaskList/TaskListTaskPosition.h"

#include "UI/Environment/Env.h"

namespace quorla::ui {

TaskListTaskPosition::TaskListTaskPosition(QQuickItem* parent) : QQuickItem(parent) {}

TaskListTaskPosition::~TaskListTaskPosition() {
    // The base class still notifies while it takes the item out of the tree.
    Env::disconnectFromOwn(this);
    // Members are destroyed before the base class destructor runs, so a report() reached through
    // one of these connections would touch dead fields.
    for (const auto& watch : watches_) {
        disconnect(watch);
    }
    withdraw();
}

void TaskListTaskPosition::setTaskID(const QString& taskID) {
    if (taskID == taskID_) {
        return;
    }
    // report() withdraws only when the tracker differs, so a new task in the same tracker has to
    // drop the old frame here. Going from "a" to "b" removes "a" and then reports "b"; going to ""
    // only removes.
    withdraw();
    taskID_ = taskID;
    Q_EMIT taskIDChanged();
    report();
}

void TaskListTaskPosition::classBegin() {
    QQuickItem::classBegin();
    if (Env* env = Env::of(this); env != nullptr) {
        connect(env, &Env::scrollPositionTrackerChanged, this, &TaskListTaskPosition::report);
    }
}

void TaskListTaskPosition::componentComplete() {
    QQuickItem::componentComplete();
    // The base call above has to come first: shown() stays false until the item counts as
    // complete.
    watchSurroundings();
    report();
}

void TaskListTaskPosition::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (!isComponentComplete()) {
        return;
    }
    // A new parent or window can mean a different chain of ancestors, so the old connections are
    // replaced. A change of visibility leaves the chain alone and needs only a report.
    if (change == ItemParentHasChanged || change == ItemSceneChange) {
        watchSurroundings();
        report();
    } else if (change == ItemVisibleHasChanged) {
        report();
    }
}

bool TaskListTaskPosition::shown() const {
    // isVisible() is the effective visibility, so hiding an ancestor ends the report too.
    return isComponentComplete() && isVisible() && window() != nullptr && parentItem() != nullptr &&
           !taskID_.isEmpty();
}

MacTaskListScrollPositionTracker* TaskListTaskPosition::tracker() const {
    // Env::of makes the environment on first use, hence the cast.
    const Env* env = Env::of(const_cast<TaskListTaskPosition*>(this));
    return env != nullptr ? env->scrollPositionTracker() : nullptr;
}

void TaskListTaskPosition::watchSurroundings() {
    for (const auto& watch : watches_) {
        disconnect(watch);
    }
    watches_.clear();
    QQuickItem* row = parentItem();
    if (row == nullptr) {
        return;
    }
    for (auto changed : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                         &QQuickItem::heightChanged}) {
        watches_.push_back(connect(row, changed, this, &TaskListTaskPosition::report));
    }
    // For a row in a wrapper in a ListView, this watches the wrapper's position, skips the content
    // item, watches the ListView's own position and its content position, and stops there.
    for (QQuickItem* above = row->parentItem(); above != nullptr; above = above->parentItem()) {
        // The view places the row's delegate, not the row: a wrapper that moves moves the row.
        // The view's content item moves as its content position, watched below.
        const QQuickItem* holder = above->parentItem();
        if (holder == nullptr || !holder->inherits("QQuickFlickable")) {
            for (auto moved : {&QQuickItem::xChanged, &QQuickItem::yChanged}) {
                watches_.push_back(connect(above, moved, this, &TaskListTaskPosition::report));
            }
        }
        if (above->inherits("QQuickFlickable")) {
            // The Flickable's type is private to Qt Quick: its signals are found by name.
            watches_.push_back(connect(above, SIGNAL(contentXChanged()), this, SLOT(report())));
            watches_.push_back(connect(above, SIGNAL(contentYChanged()), this, SLOT(report())));
            break;
        }
    }
}

void TaskListTaskPosition::report() {
    MacTaskListScrollPositionTracker* current = shown() ? tracker() : nullptr;
    // Also true when the row is no longer shown: current is then null and the old frame goes. With
    // the same tracker the frame is simply reported again.
    if (current != reportedTo_) {
        withdraw();
    }
    if (current == nullptr) {
        return;
    }
    const QQuickItem* row = parentItem();
    domain::TaskId taskID{taskID_.toStdString()};
    current->reportFrame(taskID, row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
    reportedTo_ = current;
    reportedID_ = std::move(taskID);
}

void TaskListTaskPosition::withdraw() {
    // The QPointer reads as null once the tracker is destroyed; a second call finds nothing left
    // to remove.
    if (reportedTo_ != nullptr && reportedID_) {
        reportedTo_->removeFrame(*reportedID_);
    }
    reportedTo_ = nullptr;
    reportedID_.reset();
}

}  // namespace quorla::ui
