// The rows of one task page or Today section as a list model whose delegates ask for each row's
// view data: a row is built only when asked for and then kept until the rows are handed over
// again or invalidated.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>

#include "Domain/Task/Task.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "UI/TaskList/TaskListRowValue.h"
#include "UI/TaskList/TaskListRowViewData.h"

namespace quorla::app {

// Main thread only. Roles: `row` (a taskListRow), `identifier` (the row's accessibility
// identifier) and `taskID`. New rows with the same task identifiers in the same order keep the
// delegates (one dataChanged); any other change resets the model.
class RootTaskListRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task list host")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The view data of the task at a position of the rows.
    using Build = std::function<ui::TaskListRowViewData(const domain::Task&, std::size_t)>;

    enum Role { rowRole = Qt::UserRole + 1, identifierRole, taskIDRole };

    explicit RootTaskListRowModel(QObject* parent = nullptr);

    void setRows(std::vector<domain::Task> tasks, Build build,
                 firestore::TaskRowDisplayConfig displaySettings);
    // Forgets every built row; the delegates ask again.
    void invalidate();

    [[nodiscard]] int count() const { return static_cast<int>(tasks_.size()); }
    [[nodiscard]] const std::vector<domain::Task>& tasks() const { return tasks_; }
    // The view data at `index`, built now unless kept.
    [[nodiscard]] const ui::TaskListRowViewData& row(std::size_t index) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    std::vector<domain::Task> tasks_;
    Build build_;
    firestore::TaskRowDisplayConfig displaySettings_ =
        firestore::TaskRowDisplayConfig::defaultValue();
    mutable std::vector<std::optional<ui::TaskListRowViewData>> built_;
};

}  // namespace quorla::app
