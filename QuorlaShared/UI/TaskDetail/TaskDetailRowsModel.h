// One list of the task detail's rows (its subtasks, comments or attachments) for a Repeater, kept
// across the host's rebuilds so that a row's delegate lives as long as the row.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>

namespace quorla::ui {

// Roles: "identity" (the row's bytes), "rowID" (its identifier) and "values" (what its view shows,
// a map). `apply` turns the rows into the new list by identity with the fewest removes, moves and
// inserts, in that order, and reports a kept row whose values changed as changed; a list that
// repeats an identity is taken whole, as a reset, unless every identity keeps its place. Main
// thread only.
class TaskDetailRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task detail screen's model")

public:
    struct Row {
        QByteArray identity;
        QString id;
        QVariantMap values;

        bool operator==(const Row&) const = default;
    };

    enum Role { IdentityRole = Qt::UserRole + 1, RowIDRole, ValuesRole };

    explicit TaskDetailRowsModel(QObject* parent = nullptr);

    void apply(std::vector<Row> rows);
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void removeRowsNotIn(const std::vector<Row>& next);
    void moveKeptRowsInto(const std::vector<Row>& next);
    void insertRowsOf(const std::vector<Row>& next);
    void updateValuesOf(const std::vector<Row>& next);

    std::vector<Row> rows_;
};

}  // namespace quorla::ui
