// The list manager's rows for QML, with each row's identifiers and which of its actions are off.
#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

#include "AppLogic/ListManager/ListManagerRow.h"

namespace quorla::ui {

// Rows keep their place while the order stays, and a drag's new order is one row moved: a change
// of names, selection or the delete rule is then signalled row by row, so the delegates and the
// focused row survive; any other change resets the model. Which rows may be deleted is worked out
// once per change of the rows, not per read.
class ListManagerRowsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        ListIdRole = Qt::UserRole + 1,
        NameRole,
        SelectedRole,
        IdentifierRole,
        MenuIdentifierRole,
        DeleteDisabledRole,
    };

    explicit ListManagerRowsModel(QObject* parent = nullptr);

    void setRows(std::vector<app_logic::ListManagerRow> rows);
    [[nodiscard]] const std::vector<app_logic::ListManagerRow>& rows() const { return rows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    // Moves the one row whose move turns the shown order into `rows`' order; false when no single
    // move does.
    bool moveOneRow(const std::vector<app_logic::ListManagerRow>& rows);
    // Whether each of `rows` may not be deleted, in their order.
    [[nodiscard]] static std::vector<bool> deleteDisabled(
        const std::vector<app_logic::ListManagerRow>& rows);

    std::vector<app_logic::ListManagerRow> rows_;
    std::vector<bool> deleteDisabled_;
};

}  // namespace quorla::ui
