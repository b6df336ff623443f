#include "UI/TaskDetail/TaskDetailRowsModel.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "UI/Components/KeyedRowSteps.h"

namespace quorla::ui {
namespace {

using Row = TaskDetailRowsModel::Row;

struct IdentityHash {
    std::size_t operator()(const QByteArray& bytes) const { return qHash(bytes); }
};

using Positions = std::unordered_map<QByteArray, std::size_t, IdentityHash>;

Positions positionsOf(const std::vector<Row>& rows) {
    Positions positions;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        positions.emplace(rows[index].identity, index);
    }
    return positions;
}

bool repeatsAnIdentity(const std::vector<Row>& rows) {
    return positionsOf(rows).size() != rows.size();
}

bool holds(const std::vector<Row>& rows, const QByteArray& identity) {
    return std::ranges::find(rows, identity, &Row::identity) != rows.end();
}

int toInt(std::size_t index) {
    return static_cast<int>(index);
}

}  // namespace

TaskDetailRowsModel::TaskDetailRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void TaskDetailRowsModel::apply(std::vector<Row> rows) {
    // The common case, values changed in place, without the maps the moves need.
    if (std::ranges::equal(rows_, rows, {}, &Row::identity, &Row::identity)) {
        updateValuesOf(rows);
        return;
    }
    if (repeatsAnIdentity(rows) || repeatsAnIdentity(rows_)) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    removeRowsNotIn(rows);
    moveKeptRowsInto(rows);
    insertRowsOf(rows);
    updateValuesOf(rows);
}

void TaskDetailRowsModel::removeRowsNotIn(const std::vector<Row>& next) {
    const Positions wanted = positionsOf(next);
    // From the end, each run of leaving rows at once.
    std::size_t end = rows_.size();
    while (end > 0) {
        if (wanted.contains(rows_[end - 1].identity)) {
            --end;
            continue;
        }
        std::size_t begin = end - 1;
        while (begin > 0 && !wanted.contains(rows_[begin - 1].identity)) {
            --begin;
        }
        beginRemoveRows(QModelIndex(), toInt(begin), toInt(end - 1));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(begin),
                    rows_.begin() + static_cast<std::ptrdiff_t>(end));
        endRemoveRows();
        end = begin;
    }
}

void TaskDetailRowsModel::moveKeptRowsInto(const std::vector<Row>& next) {
    const Positions target = positionsOf(next);
    std::vector<std::size_t> order;
    order.reserve(rows_.size());
    for (const Row& row : rows_) {
        order.push_back(target.at(row.identity));
    }
    const std::vector<bool> stays = longestIncreasingRun(order);
    std::unordered_set<QByteArray, IdentityHash> settled;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (stays[index]) {
            settled.insert(rows_[index].identity);
        }
    }
    // In the new order, each moving row goes right after the settled row before it; the settled
    // rows then stay in the new order among themselves.
    const auto indexOf = [this](const QByteArray& identity) {
        return static_cast<std::size_t>(std::ranges::find(rows_, identity, &Row::identity) -
                                        rows_.begin());
    };
    std::optional<QByteArray> before;
    for (const Row& wanted : next) {
        if (!holds(rows_, wanted.identity)) {
            continue;
        }
        if (!settled.contains(wanted.identity)) {
            const std::size_t from = indexOf(wanted.identity);
            const std::size_t destination = before ? indexOf(*before) + 1 : 0;
            if (from != destination) {
                beginMoveRows(QModelIndex(), toInt(from), toInt(from), QModelIndex(),
                              toInt(destination));
                Row moving = std::move(rows_[from]);
                rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
                const std::size_t insertAt = from < destination ? destination - 1 : destination;
                rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                             std::move(moving));
                endMoveRows();
            }
            settled.insert(wanted.identity);
        }
        before = wanted.identity;
    }
}

void TaskDetailRowsModel::insertRowsOf(const std::vector<Row>& next) {
    // The kept rows are in the new order now: each run of new rows goes in at its place.
    std::size_t index = 0;
    while (index < next.size()) {
        if (index < rows_.size() && rows_[index].identity == next[index].identity) {
            ++index;
            continue;
        }
        std::size_t end = index;
        while (end < next.size() && !holds(rows_, next[end].identity)) {
            ++end;
        }
        beginInsertRows(QModelIndex(), toInt(index), toInt(end - 1));
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index),
                     next.begin() + static_cast<std::ptrdiff_t>(index),
                     next.begin() + static_cast<std::ptrdiff_t>(end));
        endInsertRows();
        index = end;
    }
}

void TaskDetailRowsModel::updateValuesOf(const std::vector<Row>& next) {
    for (std::size_t index = 0; index < next.size(); ++index) {
        if (rows_[index] != next[index]) {
            rows_[index] = next[index];
            const QModelIndex changed = createIndex(toInt(index), 0);
            Q_EMIT dataChanged(changed, changed, {RowIDRole, ValuesRole});
        }
    }
}

int TaskDetailRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : toInt(rows_.size());
}

QVariant TaskDetailRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdentityRole:
            return row.identity;
        case RowIDRole:
            return row.id;
        case ValuesRole:
            return row.values;
        default:
            return {};
    }
}

QHash<int, QByteArray> TaskDetailRowsModel::roleNames() const {
    return {{IdentityRole, "identity"}, {RowIDRole, "rowID"}, {ValuesRole, "values"}};
}

}  // namespace quorla::ui
