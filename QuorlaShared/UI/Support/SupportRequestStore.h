// What the support form holds for one presentation: the typed message and reply address, the
// field errors of the last send and the controller's state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include "AppLogic/Support/SupportRequestController.h"
#include "AppLogic/Support/SupportRequestValidationError.h"

namespace quorla::ui {

// Main thread only. Writing `message` or `email` (the same text too) clears that field's error
// after storing it and never the other's; only `submit` sets errors. Every property notifies
// only on a real change. The typed texts are never cleared.
class SupportRequestStore final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root shell for one presentation of the form")
    Q_PROPERTY(QString message READ messageText WRITE setMessageText NOTIFY messageChanged)
    Q_PROPERTY(QString email READ emailText WRITE setEmailText NOTIFY emailChanged)
    Q_PROPERTY(bool messageErrorShown READ messageErrorShown NOTIFY messageErrorChanged)
    // The e-mail error's reason as its raw value ("INVALID", "EMAIL_REQUIRED"); "" for none.
    Q_PROPERTY(QString emailErrorReason READ emailErrorReason NOTIFY emailErrorChanged)

public:
    using Error = app_logic::SupportRequestValidationError;

    // The controller never keeps the store alive: its state callback holds the store weakly.
    [[nodiscard]] static std::unique_ptr<SupportRequestStore> create(
        std::shared_ptr<app_logic::SupportRequestClientPort> client,
        app_logic::SupportRequestController::OperationIdFactory createOperationId);

    [[nodiscard]] const std::string& message() const { return message_; }
    void setMessage(std::string message);
    [[nodiscard]] const std::string& email() const { return email_; }
    void setEmail(std::string email);
    [[nodiscard]] const app_logic::SupportRequestControllerState& state() const { return state_; }
    [[nodiscard]] const std::optional<Error>& messageError() const { return messageError_; }
    [[nodiscard]] const std::optional<Error>& emailError() const { return emailError_; }

    [[nodiscard]] QString messageText() const { return QString::fromStdString(message_); }
    void setMessageText(const QString& message) { setMessage(message.toStdString()); }
    [[nodiscard]] QString emailText() const { return QString::fromStdString(email_); }
    void setEmailText(const QString& email) { setEmail(email.toStdString()); }
    [[nodiscard]] bool messageErrorShown() const { return messageError_.has_value(); }
    [[nodiscard]] QString emailErrorReason() const;

    // Validates the typed texts (the address always given, maybe empty): a message or address
    // error goes under its field and clears the other; a rejected context reference is
    // `failed(unavailable)` with both errors kept. Only a valid draft, trimmed, reaches the
    // controller, after both errors are cleared. Never throws.
    QCoro::Task<void> submit(app_logic::SupportRequestSource source,
                             app_logic::SupportRequestKind kind,
                             std::optional<std::string> contextReference);

    // The form went away: the controller drops the running submission's answer. The store's
    // texts, errors and state stay.
    void cancelPresentation();

Q_SIGNALS:
    void messageChanged();
    void emailChanged();
    void stateChanged();
    void messageErrorChanged();
    void emailErrorChanged();

private:
    SupportRequestStore(std::shared_ptr<app_logic::SupportRequestClientPort> client,
                        app_logic::SupportRequestController::OperationIdFactory createOperationId);

    void setState(app_logic::SupportRequestControllerState state);
    void setMessageError(std::optional<Error> error);
    void setEmailError(std::optional<Error> error);

    std::string message_;
    std::string email_;
    app_logic::SupportRequestControllerState state_;
    std::optional<Error> messageError_;
    std::optional<Error> emailError_;
    app_logic::SupportRequestController controller_;
};

}  // namespace quorla::ui
