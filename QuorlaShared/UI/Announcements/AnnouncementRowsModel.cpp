/*
 * Turns announcements into rows a QML list can read, with URLs parsed and dates written in advance
 * so that most roles only return stored values. A new feed rebuilds the rows within a model reset;
 * a new locale alone rewrites the date texts in place and signals just that role. Both paths end
 * in `writeDates`, which reads `rows_` and `locale_`, so these must be set before it runs.
 */
#include "UI/Announcements/AnnouncementRowsModel.h"

#include <utility>

#include "UI/Announcements/AnnouncementDateFormatter.h"
#include "UI/Announcements/AnnouncementURL.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {
namespace {

QString announcementText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

AnnouncementRowsModel::AnnouncementRowsModel(QObject* parent) : QAbstractListModel(parent) {}

AnnouncementRowsModel::~AnnouncementRowsModel() = default;

void AnnouncementRowsModel::setAnnouncements(std::vector<app_logic::Announcement> announcements,
                                             l10n::AppLocale locale) {
    // A reset makes views drop and rebuild their delegates, so an identical feed in the same
    // locale must not cause one.
    if (announcements == announcements_ && locale == locale_) {
        return;
    }
    beginResetModel();
    announcements_ = std::move(announcements);
    locale_ = locale;
    rows_.clear();
    rows_.reserve(announcements_.size());
    // Taken from `announcements_` after the move, since the parameter no longer holds the feed.
    // Both are null for an empty feed, where the loop that dereferences them does not run. They
    // point into the vector, so it must not change during the loop.
    const std::string* firstID = announcements_.empty() ? nullptr : &announcements_.front().id;
    const std::string* lastID = announcements_.empty() ? nullptr : &announcements_.back().id;
    for (const app_logic::Announcement& announcement : announcements_) {
        // First and last go by ID, not by position. For the IDs a, b, a both ends are "a", so rows
        // 0 and 2 are each first and last, and row 1 is neither.
        Row row{.announcement = announcement,
                .dateText = {},
                .imageURL = announcement.image ? parsedAnnouncementURL(announcement.image->url)
                                               : std::nullopt,
                .linkURL = announcement.linkURL ? parsedAnnouncementURL(*announcement.linkURL)
                                                : std::nullopt,
                .isFirst = announcement.id == *firstID,
                .isLast = announcement.id == *lastID};
        rows_.push_back(std::move(row));
    }
    // Must come before `endResetModel`, on which views read the rows again; later, they would show
    // empty dates with no signal to refresh them.
    writeDates();
    endResetModel();
}

void AnnouncementRowsModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    writeDates();
    // Without rows there is no valid index to signal: the last row would be -1. Naming the role
    // lets views leave the other bindings alone.
    if (!rows_.empty()) {
        Q_EMIT dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {dateTextRole});
    }
}

// Makes one formatter for all rows, since making it is the costly part, and none when there are no
// rows. It signals nothing itself: the caller must be within a reset or emit `dataChanged`
// afterwards.
void AnnouncementRowsModel::writeDates() {
    if (rows_.empty()) {
        return;
    }
    const AnnouncementDateFormatter formatter(locale_);
    for (Row& row : rows_) {
        row.dateText = QString::fromStdString(formatter.text(row.announcement.publishedAt));
    }
}

// The list is flat, so a valid parent, which is a row, has no children.
int AnnouncementRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// Answers an index out of range or an unknown role with an invalid QVariant. An image or link that
// was left out reads as an empty QUrl, so delegates should ask `hasImage` or `hasLink` first.
QVariant AnnouncementRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const app_logic::Announcement& announcement = row.announcement;
    switch (role) {
        case announcementIdRole:
            return announcementText(announcement.id);
        case titleRole:
            return announcementText(announcement.title);
        case bodyRole:
            return announcementText(announcement.body);
        case dateTextRole:
            return row.dateText;
        case isFirstRole:
            return row.isFirst;
        case isLastRole:
            return row.isLast;
        case hasImageRole:
            return row.imageURL.has_value();
        case imageURLRole:
            return row.imageURL.value_or(QUrl());
        case imageWidthRole:
            // `imageURL` is set only from an existing `announcement.image`, so testing it also
            // covers the dereference. An image whose URL did not read gives 0 here, although the
            // feed stated a width.
            return row.imageURL ? announcement.image->width : 0.0;
        case imageHeightRole:
            return row.imageURL ? announcement.image->height : 0.0;
        case hasLinkRole:
            return row.linkURL.has_value();
        case linkURLRole:
            return row.linkURL.value_or(QUrl());
        case dateIdentifierRole:
            return announcementText(AppShellIdentifiers::announcementsDate(announcement.id));
        case linkIdentifierRole:
            return announcementText(AppShellIdentifiers::announcementsLink(announcement.id));
        case imageIdentifierRole:
            return announcementText(AppShellIdentifiers::announcementsImage(announcement.id));
        default:
            return {};
    }
}

// Delegates reach the roles by these names, so a role added to the enum and to `data` needs an
// entry here before QML can read it.
QHash<int, QByteArray> AnnouncementRowsModel::roleNames() const {
    return {{announcementIdRole, "announcementId"},
            {titleRole, "title"},
            {bodyRole, "body"},
            {dateTextRole, "dateText"},
            {isFirstRole, "isFirst"},
            {isLastRole, "isLast"},
            {hasImageRole, "hasImage"},
            {imageURLRole, "imageURL"},
            {imageWidthRole, "imageWidth"},
            {imageHeightRole, "imageHeight"},
            {hasLinkRole, "hasLink"},
            {linkURLRole, "linkURL"},
            {dateIdentifierRole, "dateIdentifier"},
            {linkIdentifierRole, "linkIdentifier"},
            {imageIdentifierRole, "imageIdentifier"}};
}

}  // namespace quorla::ui
