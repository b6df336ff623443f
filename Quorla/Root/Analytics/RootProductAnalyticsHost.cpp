/*
 * Connects the analytics store's consent prompt to the view and carries the user's answer back to
 * the store. The prompt flag lives in the store alone; this object forwards reads, writes and the
 * change signal. Appearing starts the store's initialisation in a task whose handle also serves as
 * the mark that it was started, and disappearing cancels it and clears that mark. An answer is
 * stored first, and only its outcome decides between refreshing the settings and showing a notice.
 */
#include "Quorla/Root/Analytics/RootProductAnalyticsHost.h"

#include <exception>
#include <string>
#include <utility>

#include <QPointer>

#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {

namespace {

constexpr double kRootConsentNoticeMilliseconds = 4000;

}  // namespace

RootProductAnalyticsHost::RootProductAnalyticsHost(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    // The callback may be called after the host is gone, so it holds a guarded pointer and then
    // does nothing.
    choose_ = ui::AsyncChoice([self = QPointer(this)](bool allowed) -> QCoro::Task<void> {
        if (self) {
            co_await self->answer(allowed);
        }
    });
    connect(inputs_.analytics.get(),
            &app_composition::ProductAnalyticsStore::consentPromptPresentedChanged, this,
            &RootProductAnalyticsHost::presentedChanged);
}

RootProductAnalyticsHost::~RootProductAnalyticsHost() {
    disappeared();
}

bool RootProductAnalyticsHost::presented() const {
    return inputs_.analytics->consentPromptPresented();
}

void RootProductAnalyticsHost::setPresented(bool presented) {
    inputs_.analytics->setConsentPromptPresented(presented);
}

void RootProductAnalyticsHost::appeared() {
    if (initialization_) {
        return;
    }
    // The task holds the store itself and not the host, so it touches nothing of the host while it
    // runs.
    initialization_ = runtime::spawn([analytics = inputs_.analytics]() -> QCoro::Task<void> {
        try {
            static_cast<void>(co_await analytics->initialize());
        } catch (...) {
            // The prompt shows only when the store asks for it.
        }
    });
}

void RootProductAnalyticsHost::disappeared() {
    if (initialization_) {
        initialization_->cancel();
        // Clearing the handle lets the next appearance start the initialisation again.
        initialization_.reset();
    }
}

QCoro::Task<void> RootProductAnalyticsHost::answer(bool allowed) {
    // A copy in the coroutine's own frame keeps the store alive across the wait, even if the host
    // is destroyed meanwhile.
    const std::shared_ptr<app_composition::ProductAnalyticsStore> analytics = inputs_.analytics;
    const QPointer<RootProductAnalyticsHost> self(this);
    bool stored = true;
    try {
        static_cast<void>(co_await analytics->setConsent(allowed));
    } catch (...) {
        stored = false;
    }
    // The host may have been destroyed during the wait, so no member may be read before this
    // check.
    if (!self) {
        co_return;
    }
    if (stored) {
        if (inputs_.settingsData != nullptr) {
            co_await inputs_.settingsData->loadAnalyticsConsent();
        }
        co_return;
    }
    if (inputs_.notices == nullptr) {
        co_return;
    }
    const auto locale = [this] {
        return inputs_.noticeLocale ? inputs_.noticeLocale() : l10n::fallback;
    };
    inputs_.notices->show(l10n::ProductAnalytics::Settings::updateFailed(locale()),
                          l10n::AppShell::Support::dismissLabel(locale()), ui::NoticeTone::error,
                          kRootConsentNoticeMilliseconds,
                          std::string(ui::AppShellIdentifiers::taskListNotice));
}

}  // namespace quorla::app
