// The attachment management rows for QML, keyed by attachment identifier.
#pragma once

#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QString>

#include "UI/Components/SharedImage.h"

namespace quorla::ui {

// Everything one row shows, its texts already in the screen's locale.
struct AttachmentManagementRow {
    std::string attachmentId;
    std::string taskId;
    QString fileName;
    QString metadata;
    // Shown while there is no thumbnail.
    QString symbol;
    SharedImage thumbnail;

    bool operator==(const AttachmentManagementRow&) const = default;
};

// Rows that stay keep their place in the view: removed ones are removed, changed ones signalled
// on their own; any other new order resets the model.
class AttachmentManagementRowsModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        AttachmentIdRole = Qt::UserRole + 1,
        FileNameRole,
        MetadataRole,
        SymbolRole,
        ThumbnailRole,
        RowIdentifierRole,
        DeleteIdentifierRole,
    };

    explicit AttachmentManagementRowsModel(QObject* parent = nullptr);

    void setRows(std::vector<AttachmentManagementRow> rows);
    [[nodiscard]] const std::vector<AttachmentManagementRow>& rows() const { return rows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void removeMissing(const std::vector<AttachmentManagementRow>& rows);

    std::vector<AttachmentManagementRow> rows_;
};

}  // namespace quorla::ui
