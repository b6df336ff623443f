/*
 * Turns the data settings store's consent and cache states into texts and flags for the screen,
 * and the screen's actions into tasks on that store. Nothing is cached here: each getter reads the
 * store's present state, and changed tells the screen to read again. That forwarding lasts for the
 * object's life, while error notices, the refresh on activation and the first loads belong to the
 * span between appeared() and disappeared(). The choice of cache label, confirmation and notice
 * follows one order of cases, repeated in three methods that must stay in step.
 */
#include "UI/Settings/Data/SettingsDataScreenModel.h"

#include <string>

#include <QGuiApplication>

#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "UI/Identifiers/AppShellIdentifiers.h"

namespace quorla::ui {
namespace {

using CacheState = AttachmentCacheMaintenanceState;
using Failure = AttachmentCacheMaintenanceFailure;
using Operation = AttachmentCacheMaintenanceOperation;

constexpr double kDataNoticeDurationMilliseconds = 4000;

QString dataScreenText(const std::string& value) {
    return QString::fromStdString(value);
}

// Null both without a store and in any state but Failed. The pointer reaches into the store's own
// state, so use it at once and do not keep it across a state change or an await.
const CacheState::Failed* failedCacheOf(const SettingsDataStore* data) {
    return data == nullptr ? nullptr
                           : std::get_if<CacheState::Failed>(&data->attachmentCacheState().value);
}

std::string cacheUsageLine(const AttachmentCacheUsage& usage, l10n::AppLocale locale) {
    const std::string tag(domain::toRawValue(locale));
    const auto bytes = [&tag](std::int64_t count) {
        return app_logic::AttachmentManagementLogic::formatBytes(count, tag);
    };
    // The byte figures share one type and the entry counts another, so two swapped arguments of a
    // kind would still compile; check the order against the catalog when editing.
    return l10n::AppShell::Settings::attachmentCacheUsage(
        locale, bytes(usage.accountBytesUsed), usage.accountEntryCount, bytes(usage.capacityBytes),
        bytes(usage.globalBytesUsed), usage.globalEntryCount, bytes(usage.workspaceBytesUsed),
        usage.workspaceEntryCount, std::nullopt);
}

// Spawns `operation` on the store while it lives; the task is nobody's.
template <class Action>
void startOnDataStore(const QPointer<SettingsDataStore>& data, Action operation) {
    // The QPointer is tested when the task runs, so a store destroyed before then is skipped. The
    // handle is not kept, so disappeared() cannot cancel these tasks as it does the appearance
    // loads.
    runtime::spawn([data, operation]() -> QCoro::Task<void> {
        if (data) {
            co_await operation(*data);
        }
    });
}

}  // namespace

SettingsDataScreenModel::SettingsDataScreenModel(SettingsDataStore* data, NoticeStore* notices,
                                                 QObject* parent)
    : QObject(parent), data_(data), notices_(notices) {
    if (data != nullptr) {
        connect(data, &SettingsDataStore::analyticsStateChanged, this,
                &SettingsDataScreenModel::changed);
        connect(data, &SettingsDataStore::attachmentCacheStateChanged, this,
                &SettingsDataScreenModel::changed);
    }
}

SettingsDataScreenModel::~SettingsDataScreenModel() {
    // Ends the presentation if the screen is still shown; after an earlier disappeared() this does
    // nothing.
    disappeared();
}

void SettingsDataScreenModel::setLocale(l10n::AppLocale locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    Q_EMIT localeChanged();
    // The status, usage and action texts are localized too, so the state properties are announced
    // along with the locale.
    Q_EMIT changed();
}

QString SettingsDataScreenModel::title() const {
    return dataScreenText(l10n::Shared::Settings::dataAndStorageLabel(locale_));
}

bool SettingsDataScreenModel::analyticsRetryShown() const {
    return data_ &&
           std::holds_alternative<AnalyticsConsentState::Failed>(data_->analyticsState().value);
}

bool SettingsDataScreenModel::analyticsChecked() const {
    return data_ && data_->analyticsEnabled();
}

bool SettingsDataScreenModel::analyticsSwitchEnabled() const {
    // Ready is the one state that accepts a flip. During a load or an update the switch is locked,
    // and after a failure the retry is offered instead.
    return data_ &&
           std::holds_alternative<AnalyticsConsentState::Ready>(data_->analyticsState().value);
}

QString SettingsDataScreenModel::analyticsTitle() const {
    return dataScreenText(l10n::ProductAnalytics::Settings::label(locale_));
}

QString SettingsDataScreenModel::analyticsStatus() const {
    if (!data_) {
        return {};
    }
    const AnalyticsConsentState& state = data_->analyticsState();
    if (state.busy()) {
        return dataScreenText(l10n::ProductAnalytics::Settings::loading(locale_));
    }
    // The enabled text needs Ready as well as the value: Idle, and a Failed that carries enabled =
    // true, both give the disabled text.
    if (std::holds_alternative<AnalyticsConsentState::Ready>(state.value) && state.enabled()) {
        return dataScreenText(l10n::ProductAnalytics::Settings::enabled(locale_));
    }
    return dataScreenText(l10n::ProductAnalytics::Settings::disabled(locale_));
}

QString SettingsDataScreenModel::retryLabel() const {
    return dataScreenText(l10n::AppShell::Bootstrap::retryLabel(locale_));
}

QString SettingsDataScreenModel::cacheTitle() const {
    return dataScreenText(l10n::AppShell::Settings::attachmentCacheLabel(locale_));
}

QString SettingsDataScreenModel::cacheDetail() const {
    if (!data_) {
        return {};
    }
    const CacheState& state = data_->attachmentCacheState();
    // Idle shares the loading text, so the line is not blank before the first load begins.
    if (std::holds_alternative<CacheState::Idle>(state.value) ||
        std::holds_alternative<CacheState::Loading>(state.value)) {
        return dataScreenText(l10n::AppShell::Settings::attachmentCacheLoading(locale_));
    }
    if (std::holds_alternative<CacheState::Unavailable>(state.value)) {
        return dataScreenText(l10n::AppShell::Settings::pending(locale_));
    }
    if (std::holds_alternative<CacheState::Clearing>(state.value)) {
        return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearing(locale_));
    }
    // Ready and Failed are the states left here. Ready has figures; a failure may have none, and
    // then the line is empty.
    const std::optional<AttachmentCacheUsage> usage = state.usage();
    return usage ? dataScreenText(cacheUsageLine(*usage, locale_)) : QString();
}

