// What the task list's tab strip shows of the screen's inputs, and when it scrolls.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "UI/TaskList/TaskListScreenModel.h"
#include "UI/TaskList/TaskListScreenValues.h"

namespace quorla::ui {

// Follows `screen`; signals fire only on a real change. A change of the shown tab or of the
// lists (entry by entry) schedules a scroll to the shown tab, as the view does for its geometry
// and direction. A scheduled scroll runs on the next turn of the loop, after the current layout:
// `scrollDue(key)` when its tab is still the shown one, else nothing. Main thread only.
//
//     TaskListTabStripModel { screen: host.screen }
class TaskListTabStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        quorla::ui::TaskListScreenModel* screen READ screen WRITE setScreen NOTIFY screenChanged)
    // {key, label, identifier} for each list, in tab order; `key` is the TaskListTab key.
    Q_PROPERTY(QVariantList lists READ lists NOTIFY listsChanged)
    // The Today tab's count, or undefined.
    Q_PROPERTY(QVariant todayCount READ todayCount NOTIFY todayCountChanged)

public:
    explicit TaskListTabStripModel(QObject* parent = nullptr);

    [[nodiscard]] TaskListScreenModel* screen() const { return screen_; }
    void setScreen(TaskListScreenModel* screen);
    [[nodiscard]] QVariantList lists() const;
    [[nodiscard]] QVariant todayCount() const;

    // `key` is a TaskListTab key.
    Q_INVOKABLE void selectTab(const QString& key);
    Q_INVOKABLE void openLists();
    Q_INVOKABLE void scheduleScroll(const QString& key);
    // tabStripOffset for the tab of `key` among the screen's tabs; 0 for an unknown key.
    Q_INVOKABLE double offset(const QString& key, double tabX, double tabWidth, double listsX,
                              double listsWidth, double contentWidth, double viewportWidth,
                              double margin, bool rightToLeft) const;

Q_SIGNALS:
    void screenChanged();
    void listsChanged();
    void todayCountChanged();
    void scrollDue(const QString& key);

private:
    void follow();

    QPointer<TaskListScreenModel> screen_;
    QList<QMetaObject::Connection> connections_;
    std::vector<TaskListChoice> lists_;
    std::optional<std::int64_t> todayCount_;
};

}  // namespace quorla::ui
