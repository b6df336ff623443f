#include "UI/Components/UIKeyedRowsModel.h"

#include <QMetaProperty>
#include <QSet>

#include <optional>
#include <utility>

namespace quorla::ui {

namespace {

// The keys in order, or nothing when one is empty or repeated.
std::optional<QStringList> uniqueKeys(const QVariantList& rows) {
    QStringList keys;
    QSet<QString> seen;
    for (const QVariant& row : rows) {
        QString key = UIKeyedRowsModel::keyOf(row);
        if (key.isEmpty() || seen.contains(key)) {
            return std::nullopt;
        }
        seen.insert(key);
        keys.append(std::move(key));
    }
    return keys;
}

}  // namespace

UIKeyedRowsModel::UIKeyedRowsModel(QObject* parent) : QAbstractListModel(parent) {}

QString UIKeyedRowsModel::keyOf(const QVariant& value) {
    const QMetaObject* meta = value.metaType().metaObject();
    if (meta == nullptr) {
        return {};
    }
    const int property = meta->indexOfProperty("id");
    return property < 0 ? QString()
                        : meta->property(property).readOnGadget(value.constData()).toString();
}

void UIKeyedRowsModel::setRows(const QVariantList& rows) {
    if (rows == rows_) {
        return;
    }
    const std::optional<QStringList> keys = uniqueKeys(rows);
    const QSet<QString> kept = keys ? QSet<QString>(keys->begin(), keys->end()) : QSet<QString>();
    QStringList survivors;
    for (const QString& key : std::as_const(keys_)) {
        if (kept.contains(key)) {
            survivors.append(key);
        }
    }
    QStringList keptInNewOrder;
    if (keys) {
        const QSet<QString> old(keys_.begin(), keys_.end());
        for (const QString& key : *keys) {
            if (old.contains(key)) {
                keptInNewOrder.append(key);
            }
        }
    }
    if (!keys || survivors != keptInNewOrder) {
        reset(rows);
    } else {
        removeMissing(kept);
        insertAndUpdate(rows, *keys);
    }
    Q_EMIT rowsChanged();
}

void UIKeyedRowsModel::reset(const QVariantList& rows) {
    beginResetModel();
    rows_ = rows;
    keys_.clear();
    for (const QVariant& row : rows) {
        keys_.append(keyOf(row));
    }
    endResetModel();
}

void UIKeyedRowsModel::removeMissing(const QSet<QString>& kept) {
    for (auto last = static_cast<int>(keys_.size()) - 1; last >= 0; --last) {
        if (kept.contains(keys_[last])) {
            continue;
        }
        int first = last;
        while (first > 0 && !kept.contains(keys_[first - 1])) {
            --first;
        }
        beginRemoveRows({}, first, last);
        rows_.remove(first, last - first + 1);
        keys_.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }
}

// The rows that stay are in `keys`' order here: every other key is new and goes in at its place.
void UIKeyedRowsModel::insertAndUpdate(const QVariantList& rows, const QStringList& keys) {
    const auto count = static_cast<int>(keys.size());
    for (int index = 0; index < count;) {
        if (index < keys_.size() && keys_[index] == keys[index]) {
            if (rows_[index] != rows[index]) {
                rows_[index] = rows[index];
                const QModelIndex changed = this->index(index);
                Q_EMIT dataChanged(changed, changed, {RowRole});
            }
            ++index;
            continue;
        }
        // New rows up to the next row that stays (keys are never empty).
        const QString next = index < keys_.size() ? keys_[index] : QString();
        int end = index + 1;
        while (end < count && keys[end] != next) {
            ++end;
        }
        beginInsertRows({}, index, end - 1);
        for (int at = index; at < end; ++at) {
            rows_.insert(at, rows[at]);
            keys_.insert(at, keys[at]);
        }
        endInsertRows();
        index = end;
    }
}

int UIKeyedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant UIKeyedRowsModel::data(const QModelIndex& index, int role) const {
    if (role != RowRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return rows_[index.row()];
}

QHash<int, QByteArray> UIKeyedRowsModel::roleNames() const {
    return {{RowRole, "row"}};
}

}  // namespace quorla::ui
