/*
 * Turns each new list of rows into the smallest set of model signals it can, so that views keep
 * their delegates. `setRows` takes the key of every row and checks that the keys are usable and
 * the staying rows keep their order. If so, it removes the missing rows first and then inserts and
 * updates in one forward pass; otherwise it resets. `rows_` and `keys_` run in parallel, and every
 * change must touch both.
 */
#include "UI/Components/UIKeyedRowsModel.h"

#include <QMetaProperty>
#include <QSet>

#include <utility>

namespace quorla::ui {

namespace {

QStringList keysOf(const QVariantList& rows) {
    QStringList keys;
    keys.reserve(rows.size());
    for (const QVariant& row : rows) {
        keys.append(UIKeyedRowsModel::keyOf(row));
    }
    return keys;
}

// Whether every key is there and none is repeated (`distinct` holds `keys`).
bool usable(const QStringList& keys, const QSet<QString>& distinct) {
    return distinct.size() == keys.size() && !distinct.contains(QString());
}

// Whether the keys both lists hold come in the same order in each (`inAfter` holds `after`).
bool keepsOrder(const QStringList& before, const QStringList& after, const QSet<QString>& inAfter) {
    const QSet<QString> inBefore(before.begin(), before.end());
    QStringList stayingBefore;
    for (const QString& key : before) {
        if (inAfter.contains(key)) {
            stayingBefore.append(key);
        }
    }
    QStringList stayingAfter;
    for (const QString& key : after) {
        if (inBefore.contains(key)) {
            stayingAfter.append(key);
        }
    }
    return stayingBefore == stayingAfter;
}

}  // namespace

UIKeyedRowsModel::UIKeyedRowsModel(QObject* parent) : QAbstractListModel(parent) {}

QString UIKeyedRowsModel::keyOf(const QVariant& value) {
    const QMetaObject* meta = value.metaType().metaObject();
    // Numbers, strings and maps have no meta-object; their empty key makes `setRows` reset the
    // model.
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
    QStringList keys = keysOf(rows);
    const QSet<QString> distinct(keys.begin(), keys.end());
    if (usable(keys, distinct) && keepsOrder(keys_, keys, distinct)) {
        removeMissing(distinct);
        insertAndUpdate(rows, keys);
    } else {
        beginResetModel();
        rows_ = rows;
        keys_ = std::move(keys);
        endResetModel();
    }
    Q_EMIT rowsChanged();
}

// Walks backwards so that a removal does not shift the rows still to be checked, and joins
// neighbours into one signal. With a, b, c, d and a, d kept, `last` stops at 2, `first` goes down
// to 1, and rows 1 to 2 leave together.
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