bool SettingsDataScreenModel::cacheDetailBody() const {
    return data_ && data_->cacheUsage().has_value();
}

bool SettingsDataScreenModel::cacheBusy() const {
    return data_ && data_->cacheBusy();
}

QString SettingsDataScreenModel::cacheActionLabel() const {
    if (!data_) {
        return {};
    }
    if (std::holds_alternative<CacheState::Ready>(data_->attachmentCacheState().value)) {
        return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearConfirm(locale_));
    }
    const CacheState::Failed* failed = failedCacheOf(data_);
    if (failed == nullptr) {
        return {};
    }
    // The invalid index is tested before the operation, so it wins for loads and clears alike. A
    // load failing with indexInvalid offers clearing to recover, a clear failing with busy offers
    // the clear again, and a load failing with storageFailed gets the general retry.
    if (failed->failure == Failure::indexInvalid) {
        return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearToRecover(locale_));
    }
    if (failed->operation == Operation::clear) {
        return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearRetry(locale_));
    }
    // The general label, not the catalog's own cache retry text.
    return dataScreenText(l10n::AppShell::Bootstrap::retryLabel(locale_));
}

QString SettingsDataScreenModel::cacheActionIdentifier() const {
    // An empty label means there is no action, so there is no identifier either. A new state that
    // gets a label gets an identifier through this same test.
    if (cacheActionLabel().isEmpty()) {
        return {};
    }
    return QString::fromUtf8(cacheActionConfirms() ? AppShellIdentifiers::settingsCacheClear
                                                   : AppShellIdentifiers::settingsCacheRetry);
}

bool SettingsDataScreenModel::cacheActionDestructive() const {
    return data_ && std::holds_alternative<CacheState::Ready>(data_->attachmentCacheState().value);
}

// True in the cases where cacheActionLabel() offers a clear: Ready, an invalid index, or a failed
// clear. A failed load with another cause needs no confirmation. The two methods must change
// together, or a clear could be offered without its question.
bool SettingsDataScreenModel::cacheActionConfirms() const {
    if (cacheActionDestructive()) {
        return true;
    }
    const CacheState::Failed* failed = failedCacheOf(data_);
    return failed != nullptr &&
           (failed->failure == Failure::indexInvalid || failed->operation == Operation::clear);
}

QString SettingsDataScreenModel::clearDialogTitle() const {
    return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearDialogTitle(locale_));
}

QString SettingsDataScreenModel::clearDialogMessage() const {
    return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearDialogMessage(locale_));
}

QString SettingsDataScreenModel::keepCacheLabel() const {
    return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearCancel(locale_));
}

QString SettingsDataScreenModel::clearCacheLabel() const {
    return dataScreenText(l10n::AppShell::Settings::attachmentCacheClearConfirm(locale_));
}

