// What the announcements route shows over the environment's announcements store: each time the
// screen opens, is retried, or is shown for another user or language, the feed is refreshed and,
// once it is current, the user's configuration records that the announcements were seen then.
#pragma once

#include <memory>
#include <string>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "AppLogic/Announcements/AnnouncementsState.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/RootView/RootKeyedTask.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {
class AccountLinkStore;
}

namespace quorla::ui {
class AnnouncementsScreenModel;
class ExternalURLOpener;
}  // namespace quorla::ui

namespace quorla::app {

class AppEnvironment;

// Main thread only; over an environment that outlives it. The identity is the signed-in user's
// identifier ("" for nobody), ":" and the locale's raw value; the task key adds ":" and the reload
// revision. While shown, a new task key cancels the running refresh and starts another. A
// confirmation that cannot be made shows "announcements.confirmFailedMessage" (error, 4 s,
// "app-shell-support-notice") unless the configuration store already showed a notice of its own.
class RootAnnouncementsHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root destinations for the announcements route")
    Q_MOC_INCLUDE("UI/Announcements/AnnouncementsScreenModel.h")
    Q_MOC_INCLUDE("UI/Environment/ExternalURLOpener.h")
    // The screen's model: the store's state, the retry and the links through this host.
    Q_PROPERTY(quorla::ui::AnnouncementsScreenModel* screen READ screen CONSTANT)
    // The display language: the feed's and the notice's.
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(int reloadRevision READ reloadRevision NOTIFY reloadRevisionChanged)
    // The view's open-URL action (`Env.urlOpener`); none opens nothing.
    Q_PROPERTY(quorla::ui::ExternalURLOpener* urlOpener READ urlOpener WRITE setUrlOpener NOTIFY
                   urlOpenerChanged)

public:
    explicit RootAnnouncementsHost(AppEnvironment& environment, QObject* parent = nullptr);
    ~RootAnnouncementsHost() override;

    // The store's state; `stateChanged` follows it.
    [[nodiscard]] const app_logic::AnnouncementsState& state() const;
    [[nodiscard]] ui::AnnouncementsScreenModel* screen() const { return screen_.get(); }
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] int reloadRevision() const { return reloadRevision_; }
    [[nodiscard]] ui::ExternalURLOpener* urlOpener() const;
    void setUrlOpener(ui::ExternalURLOpener* opener);
    [[nodiscard]] std::string identity() const;
    [[nodiscard]] std::string taskKey() const;

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // Raises the revision by one, which refreshes again.
    Q_INVOKABLE void retry();
    // Hands a link of an announcement to the open-URL action.
    Q_INVOKABLE void openURL(const QUrl& url) const;

Q_SIGNALS:
    void stateChanged();
    void localeChanged();
    void reloadRevisionChanged();
    void urlOpenerChanged();

private:
    static QCoro::Task<void> refreshAndConfirm(QPointer<RootAnnouncementsHost> self,
                                               runtime::CancellationToken token);
    void followAccountLink();
    void followKey();
    void showConfirmFailed() const;

    AppEnvironment& environment_;
    QPointer<ui::ExternalURLOpener> urlOpener_;
    std::unique_ptr<ui::AnnouncementsScreenModel> screen_;
    QPointer<app_composition::AccountLinkStore> accountLink_;
    QMetaObject::Connection accountUserConnection_;
    l10n::AppLocale locale_ = l10n::fallback;
    int reloadRevision_ = 0;
    bool shown_ = false;
    RootKeyedTask<std::string> task_;
};

}  // namespace quorla::app
