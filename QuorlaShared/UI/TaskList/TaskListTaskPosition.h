// What a task row carries so its page knows where the row is: it reports the row's frame to the
// page's scroll position tracker.
#pragma once

#include <optional>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "Domain/Core/Identifiers.h"
#include "UI/TaskList/MacTaskListScrollPositionTracker.h"

namespace quorla::ui {

// Placed directly in the row: its parent is the row. The row's scene rectangle goes to the
// tracker of `Env.scrollPositionTracker` when the row moves or resizes and whenever the nearest
// Flickable above scrolls (Qt Quick moves a ListView's content, not its delegates). The frame is
// removed when the item is hidden, destroyed, given another task or another tracker. Without a
// tracker or a task it reports nothing.
class TaskListTaskPosition : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString taskID READ taskID WRITE setTaskID NOTIFY taskIDChanged)

public:
    explicit TaskListTaskPosition(QQuickItem* parent = nullptr);
    ~TaskListTaskPosition() override;

    [[nodiscard]] const QString& taskID() const { return taskID_; }
    void setTaskID(const QString& taskID);

Q_SIGNALS:
    void taskIDChanged();

protected:
    void classBegin() override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private Q_SLOTS:
    void report();

private:
    [[nodiscard]] bool shown() const;
    [[nodiscard]] MacTaskListScrollPositionTracker* tracker() const;
    // Follows the row's geometry and the nearest Flickable's content position.
    void watchSurroundings();
    void withdraw();

    QString taskID_;
    QPointer<MacTaskListScrollPositionTracker> reportedTo_;
    std::optional<domain::TaskId> reportedID_;
    std::vector<QMetaObject::Connection> watches_;
};

}  // namespace quorla::ui
