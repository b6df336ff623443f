/*
 * Feeds the announcements screen from the environment's store and runs the task that refreshes and
 * confirms. Appearing, a retry, a language change, a replaced account link and a changed user meet
 * in followKey, which does nothing while the screen is hidden and otherwise runs the keyed task
 * under the current key. The task refreshes the feed, then records the viewing through the user
 * configuration store, and after each of these awaits checks that the host still stands for the
 * same user and language.
 */
#include "Quorla/Root/Settings/RootAnnouncementsHost.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Time/Instant.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Runtime/Clock.h"
#include "UI/Announcements/AnnouncementsScreenModel.h"
#include "UI/Environment/ExternalURLOpener.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

constexpr double kConfirmFailedNoticeMilliseconds = 4000;

// Whole seconds rounded down, and the rest of the second in nanoseconds, truncated. The rest is
// taken from the milliseconds, which hold it exactly where seconds as a double would not.
domain::Instant announcementsInstant(double milliseconds) {
    // For 1500.25 ms the whole part is 1 and the rest 500.25 ms, or 500250000 ns; for -1 ms they
    // are -1 and 999 ms, so the nanoseconds do not go negative.
    const double whole = std::floor(milliseconds / 1000);
    return domain::Instant{
        .seconds = static_cast<std::int64_t>(whole),
        .nanoseconds = static_cast<std::int64_t>((milliseconds - whole * 1000) * 1e6)};
}

}  // namespace

RootAnnouncementsHost::RootAnnouncementsHost(AppEnvironment& environment, QObject* parent)
    : QObject(parent),
      environment_(environment),
      screen_(std::make_unique<ui::AnnouncementsScreenModel>()) {
    screen_->setState(state());
    screen_->setOnRetry([this] { retry(); });
    screen_->setOnOpenURL([this](const QUrl& url) { openURL(url); });
    connect(environment.announcements.get(), &app_composition::AnnouncementsStore::stateChanged,
            this, [this] {
                screen_->setState(state());
                Q_EMIT stateChanged();
            });
    connect(&environment, &AppEnvironment::accountLinkChanged, this,
            [this] { followAccountLink(); });
    // Called once here because the signal reports only later changes. The host is not shown yet,
    // so this connects to the link without starting a refresh.
    followAccountLink();
}

RootAnnouncementsHost::~RootAnnouncementsHost() = default;

const app_logic::AnnouncementsState& RootAnnouncementsHost::state() const {
    return environment_.announcements->state();
}

void RootAnnouncementsHost::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    followKey();
}

std::string RootAnnouncementsHost::identity() const {
    const auto* link = accountLink_.data();
    const std::string uid = link != nullptr && link->user() ? link->user()->uid : std::string();
    return uid + ":" + std::string(domain::toRawValue(locale_));
}

std::string RootAnnouncementsHost::taskKey() const {
    return identity() + ":" + std::to_string(reloadRevision_);
}

void RootAnnouncementsHost::appeared() {
    shown_ = true;
    followKey();
}

void RootAnnouncementsHost::disappeared() {
    shown_ = false;
    task_.cancel();
}

void RootAnnouncementsHost::retry() {
    // The revision is part of the task key, so a key ending in ":0" now ends in ":1" and differs
    // even when user and language are unchanged.
    ++reloadRevision_;
    Q_EMIT reloadRevisionChanged();
    followKey();
}

ui::ExternalURLOpener* RootAnnouncementsHost::urlOpener() const {
    return urlOpener_;
}

void RootAnnouncementsHost::setUrlOpener(ui::ExternalURLOpener* opener) {
    if (opener == urlOpener_) {
        return;
    }
    urlOpener_ = opener;
    Q_EMIT urlOpenerChanged();
}

void RootAnnouncementsHost::openURL(const QUrl& url) const {
    if (urlOpener_) {
        static_cast<void>(urlOpener_->open(url));
    }
}

void RootAnnouncementsHost::followAccountLink() {
    // The old connection goes first; otherwise a replaced link that is still alive would keep
    // triggering followKey. On the first call there is no connection and this does nothing.
    disconnect(accountUserConnection_);
    accountLink_ = &environment_.accountLink();
    accountUserConnection_ =
        connect(accountLink_.data(), &app_composition::AccountLinkStore::userChanged, this,
                [this] { followKey(); });
    followKey();
}

void RootAnnouncementsHost::followKey() {
    if (!shown_) {
        return;
    }
    // The task gets a QPointer rather than `this`, because it can resume after the host is
    // destroyed.
    task_.run(taskKey(), [self = QPointer(this)](runtime::CancellationToken token) {
        return refreshAndConfirm(self, std::move(token));
    });
}

void RootAnnouncementsHost::showConfirmFailed() const {
    environment_.notices->show(l10n::AppShell::Announcements::confirmFailedMessage(locale_),
                               l10n::AppShell::Support::dismissLabel(locale_),
                               ui::NoticeTone::error, kConfirmFailedNoticeMilliseconds,
                               std::string(ui::AppShellIdentifiers::supportNotice));
}

QCoro::Task<void> RootAnnouncementsHost::refreshAndConfirm(QPointer<RootAnnouncementsHost> self,
                                                           runtime::CancellationToken token) {
    if (!self) {
        co_return;
    }
    const std::string identity = self->identity();
    // The null check comes first because the host can vanish during an await. The reload revision
    // is not compared, so a retry alone does not make this false; the token covers that case.
    const auto current = [&self, &identity] { return self && self->identity() == identity; };
    const std::shared_ptr<app_composition::AnnouncementsStore> announcements =
        self->environment_.announcements;
    auto refreshing =
        announcements->refresh(std::string(domain::toRawValue(self->locale_)),
                               app_logic::AnnouncementRefreshReason::screenOpened, token);
    if (!co_await std::move(refreshing) || !current() || token.isCancelled()) {
        co_return;
    }
    // Read after the refresh has finished, so the recorded time is that of the refreshed feed and
    // not of the screen's opening.
    const domain::Instant at =
        announcementsInstant(self->environment_.services().wallClock->nowMilliseconds());
    const QPointer<app_composition::UserConfigStore> store = self->environment_.userConfigStore();
    if (!store) {
        self->showConfirmFailed();
        co_return;
    }
    auto confirming = store->confirmAnnouncements(at);
    const bool confirmed = co_await std::move(confirming);
    if (!current() || confirmed || token.isCancelled()) {
        co_return;
    }
    // Asked for again because the store may have been replaced or lost during the await; the
    // notice appears when there is none or when it has not handled one itself.
    const app_composition::UserConfigStore* now = self->environment_.userConfigStore();
    if (now == nullptr || !now->lastUpdateNoticeHandled()) {
        self->showConfirmFailed();
    }
}

}  // namespace quorla::app
