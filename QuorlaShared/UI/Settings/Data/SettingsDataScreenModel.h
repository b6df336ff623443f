// What the "Data and storage" screen shows of the data settings store: the consent row, the
// cache rows and their action, the clear alert's texts, and the failure notices.
#pragma once

#include <optional>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::ui {

// Made by the host with the application's store and the window's notices; the screen binds
// `locale` and calls `appeared()` and `disappeared()`. While shown, the consent and cache
// states post their failure notices at appearance and on every change, the failure revision on
// every change only, and each change of the application to active refreshes the cache. Actions
// start tasks of their own that nobody keeps; the store's guards decide what they do.
class SettingsDataScreenModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the screen")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QString title READ title NOTIFY localeChanged)
    // The consent row: a switch, or in the failed state a "Try again" button.
    Q_PROPERTY(bool analyticsRetryShown READ analyticsRetryShown NOTIFY changed)
    Q_PROPERTY(bool analyticsChecked READ analyticsChecked NOTIFY changed)
    Q_PROPERTY(bool analyticsSwitchEnabled READ analyticsSwitchEnabled NOTIFY changed)
    Q_PROPERTY(QString analyticsTitle READ analyticsTitle NOTIFY localeChanged)
    Q_PROPERTY(QString analyticsStatus READ analyticsStatus NOTIFY changed)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY localeChanged)
    // The cache row: its detail line (empty: none), in the body style while figures exist, and
    // the progress indicator while loading or clearing.
    Q_PROPERTY(QString cacheTitle READ cacheTitle NOTIFY localeChanged)
    Q_PROPERTY(QString cacheDetail READ cacheDetail NOTIFY changed)
    Q_PROPERTY(bool cacheDetailBody READ cacheDetailBody NOTIFY changed)
    Q_PROPERTY(bool cacheBusy READ cacheBusy NOTIFY changed)
    // The action row under it (empty label: none); `cacheActionConfirms` opens the clear alert,
    // otherwise the action retries the load.
    Q_PROPERTY(QString cacheActionLabel READ cacheActionLabel NOTIFY changed)
    Q_PROPERTY(QString cacheActionIdentifier READ cacheActionIdentifier NOTIFY changed)
    Q_PROPERTY(bool cacheActionDestructive READ cacheActionDestructive NOTIFY changed)
    Q_PROPERTY(bool cacheActionConfirms READ cacheActionConfirms NOTIFY changed)
    Q_PROPERTY(QString clearDialogTitle READ clearDialogTitle NOTIFY localeChanged)
    Q_PROPERTY(QString clearDialogMessage READ clearDialogMessage NOTIFY localeChanged)
    Q_PROPERTY(QString keepCacheLabel READ keepCacheLabel NOTIFY localeChanged)
    Q_PROPERTY(QString clearCacheLabel READ clearCacheLabel NOTIFY localeChanged)

public:
    SettingsDataScreenModel(SettingsDataStore* data, NoticeStore* notices,
                            QObject* parent = nullptr);
    ~SettingsDataScreenModel() override;

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool analyticsRetryShown() const;
    [[nodiscard]] bool analyticsChecked() const;
    [[nodiscard]] bool analyticsSwitchEnabled() const;
    [[nodiscard]] QString analyticsTitle() const;
    [[nodiscard]] QString analyticsStatus() const;
    [[nodiscard]] QString retryLabel() const;
    [[nodiscard]] QString cacheTitle() const;
    [[nodiscard]] QString cacheDetail() const;
    [[nodiscard]] bool cacheDetailBody() const;
    [[nodiscard]] bool cacheBusy() const;
    [[nodiscard]] QString cacheActionLabel() const;
    [[nodiscard]] QString cacheActionIdentifier() const;
    [[nodiscard]] bool cacheActionDestructive() const;
    [[nodiscard]] bool cacheActionConfirms() const;
    [[nodiscard]] QString clearDialogTitle() const;
    [[nodiscard]] QString clearDialogMessage() const;
    [[nodiscard]] QString keepCacheLabel() const;
    [[nodiscard]] QString clearCacheLabel() const;

    // Posts the notices of the current states, loads the consent and then the cache, and
    // follows the store and the application's state until `disappeared()`. A second call while
    // shown does nothing.
    Q_INVOKABLE void appeared();
    // Stops following and ends the store's cache presentation.
    Q_INVOKABLE void disappeared();
    // The switch has no position of its own: a flip asks for the opposite of the store's value.
    Q_INVOKABLE void flipAnalytics();
    Q_INVOKABLE void retryAnalytics();
    Q_INVOKABLE void retryCache();
    // The clear alert's confirmation.
    Q_INVOKABLE void clearCache();

Q_SIGNALS:
    void localeChanged();
    void changed();

private:
    void postAnalyticsNotice();
    void postCacheNotice();
    void postNotice(const std::string& message, std::string_view identifier);

    QPointer<SettingsDataStore> data_;
    QPointer<NoticeStore> notices_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    bool shown_ = false;
    std::optional<runtime::TaskHandle<>> appearanceTask_;
    QMetaObject::Connection analyticsConnection_;
    QMetaObject::Connection revisionConnection_;
    QMetaObject::Connection cacheConnection_;
    QMetaObject::Connection applicationStateConnection_;
};

}  // namespace quorla::ui
