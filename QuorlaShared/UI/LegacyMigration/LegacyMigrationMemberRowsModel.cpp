/*
 * Serves member rows to a Qt view and takes whole new row lists through setRows. A new list is
 * compared with the current one by member key, which decides between a model reset and change
 * signals for single rows. data then reads the stored row for a role that QML knows by its name
 * from roleNames.
 */
#include "UI/LegacyMigration/LegacyMigrationMemberRowsModel.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <QString>

#include "UI/Identifiers/LegacyMigrationIdentifiers.h"

namespace quorla::ui {

LegacyMigrationMemberRowsModel::LegacyMigrationMemberRowsModel(QObject* parent)
    : QAbstractListModel(parent) {}

void LegacyMigrationMemberRowsModel::setRows(std::vector<LegacyMigrationMemberRow> rows) {
    // Lists of different lengths count as unequal too, so past the reset branch both have the same
    // size and indexing rows_ by row stays in range.
    const bool sameMembers =
        std::ranges::equal(rows, rows_, {}, &LegacyMigrationMemberRow::legacyMemberKey,
                           &LegacyMigrationMemberRow::legacyMemberKey);
    if (!sameMembers) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] != rows_[row]) {
            rows_[row] = std::move(rows[row]);
            const QModelIndex changed = index(static_cast<int>(row));
            // No roles are listed, which tells views that each role of the row may have changed.
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int LegacyMigrationMemberRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LegacyMigrationMemberRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const LegacyMigrationMemberRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case LabelRole:
            return QString::fromStdString(row.label);
        case ChosenRole:
            return row.chosen;
        case EnabledRole:
            return row.enabled;
        case IdentifierRole:
            // Built from the position, not the key, so a member that moves to another row gets
            // another identifier.
            return QString::fromStdString(LegacyMigrationIdentifiers::member(index.row()));
        default:
            return {};
    }
}

QHash<int, QByteArray> LegacyMigrationMemberRowsModel::roleNames() const {
    return {{LabelRole, "label"},
            {ChosenRole, "chosen"},
            {EnabledRole, "rowEnabled"},
            {IdentifierRole, "identifier"}};
}

}  // namespace quorla::ui
