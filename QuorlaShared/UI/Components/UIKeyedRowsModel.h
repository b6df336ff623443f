// A list model over values that carry their own key, for views whose rows must outlive a new list.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace quorla::ui {

// `rows` are values (gadgets) with an `id` property. A new list that keeps the remaining rows in
// their order removes the missing ones, inserts the new ones and signals each changed row on its
// own, so a view keeps the delegates of every row that stays; a new order, a repeated or empty
// key resets the model. Each row is the role `row`.
class UIKeyedRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    explicit UIKeyedRowsModel(QObject* parent = nullptr);

    [[nodiscard]] const QVariantList& rows() const { return rows_; }
    void setRows(const QVariantList& rows);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The value's `id` property as text; empty for a value without one.
    [[nodiscard]] static QString keyOf(const QVariant& value);

Q_SIGNALS:
    void rowsChanged();

private:
    void removeMissing(const QSet<QString>& kept);
    void insertAndUpdate(const QVariantList& rows, const QStringList& keys);

    QVariantList rows_;
    QStringList keys_;
};

}  // namespace quorla::ui