void SettingsDataScreenModel::appeared() {
    // A second call while shown would connect the notices twice and show each one twice, so it
    // returns early. Without a store shown_ stays false, and disappeared() then has nothing to
    // undo.
    if (shown_ || !data_) {
        return;
    }
    shown_ = true;
    analyticsConnection_ = connect(data_, &SettingsDataStore::analyticsStateChanged, this,
                                   &SettingsDataScreenModel::postAnalyticsNotice);
    cacheConnection_ = connect(data_, &SettingsDataStore::attachmentCacheStateChanged, this,
                               &SettingsDataScreenModel::postCacheNotice);
    // A failed consent update is announced by its own signal with its own text, apart from the
    // Failed state. The locale is read when the signal fires, so the notice follows a language
    // change.
    revisionConnection_ =
        connect(data_, &SettingsDataStore::analyticsUpdateFailureRevisionChanged, this, [this] {
            postNotice(l10n::ProductAnalytics::Settings::updateFailed(locale_),
                       AppShellIdentifiers::taskListNotice);
        });
    // Only a change to active refreshes: the state the screen appears in triggers nothing.
    applicationStateConnection_ =
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive) {
                        startOnDataStore(data_, [](SettingsDataStore& data) {
                            return data.refreshAttachmentCacheIfPresented();
                        });
                    }
                });
    // A failure that was there before the screen appeared raises no signal now, so it is posted by
    // hand, ahead of the loads that may replace it.
    postAnalyticsNotice();
    postCacheNotice();
    // The task captures this copy rather than the screen model, so it touches no member of the
    // model after a suspension.
    const QPointer<SettingsDataStore> data = data_;
    appearanceTask_ = runtime::spawn([data]() -> QCoro::Task<void> {
        if (!data) {
            co_return;
        }
        co_await data->loadAnalyticsConsent();
        // The store may have been destroyed during the await, so it is tested again. The cache
        // load begins once the consent load has finished.
        if (!data) {
            co_return;
        }
        co_await data->loadAttachmentCache();
    });
}

void SettingsDataScreenModel::disappeared() {
    if (!shown_) {
        return;
    }
    // The notice connections end here, but the constructor's two stay, so the properties keep
    // following the store while the screen is hidden.
    shown_ = false;
    disconnect(analyticsConnection_);
    disconnect(cacheConnection_);
    disconnect(revisionConnection_);
    disconnect(applicationStateConnection_);
    // This task covers both loads of the appearance, so cancelling it also ends a cache load still
    // waiting behind the consent load.
    if (appearanceTask_) {
        appearanceTask_->cancel();
        appearanceTask_.reset();
    }
    if (data_) {
        data_->cancelAttachmentCachePresentation();
    }
}

void SettingsDataScreenModel::flipAnalytics() {
    if (!data_) {
        return;
    }
    // The wanted value is fixed at the tap, not when the task runs: with consent shown as off it
    // asks for on, even if the state changes in between.
    const bool requested = !data_->analyticsEnabled();
    startOnDataStore(data_, [requested](SettingsDataStore& data) {
        return data.setAnalyticsConsent(requested);
    });
}

void SettingsDataScreenModel::retryAnalytics() {
    startOnDataStore(data_, [](SettingsDataStore& data) { return data.retryAnalyticsConsent(); });
}

void SettingsDataScreenModel::retryCache() {
    startOnDataStore(data_, [](SettingsDataStore& data) { return data.retryAttachmentCache(); });
}

void SettingsDataScreenModel::clearCache() {
    startOnDataStore(data_, [](SettingsDataStore& data) -> QCoro::Task<void> {
        // The result of the clear is dropped; the screen reads the outcome from the cache state.
        co_await data.clearCurrentWorkspaceCache();
    });
}

void SettingsDataScreenModel::postAnalyticsNotice() {
    // The same notice whichever operation failed.
    if (analyticsRetryShown()) {
        postNotice(l10n::ProductAnalytics::Settings::failed(locale_),
                   AppShellIdentifiers::supportNotice);
    }
}

void SettingsDataScreenModel::postCacheNotice() {
    const CacheState::Failed* failed = failedCacheOf(data_);
    if (failed == nullptr) {
        return;
    }
    // The same order of cases as in cacheActionLabel(), so the notice matches the action on offer:
    // an invalid index first, then a failed clear, then a failed load.
    if (failed->failure == Failure::indexInvalid) {
        postNotice(l10n::AppShell::Settings::attachmentCacheInvalid(locale_),
                   AppShellIdentifiers::supportNotice);
    } else if (failed->operation == Operation::clear) {
        postNotice(l10n::AppShell::Settings::attachmentCacheClearFailed(locale_),
                   AppShellIdentifiers::supportNotice);
    } else {
        postNotice(l10n::AppShell::Settings::attachmentCacheFailed(locale_),
                   AppShellIdentifiers::supportNotice);
    }
}

void SettingsDataScreenModel::postNotice(const std::string& message, std::string_view identifier) {
    // Without a notice store the message is dropped. All notices of this screen pass through here
    // and share the error tone, the dismiss label and a duration of 4000 ms, which is 4 seconds.
    if (!notices_) {
        return;
    }
    notices_->show(message, l10n::AppShell::Support::dismissLabel(locale_), NoticeTone::error,
                   kDataNoticeDurationMilliseconds, std::string(identifier));
}

}  // namespace quorla::ui
