// The rows of the announcements timeline, one per announcement of the feed, in its order.
#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QUrl>

#include "AppLogic/Announcements/Announcement.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// A row is first (last) when its ID is the first (last) announcement's, so a repeated ID is shown
// twice and each copy takes the place of that ID. An image or link whose URL does not read is
// left out (`hasImage`, `hasLink` false). Main thread only.
class AnnouncementRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the announcements screen's model")

public:
    enum Role {
        announcementIdRole = Qt::UserRole + 1,
        titleRole,
        bodyRole,
        dateTextRole,
        isFirstRole,
        isLastRole,
        hasImageRole,
        imageURLRole,
        imageWidthRole,
        imageHeightRole,
        hasLinkRole,
        linkURLRole,
        dateIdentifierRole,
        linkIdentifierRole,
        imageIdentifierRole,
    };

    explicit AnnouncementRowsModel(QObject* parent = nullptr);
    ~AnnouncementRowsModel() override;

    // Resets the rows when the announcements differ from those shown, dates in `locale`.
    void setAnnouncements(std::vector<app_logic::Announcement> announcements,
                          l10n::AppLocale locale);
    // Writes every date again in `locale`; rows stay.
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Row {
        app_logic::Announcement announcement;
        QString dateText;
        std::optional<QUrl> imageURL;
        std::optional<QUrl> linkURL;
        bool isFirst = false;
        bool isLast = false;
    };

    void writeDates();

    std::vector<app_logic::Announcement> announcements_;
    std::vector<Row> rows_;
    l10n::AppLocale locale_ = l10n::fallback;
};

}  // namespace quorla::ui
