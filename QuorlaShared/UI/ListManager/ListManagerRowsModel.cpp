/*
 * Holds the list rows and, beside them, one flag per row that says whether its delete action is
 * off, and announces each new set of rows with the narrowest signal that fits. setRows first
 * compares the order of the ids: an unchanged order or a single moved row keeps the model's rows
 * alive and is followed by a signal for each row whose content differs, while anything else resets
 * the model. The two vectors have the same length and order, and every path changes both, because
 * data reads them with one index.
 */
#include "UI/ListManager/ListManagerRowsModel.h"

#include <algorithm>
#include <utility>

#include <QString>

#include "AppLogic/ListManager/ListManagerFlowLogic.h"
#include "UI/Identifiers/ListManagerIdentifiers.h"

namespace quorla::ui {
namespace {

// Looks at ids only, so a renamed or newly selected row still counts as the same. Lists of
// different length are unequal, which sends an added or removed row to the reset.
bool sameOrder(const std::vector<app_logic::ListManagerRow>& left,
               const std::vector<app_logic::ListManagerRow>& right) {
    return std::ranges::equal(
        left, right, [](const auto& one, const auto& other) { return one.id == other.id; });
}

}  // namespace

// Cuts off the equal start and end and tests whether the rest is shifted by one place. From A B C
// D to A C D B, first is 1 and last is 4; B C D became C D B, so B moved down. Nothing is changed
// when it returns false.
bool ListManagerRowsModel::moveOneRow(const std::vector<app_logic::ListManagerRow>& rows) {
    if (rows.size() != rows_.size()) {
        return false;
    }
    const auto sameID = [](const auto& one, const auto& other) { return one.id == other.id; };
    std::size_t first = 0;
    while (first < rows.size() && sameID(rows[first], rows_[first])) {
        ++first;
    }
    std::size_t last = rows.size();
    while (last > first && sameID(rows[last - 1], rows_[last - 1])) {
        --last;
    }
    // One differing place means another id, not a move. The test also keeps the shortened ranges
    // below valid.
    if (last - first < 2) {
        return false;
    }
    const auto from = [&](std::size_t index) { return rows_.begin() + static_cast<long>(index); };
    const auto to = [&](std::size_t index) { return rows.begin() + static_cast<long>(index); };
    int source = 0;
    int destination = 0;
    // Down: the first row of the changed range went to its end; up: the last went to its start.
    if (std::equal(from(first + 1), from(last), to(first), to(last - 1), sameID) &&
        sameID(rows_[first], rows[last - 1])) {
        // Two swapped neighbours fit both tests and count as a move down: A B to B A gives source
        // 0 and destination 2.
        source = static_cast<int>(first);
        destination = static_cast<int>(last);
    } else if (std::equal(from(first), from(last - 1), to(first + 1), to(last), sameID) &&
               sameID(rows_[last - 1], rows[first])) {
        // From A B C D to A D B C gives source 3 and destination 1.
        source = static_cast<int>(last - 1);
        destination = static_cast<int>(first);
    } else {
        return false;
    }
    // Qt counts the destination before the row is taken out, as the row it will stand in front of.
    // It must not be the source or the place right after it, which the minimum range of two rules
    // out.
    beginMoveRows({}, source, source, {}, destination);
    // Taking the row out shifts those after it up by one, so in the first example destination 4
    // becomes index 3.
    const int target = destination > source ? destination - 1 : destination;
    auto moved = rows_[static_cast<std::size_t>(source)];
    rows_.erase(from(static_cast<std::size_t>(source)));
    rows_.insert(from(static_cast<std::size_t>(target)), std::move(moved));
    // Read into a plain bool before the erase, since an element of vector<bool> may be a proxy
    // that would then refer to another row's flag.
    const bool movedDisabled = deleteDisabled_[static_cast<std::size_t>(source)];
    deleteDisabled_.erase(deleteDisabled_.begin() + source);
    deleteDisabled_.insert(deleteDisabled_.begin() + target, movedDisabled);
    endMoveRows();
    return true;
}

ListManagerRowsModel::ListManagerRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void ListManagerRowsModel::setRows(std::vector<app_logic::ListManagerRow> rows) {
    if (rows == rows_) {
        return;
    }
    // Worked out before `rows` is moved from.
    std::vector<bool> disabled = deleteDisabled(rows);
    if (!sameOrder(rows, rows_) && !moveOneRow(rows)) {
        beginResetModel();
        rows_ = std::move(rows);
        deleteDisabled_ = std::move(disabled);
        endResetModel();
        return;
    }
    // A moved row took its flag along; the flags are compared as the rows now stand.
    const auto previous = std::exchange(rows_, std::move(rows));
    const auto previousDisabled = std::exchange(deleteDisabled_, std::move(disabled));
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        // Both are compared, because a row's flag can change while the row itself stays equal.
        if (rows_[index] != previous[index] || deleteDisabled_[index] != previousDisabled[index]) {
            const QModelIndex changed = this->index(static_cast<int>(index));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

// A flat list: a valid parent is a row, and rows have no children.
int ListManagerRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The rule gets the whole list along with each row, so a change to one row can alter the flags of
// others and all are worked out together. A row whose actions hold no `remove` counts as disabled.
std::vector<bool> ListManagerRowsModel::deleteDisabled(
    const std::vector<app_logic::ListManagerRow>& rows) {
    std::vector<app_logic::ListManagerFlowList> lists;
    lists.reserve(rows.size());
    for (const auto& each : rows) {
        lists.push_back(each.flowList());
    }
    std::vector<bool> disabled;
    disabled.reserve(rows.size());
    for (const auto& list : lists) {
        bool rowDisabled = true;
        for (const auto& available : app_logic::ListManagerFlowLogic::actions(list, lists)) {
            if (available.action == app_logic::ListManagerMenuAction::remove) {
                rowDisabled = available.disabled;
                break;
            }
        }
        disabled.push_back(rowDisabled);
    }
    return disabled;
}

QVariant ListManagerRowsModel::data(const QModelIndex& index, int role) const {
    // Turns away invalid indexes, those of another model and rows past the end, before the vectors
    // are read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const auto& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ListIdRole:
            return QString::fromStdString(row.id.value);
        case NameRole:
            return QString::fromStdString(row.name);
        case SelectedRole:
            return row.isSelected;
        case IdentifierRole:
            return QString::fromStdString(ListManagerIdentifiers::row(row.id.value));
        case MenuIdentifierRole:
            return QString::fromStdString(ListManagerIdentifiers::rowMenu(row.id.value));
        case DeleteDisabledRole:
            return static_cast<bool>(deleteDisabled_[static_cast<std::size_t>(index.row())]);
        default:
            return {};
    }
}

QHash<int, QByteArray> ListManagerRowsModel::roleNames() const {
    return {
        {ListIdRole, "listId"},
        {NameRole, "name"},
        {SelectedRole, "selected"},
        {IdentifierRole, "identifier"},
        {MenuIdentifierRole, "menuIdentifier"},
        {DeleteDisabledRole, "deleteDisabled"},
    };
}

}  // namespace quorla::ui
