// The member rows of the legacy-migration member selection screen, for QML.
#pragma once

#include <vector>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>

#include "UI/LegacyMigration/LegacyMigrationMembersContent.h"

namespace quorla::ui {

// While the members keep their keys and order, a change of a row's check mark, label or enabled
// state is signalled row by row, so a toggle remakes no delegate; any other change resets the
// model.
class LegacyMigrationMemberRowsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        ChosenRole,
        EnabledRole,
        IdentifierRole,
    };

    explicit LegacyMigrationMemberRowsModel(QObject* parent = nullptr);

    void setRows(std::vector<LegacyMigrationMemberRow> rows);
    [[nodiscard]] const std::vector<LegacyMigrationMemberRow>& rows() const { return rows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<LegacyMigrationMemberRow> rows_;
};

}  // namespace quorla::ui
