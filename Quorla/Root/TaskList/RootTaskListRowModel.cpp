/*
 * Serves tasks to a view as list rows and builds a row's view data only when it is first asked
 * for. `setRows` reports a data change when the identifiers and their order stay the same, and a
 * model reset otherwise. `built_` has one slot per task; `invalidate` empties the slots so that
 * the next read builds again.
 */
#include "Quorla/Root/TaskList/RootTaskListRowModel.h"

#include <algorithm>
#include <utility>

#include <QQmlEngine>

#include "UI/Identifiers/TaskListIdentifiers.h"

namespace quorla::app {

// The host owns every row model, also those QML asks for through an invokable.
RootTaskListRowModel::RootTaskListRowModel(QObject* parent) : QAbstractListModel(parent) {
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void RootTaskListRowModel::setRows(std::vector<domain::Task> tasks, Build build,
                                   firestore::TaskRowDisplayConfig displaySettings) {
    // Compared before `tasks` is moved away. Going from a, b to b, a counts as different rows and
    // resets the model.
    const bool sameRows = std::ranges::equal(
        tasks, tasks_, [](const domain::Task& a, const domain::Task& b) { return a.id == b.id; });
    // Set before any signal goes out, because a view may read rows while it handles the signal.
    build_ = std::move(build);
    displaySettings_ = std::move(displaySettings);
    if (sameRows) {
        tasks_ = std::move(tasks);
        invalidate();
        return;
    }
    const int before = count();
    beginResetModel();
    tasks_ = std::move(tasks);
    built_.assign(tasks_.size(), std::nullopt);
    endResetModel();
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

void RootTaskListRowModel::invalidate() {
    built_.assign(tasks_.size(), std::nullopt);
    // An empty model has no last row to name, as `count() - 1` would be -1.
    if (!tasks_.empty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1));
    }
}

// The returned reference holds only until the slots are next assigned, by `setRows` or
// `invalidate`.
const ui::TaskListRowViewData& RootTaskListRowModel::row(std::size_t index) const {
    std::optional<ui::TaskListRowViewData>& kept = built_.at(index);
    if (!kept) {
        kept = build_(tasks_.at(index), index);
    }
    return *kept;
}

int RootTaskListRowModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : count();
}

QVariant RootTaskListRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) {
        return {};
    }
    const auto position = static_cast<std::size_t>(index.row());
    switch (role) {
        case rowRole:
            return QVariant::fromValue(ui::TaskListRowValue(row(position), displaySettings_));
        // This role and the task identifier read the task directly and do not build view data.
        case identifierRole:
            return QString::fromStdString(
                ui::TaskListIdentifiers::taskRow(tasks_[position].id.value));
        case taskIDRole:
            return QString::fromStdString(tasks_[position].id.value);
        default:
            return {};
    }
}

QHash<int, QByteArray> RootTaskListRowModel::roleNames() const {
    return {{rowRole, "row"}, {identifierRole, "identifier"}, {taskIDRole, "taskID"}};
}

}  // namespace quorla::app
