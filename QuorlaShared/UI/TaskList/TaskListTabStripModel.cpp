/*
 * Mirrors the lists and the Today count of a screen model and decides when the strip should
 * scroll. `setScreen` connects the screen's signals to `follow`, which compares the inputs with
 * the cached copies, and to `scheduleScroll`. The view answers `scrollDue` with its own geometry
 * through `offset`. Selection and navigation go straight back to the screen.
 */
#include "UI/TaskList/TaskListTabStripModel.h"

#include <QTimer>
#include <QVariantMap>

#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/TaskList/TaskListTabStripLogic.h"

namespace quorla::ui {

TaskListTabStripModel::TaskListTabStripModel(QObject* parent) : QObject(parent) {}

void TaskListTabStripModel::setScreen(TaskListScreenModel* screen) {
    if (screen_ == screen) {
        return;
    }
    // The old screen's connections go first, so its signals can no longer act on the state of the
    // new one.
    for (const QMetaObject::Connection& connection : connections_) {
        disconnect(connection);
    }
    connections_.clear();
    screen_ = screen;
    if (screen_) {
        connections_.append(connect(screen_, &TaskListScreenModel::chromeChanged, this,
                                    &TaskListTabStripModel::follow));
        connections_.append(connect(screen_, &TaskListScreenModel::tabsChanged, this,
                                    [this] { scheduleScroll(screen_->shownTabKey()); }));
    }
    Q_EMIT screenChanged();
    // Also runs without a screen, which empties the cached lists and count.
    follow();
    // `follow` schedules nothing when the new screen has equal lists, so the scroll is requested
    // here as well.
    if (screen_) {
        scheduleScroll(screen_->shownTabKey());
    }
}

// `chromeChanged` carries no detail, so the inputs are compared with the cached copies. Each copy
// is stored before its signal fires, because handlers read the new value back through the getters.
void TaskListTabStripModel::follow() {
    std::vector<TaskListChoice> lists =
        screen_ ? screen_->inputs().lists : std::vector<TaskListChoice>{};
    const std::optional<std::int64_t> todayCount =
        screen_ ? screen_->inputs().todayCount : std::nullopt;
    if (todayCount != todayCount_) {
        todayCount_ = todayCount;
        Q_EMIT todayCountChanged();
    }
    // The comparison covers `selected` too, so moving the selection alone counts as a change of
    // the lists.
    if (lists != lists_) {
        lists_ = std::move(lists);
        Q_EMIT listsChanged();
        if (screen_) {
            scheduleScroll(screen_->shownTabKey());
        }
    }
}

QVariantList TaskListTabStripModel::lists() const {
    QVariantList entries;
    for (const TaskListChoice& list : lists_) {
        entries.append(QVariantMap{
            {QStringLiteral("key"), QString::fromStdString(TaskListTab::list(list.id).key())},
            {QStringLiteral("label"), QString::fromStdString(list.label)},
            {QStringLiteral("identifier"),
             QString::fromStdString(TaskListIdentifiers::listRow(list.id))},
        });
    }
    return entries;
}

QVariant TaskListTabStripModel::todayCount() const {
    // An invalid variant reaches QML as undefined, which keeps a missing count distinct from 0.
    return todayCount_ ? QVariant::fromValue(static_cast<qint64>(*todayCount_)) : QVariant();
}

void TaskListTabStripModel::selectTab(const QString& key) {
    if (screen_) {
        screen_->selectTab(key);
    }
}

void TaskListTabStripModel::openLists() {
    if (screen_ && screen_->inputs().onNavigate) {
        screen_->inputs().onNavigate(app_logic::ListsRoute{});
    }
}

void TaskListTabStripModel::scheduleScroll(const QString& key) {
    // With `this` as context, the call is dropped if the model is destroyed first. If tab A and
    // then tab B are shown before the loop turns, the call for A finds B shown and emits nothing.
    QTimer::singleShot(0, this, [this, key] {
        if (screen_ && screen_->shownTabKey() == key) {
            Q_EMIT scrollDue(key);
        }
    });
}

double TaskListTabStripModel::offset(const QString& key, double tabX, double tabWidth,
                                     double listsX, double listsWidth, double contentWidth,
                                     double viewportWidth, double margin, bool rightToLeft) const {
    const std::optional<TaskListTab> tab = TaskListTab::fromKey(key.toStdString());
    // Without a screen there are no tabs to place the key among, so the answer is 0 as well.
    if (!tab || !screen_) {
        return 0;
    }
    return tabStripOffset(*tab, screen_->tabs(),
                          {.tab = {tabX, tabWidth},
                           .listsButton = {listsX, listsWidth},
                           .contentWidth = contentWidth,
                           .viewportWidth = viewportWidth,
                           .margin = margin},
                          rightToLeft);
}

}  // namespace quorla::ui
