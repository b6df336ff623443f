// The client update gate's screen behind its view: the start-up screen's content for the gate's
// state, with its own actions.
#pragma once

#include <functional>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "L10n/Runtime/AppLocale.h"
#include "UI/Environment/ExternalURLOpener.h"
#include "UI/Navigation/SupportNavigationAction.h"
#include "UI/Startup/BootstrapScreenCopy.h"

namespace quorla::ui {

// Main thread only. The host sets the state, `retry` (one recovery check) and `onSupport` (empty:
// none); the view binds the locale, the environment's link opener and support navigation. Ready
// shows nothing; checking and recovering the loading copy; blocked the update copy with open
// store; a failed recovery the offline copy for the code "OFFLINE" and the error copy for any
// other, with try again and, when the host or the environment offers one, contact support.
// Each try again starts a task of its own that nothing keeps or cancels.
class ClientUpdateGateScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application root")
    Q_PROPERTY(bool shown READ shown NOTIFY presentationChanged)
    Q_PROPERTY(quorla::ui::BootstrapScreenCopy copy READ copy NOTIFY presentationChanged)
    Q_PROPERTY(QVariant primaryAction READ primaryAction NOTIFY presentationChanged)
    Q_PROPERTY(QVariant secondaryAction READ secondaryAction NOTIFY presentationChanged)
    Q_PROPERTY(
        quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY presentationChanged)
    Q_PROPERTY(quorla::ui::ExternalURLOpener* urlOpener READ urlOpener WRITE setUrlOpener NOTIFY
                   urlOpenerChanged)
    Q_PROPERTY(std::optional<quorla::ui::SupportNavigationAction> supportNavigation READ
                   supportNavigation WRITE setSupportNavigation NOTIFY supportNavigationChanged)

public:
    using Retry = std::function<QCoro::Task<void>()>;

    explicit ClientUpdateGateScreenModel(QObject* parent = nullptr);
    ~ClientUpdateGateScreenModel() override;

    [[nodiscard]] const app_logic::ClientUpdateGateState& state() const { return state_; }
    void setState(app_logic::ClientUpdateGateState state);
    void setRetry(Retry retry);
    void setOnSupport(std::function<void()> onSupport);

    // False while the gate is ready: the screen shows nothing then.
    [[nodiscard]] bool shown() const;
    [[nodiscard]] BootstrapScreenCopy copy() const;
    // {label, disabled} or null, labels in `locale`.
    [[nodiscard]] QVariant primaryAction() const;
    [[nodiscard]] QVariant secondaryAction() const;

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] ExternalURLOpener* urlOpener() const { return urlOpener_; }
    void setUrlOpener(ExternalURLOpener* opener);
    [[nodiscard]] const std::optional<SupportNavigationAction>& supportNavigation() const {
        return supportNavigation_;
    }
    void setSupportNavigation(const std::optional<SupportNavigationAction>& navigation);

    // Open store when blocked, a new retry task after a failed recovery; nothing otherwise.
    Q_INVOKABLE void primaryTriggered();
    // `onSupport`, else the support navigation; only after a failed recovery.
    Q_INVOKABLE void secondaryTriggered();

Q_SIGNALS:
    void presentationChanged();
    void urlOpenerChanged();
    void supportNavigationChanged();

private:
    enum class Primary { none, tryAgain, openStore };
    struct Presentation {
        bool shown = true;
        BootstrapScreenCopy copy = BootstrapScreenCopy::loading;
        Primary primary = Primary::none;
        bool contactSupport = false;
        l10n::AppLocale locale = l10n::fallback;
        bool operator==(const Presentation&) const = default;
    };

    [[nodiscard]] Presentation presentationNow() const;
    void updatePresentation();

    app_logic::ClientUpdateGateState state_;
    Retry retry_;
    std::function<void()> onSupport_;
    l10n::AppLocale locale_ = l10n::fallback;
    QPointer<ExternalURLOpener> urlOpener_;
    std::optional<SupportNavigationAction> supportNavigation_;
    Presentation presentation_;
};

}  // namespace quorla::ui
