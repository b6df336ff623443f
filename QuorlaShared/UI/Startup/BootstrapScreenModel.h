// The start-up screen behind its view: what it shows for the host's bootstrap state, the attempts
// it starts and its actions.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "AppLogic/Bootstrap/BootstrapState.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "UI/Environment/ExternalURLOpener.h"
#include "UI/Navigation/SupportNavigationAction.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Startup/BootstrapScreenCopy.h"

namespace quorla::ui {

// Main thread only. The host sets the state, `retry` (one bootstrap attempt answering the state it
// reached), `onReady`, `onSupport` (empty: none), `startsAutomatically` and `notices`; the view
// binds the environment's link opener and support navigation, and reports its appearance and
// the environment's locale. While shown, an automatic task runs per locale (the previous one
// cancelled): it cancels a running manual retry and, when `startsAutomatically`, runs one
// attempt. Every attempt and every disappearance raises `attemptGeneration`; an attempt's
// `completed(ready)` calls `onReady` only while its task is not cancelled and its generation is
// still the latest. A task cancelled before its body began runs no attempt. The state is never
// changed here.
class BootstrapScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    Q_PROPERTY(quorla::ui::BootstrapScreenCopy copy READ copy NOTIFY presentationChanged)
    Q_PROPERTY(QVariant primaryAction READ primaryAction NOTIFY presentationChanged)
    Q_PROPERTY(QVariant secondaryAction READ secondaryAction NOTIFY presentationChanged)
    Q_PROPERTY(quorla::ui::ExternalURLOpener* urlOpener READ urlOpener WRITE setUrlOpener NOTIFY
                   urlOpenerChanged)
    Q_PROPERTY(std::optional<quorla::ui::SupportNavigationAction> supportNavigation READ
                   supportNavigation WRITE setSupportNavigation NOTIFY supportNavigationChanged)

public:
    // One attempt, ended early through the token when the screen cancels it (or goes).
    using Retry = std::function<QCoro::Task<app_logic::BootstrapState>(runtime::CancellationToken)>;

    explicit BootstrapScreenModel(QObject* parent = nullptr);
    // Cancels the automatic and the manual task; their results are dropped.
    ~BootstrapScreenModel() override;

    [[nodiscard]] const app_logic::BootstrapState& state() const { return state_; }
    void setState(app_logic::BootstrapState state);
    void setRetry(Retry retry);
    void setOnReady(std::function<void()> onReady);
    void setOnSupport(std::function<void()> onSupport);
    [[nodiscard]] bool startsAutomatically() const { return startsAutomatically_; }
    void setStartsAutomatically(bool startsAutomatically);
    void setNotices(NoticeStore* notices);
    [[nodiscard]] std::uint64_t attemptGeneration() const { return attemptGeneration_; }

    // Loading for loading and ready, offline, error, or update required when blocked.
    [[nodiscard]] BootstrapScreenCopy copy() const;
    // Open store when blocked, else try again when the state can be retried; the secondary is
    // contact support on every error screen. Null for none; labels in the last reported locale.
    [[nodiscard]] QVariant primaryAction() const;
    [[nodiscard]] QVariant secondaryAction() const;

    [[nodiscard]] ExternalURLOpener* urlOpener() const { return urlOpener_; }
    void setUrlOpener(ExternalURLOpener* opener);
    [[nodiscard]] const std::optional<SupportNavigationAction>& supportNavigation() const {
        return supportNavigation_;
    }
    void setSupportNavigation(const std::optional<SupportNavigationAction>& navigation);

    // The view came on screen in `locale`: the automatic task starts.
    Q_INVOKABLE void appeared(quorla::l10n::AppLocale locale);
    // The environment's locale changed: the labels follow and, while shown, the automatic task
    // starts again. The same locale changes nothing.
    Q_INVOKABLE void localeChanged(quorla::l10n::AppLocale locale);
    // The view left the screen: running attempts no longer count and both tasks are cancelled.
    Q_INVOKABLE void disappeared();
    // Try again (a new manual retry, the previous one cancelled) or open the store; nothing when
    // there is no primary action.
    Q_INVOKABLE void primaryTriggered();
    // Contact support: `onSupport`, else the support navigation, else the support address as a
    // mail link; when nothing accepts the link, an error notice names the address for 8 s.
    Q_INVOKABLE void secondaryTriggered();

Q_SIGNALS:
    void presentationChanged();
    void urlOpenerChanged();
    void supportNavigationChanged();

private:
    enum class Primary { none, tryAgain, openStore };
    struct Presentation {
        BootstrapScreenCopy copy = BootstrapScreenCopy::loading;
        Primary primary = Primary::none;
        bool contactSupport = false;
        l10n::AppLocale locale = l10n::fallback;
        bool operator==(const Presentation&) const = default;
    };

    [[nodiscard]] static Presentation presentationOf(const app_logic::BootstrapState& state,
                                                     l10n::AppLocale locale);
    static QCoro::Task<void> runAttempt(QPointer<BootstrapScreenModel> self,
                                        runtime::CancellationToken token);
    void updatePresentation();
    void startAutomaticTask();
    void startManualRetry();
    void cancelManualRetry();
    void openSupportEmail();

    app_logic::BootstrapState state_{app_logic::BootstrapState::Loading{}};
    Retry retry_;
    std::function<void()> onReady_;
    std::function<void()> onSupport_;
    bool startsAutomatically_ = false;
    QPointer<NoticeStore> notices_;
    QPointer<ExternalURLOpener> urlOpener_;
    std::optional<SupportNavigationAction> supportNavigation_;
    l10n::AppLocale locale_ = l10n::fallback;
    Presentation presentation_;
    bool shown_ = false;
    std::uint64_t attemptGeneration_ = 0;
    std::optional<runtime::TaskHandle<void>> automaticTask_;
    std::optional<runtime::TaskHandle<void>> manualRetry_;
};

}  // namespace quorla::ui
