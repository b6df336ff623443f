/*
 * Holds the form's typed text, its two field errors and the submission state, and runs submissions
 * through a controller. submit first validates a copy of the form: a bad message or address
 * becomes that field's error and nothing is sent, while a valid request goes to the controller,
 * whose state callback feeds setState. The state and error setters compare before they store, so
 * their signals mean a real change.
 */
#include "UI/Support/SupportRequestStore.h"

#include <utility>

#include <QPointer>

#include "AppLogic/Support/SupportRequestValidation.h"
#include "Domain/Core/RawValue.h"

namespace quorla::ui {

using app_logic::SupportRequestControllerState;
using app_logic::SupportRequestDraft;

std::unique_ptr<SupportRequestStore> SupportRequestStore::create(
    std::shared_ptr<app_logic::SupportRequestClientPort> client,
    app_logic::SupportRequestController::OperationIdFactory createOperationId) {
    return std::unique_ptr<SupportRequestStore>(
        new SupportRequestStore(std::move(client), std::move(createOperationId)));
}

SupportRequestStore::SupportRequestStore(
    std::shared_ptr<app_logic::SupportRequestClientPort> client,
    app_logic::SupportRequestController::OperationIdFactory createOperationId)
    : controller_(std::move(client), std::move(createOperationId),
                  [](const SupportRequestControllerState&) {}) {
    // The working callback is installed once all members exist, replacing the empty one the
    // controller was built with. It holds the store weakly, so a call after the store's end does
    // nothing.
    controller_.setOnStateChange(
        [store = QPointer<SupportRequestStore>(this)](const SupportRequestControllerState& state) {
            if (store) {
                store->setState(state);
            }
        });
}

void SupportRequestStore::setMessage(std::string message) {
    if (message != message_) {
        message_ = std::move(message);
        Q_EMIT messageChanged();
    }
    // Runs even when the text is the same, withdrawing the error until the next submit validates
    // again.
    setMessageError(std::nullopt);
}

void SupportRequestStore::setEmail(std::string email) {
    if (email != email_) {
        email_ = std::move(email);
        Q_EMIT emailChanged();
    }
    setEmailError(std::nullopt);
}

QString SupportRequestStore::emailErrorReason() const {
    if (!emailError_) {
        return {};
    }
    const std::string_view raw = domain::toRawValue(emailError_->reason);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

QCoro::Task<void> SupportRequestStore::submit(app_logic::SupportRequestSource source,
                                              app_logic::SupportRequestKind kind,
                                              std::optional<std::string> contextReference) {
    // The draft copies the text as it stands now, so edits made during the submission do not reach
    // it.
    const SupportRequestDraft draft{.kind = kind,
                                    .message = message_,
                                    .replyToEmail = email_,
                                    .source = source,
                                    .contextReference = std::move(contextReference)};
    auto validated = app_logic::SupportRequestValidation::validate(draft);
    if (!validated) {
        const Error error = validated.error();
        // Validation names one field, and for the two form fields the other's old error is
        // withdrawn. A message error that follows an earlier address error thus leaves the message
        // line alone on screen.
        switch (error.field) {
            case Error::Field::message:
                setMessageError(error);
                setEmailError(std::nullopt);
                break;
            case Error::Field::replyToEmail:
                setMessageError(std::nullopt);
                setEmailError(error);
                break;
            case Error::Field::contextReference:
                // The form has no field for it: the caller gave it.
                setState(SupportRequestControllerState::failed(
                    app_logic::SupportRequestClientError::unavailable));
                break;
        }
        co_return;
    }
    setMessageError(std::nullopt);
    setEmailError(std::nullopt);
    // Every visible effect comes through the state callback; the result adds nothing. The store
    // is not touched after the await, so it may be gone by then.
    (void)co_await controller_.submit(std::move(*validated));
}

void SupportRequestStore::cancelPresentation() {
    controller_.cancelPresentation();
}

void SupportRequestStore::setState(SupportRequestControllerState state) {
    // A state equal to the current one emits nothing, so listeners that act on each change, as the
    // screen's failure notice does, are not run again for it.
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void SupportRequestStore::setMessageError(std::optional<Error> error) {
    // setMessage passes nullopt on each call, so this keeps typing without an error from emitting
    // anything.
    if (error == messageError_) {
        return;
    }
    messageError_ = error;
    Q_EMIT messageErrorChanged();
}

void SupportRequestStore::setEmailError(std::optional<Error> error) {
    if (error == emailError_) {
        return;
    }
    emailError_ = error;
    Q_EMIT emailErrorChanged();
}

}  // namespace quorla::ui
