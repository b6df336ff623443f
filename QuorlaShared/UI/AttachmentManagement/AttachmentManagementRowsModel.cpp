/*
 * Keeps a QML list in step with a new set of attachment rows while disturbing the view as little
 * as it can. `setRows` first takes out the rows that are gone, then compares the order of the IDs:
 * if it matches, only changed rows are signalled, otherwise the model resets. `rows_` is altered
 * only between the matching begin and end calls, or before `dataChanged` when the row count stays
 * the same.
 */
#include "UI/AttachmentManagement/AttachmentManagementRowsModel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "UI/AttachmentManagement/AttachmentManagementIdentifiers.h"

namespace quorla::ui {

AttachmentManagementRowsModel::AttachmentManagementRowsModel(QObject* parent)
    : QAbstractListModel(parent) {}

void AttachmentManagementRowsModel::removeMissing(
    const std::vector<AttachmentManagementRow>& rows) {
    std::set<std::string> kept;
    for (const auto& row : rows) {
        kept.insert(row.attachmentId);
    }
    // Runs from the back so that an erase does not shift the rows still to be visited. Each
    // removal gets its own begin and end pair, as removed rows need not be adjacent.
    for (auto index = static_cast<int>(rows_.size()) - 1; index >= 0; --index) {
        if (!kept.contains(rows_[static_cast<std::size_t>(index)].attachmentId)) {
            beginRemoveRows({}, index, index);
            rows_.erase(rows_.begin() + index);
            endRemoveRows();
        }
    }
}

// With A, B, C shown, a new A, C removes B and signals C only if it changed. A new C, A or A, B,
// C, D resets the model, since moves and insertions are not signalled one by one.
void AttachmentManagementRowsModel::setRows(std::vector<AttachmentManagementRow> rows) {
    if (rows == rows_) {
        return;
    }
    removeMissing(rows);
    // Also false when the lengths differ, as with an added row or a repeated ID that now occurs
    // once less.
    const bool sameOrder = std::ranges::equal(rows, rows_, [](const auto& one, const auto& other) {
        return one.attachmentId == other.attachmentId;
    });
    if (!sameOrder) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // The new rows must be in place before the first signal, because views call `data` in
    // response. `previous` has the same length here, so one index serves both.
    const auto previous = std::exchange(rows_, std::move(rows));
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        // Compares whole rows, so a change in `taskId` alone is signalled too, although no role
        // shows it.
        if (rows_[index] != previous[index]) {
            // `this->` is needed because the loop variable hides the method `index`.
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int AttachmentManagementRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant AttachmentManagementRowsModel::data(const QModelIndex& index, int role) const {
    // Rejects an index that is invalid, out of range, from another model or below a row, so the
    // access that follows stays within `rows_`.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case AttachmentIdRole:
            return QString::fromStdString(row.attachmentId);
        case FileNameRole:
            return row.fileName;
        case MetadataRole:
            return row.metadata;
        case SymbolRole:
            return row.symbol;
        case ThumbnailRole:
            // SharedImage is not a type QVariant has a constructor for, so it is wrapped
            // explicitly.
            return QVariant::fromValue(row.thumbnail);
        case RowIdentifierRole:
            return QString::fromStdString(AttachmentManagementIdentifiers::row(row.attachmentId));
        case DeleteIdentifierRole:
            return QString::fromStdString(
                AttachmentManagementIdentifiers::delete_(row.attachmentId));
        default:
            return {};
    }
}

QHash<int, QByteArray> AttachmentManagementRowsModel::roleNames() const {
    return {
        {AttachmentIdRole, "attachmentId"},
        {FileNameRole, "fileName"},
        {MetadataRole, "metadata"},
        {SymbolRole, "symbol"},
        {ThumbnailRole, "thumbnail"},
        {RowIdentifierRole, "rowIdentifier"},
        {DeleteIdentifierRole, "deleteIdentifier"},
    };
}

}  // namespace quorla::ui
