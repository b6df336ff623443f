/*
 * Derives what the announcements screen shows from one state and one locale. A new state or locale
 * goes into the rows first and is signalled afterwards, because `showsList` is read from the row
 * count and bindings read again as soon as a signal arrives. User actions go back to the host
 * through its callbacks.
 */
#include "UI/Announcements/AnnouncementsScreenModel.h"

#include <utility>

#include <QVariantMap>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"

namespace quorla::ui {
namespace {

QString announcementsCatalogText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

AnnouncementsScreenModel::AnnouncementsScreenModel(QObject* parent) : QObject(parent) {}

void AnnouncementsScreenModel::setState(app_logic::AnnouncementsState state) {
    if (state == state_) {
        return;
    }
    // Read before the rows change, so that it can be compared with the new value below.
    const bool showedList = showsList();
    state_ = std::move(state);
    // Loading and failed states hold no feed, so they clear the rows; an earlier timeline does not
    // stay visible behind a reload or an error.
    const auto* loaded = std::get_if<app_logic::AnnouncementsLoaded>(&state_);
    rows_.setAnnouncements(
        loaded != nullptr ? loaded->feed.announcements : std::vector<app_logic::Announcement>{},
        locale_);
    Q_EMIT presentationChanged();
    if (showsList() != showedList) {
        Q_EMIT showsListChanged();
    }
}

void AnnouncementsScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    // Only date texts change here, not the number of rows, so `showsListChanged` is not needed.
    rows_.setLocale(locale);
    Q_EMIT presentationChanged();
}

QString AnnouncementsScreenModel::title() const {
    return announcementsCatalogText(l10n::AppShell::Announcements::title(locale_));
}

bool AnnouncementsScreenModel::showsList() const {
    return rows_.rowCount() > 0;
}

// A loaded feed also gives "empty" when it has announcements; the view uses this value only while
// `showsList` is false.
QString AnnouncementsScreenModel::stateVariant() const {
    if (std::holds_alternative<app_logic::AnnouncementsLoading>(state_)) {
        return QStringLiteral("loading");
    }
    if (std::holds_alternative<app_logic::AnnouncementsFailed>(state_)) {
        return QStringLiteral("error");
    }
    return QStringLiteral("empty");
}

// Only a loaded state uses the title for an empty feed; loading and failed repeat the screen's
// title.
QString AnnouncementsScreenModel::stateTitle() const {
    namespace Announcements = l10n::AppShell::Announcements;
    return announcementsCatalogText(std::holds_alternative<app_logic::AnnouncementsLoaded>(state_)
                                        ? Announcements::emptyTitle(locale_)
                                        : Announcements::title(locale_));
}

// Loading has no message and gives an empty string.
QString AnnouncementsScreenModel::stateMessage() const {
    namespace Announcements = l10n::AppShell::Announcements;
    if (std::holds_alternative<app_logic::AnnouncementsFailed>(state_)) {
        return announcementsCatalogText(Announcements::loadFailedMessage(locale_));
    }
    if (std::holds_alternative<app_logic::AnnouncementsLoaded>(state_)) {
        return announcementsCatalogText(Announcements::emptyMessage(locale_));
    }
    return {};
}

QVariant AnnouncementsScreenModel::primaryAction() const {
    if (!std::holds_alternative<app_logic::AnnouncementsFailed>(state_)) {
        return {};
    }
    return QVariantMap{{QStringLiteral("label"),
                        announcementsCatalogText(l10n::AppShell::Bootstrap::retryLabel(locale_))},
                       {QStringLiteral("disabled"), false}};
}

// Tests the state again because a tap can arrive after the state has moved on, and the callback
// because calling an empty `std::function` throws.
void AnnouncementsScreenModel::retry() {
    if (std::holds_alternative<app_logic::AnnouncementsFailed>(state_) && onRetry_) {
        onRetry_();
    }
}

void AnnouncementsScreenModel::openLink(const QUrl& url) {
    if (onOpenURL_) {
        onOpenURL_(url);
    }
}

}  // namespace quorla::ui
