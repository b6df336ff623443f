// The start-up's word for a keyring that asks to be unlocked and gets no answer: after a few
// seconds the loading view says what it waits for, and the person may stop waiting.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "L10n/Runtime/AppLocale.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app {

// The start-up error's reason once the person stopped waiting for the keyring.
class KeyringUnansweredError final : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override {
        return "the keyring did not answer and the wait was given up";
    }
};

// Main thread only. `waiting` turns true once a keyring call has waited `kQuietMilliseconds`,
// and false when none waits; it is looked at every `kLookMilliseconds` on the clock, from
// `start` until `stop` or the object's end. `giveUp` ends the keyring's waits for good and
// emits `givenUp`; nothing is ever stored elsewhere instead.
class KeyringWait final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)

public:
    static constexpr double kQuietMilliseconds = 4000;
    static constexpr double kLookMilliseconds = 500;

    // `waitingSince`: when the oldest keyring call still waiting began, on `clock`, or none.
    KeyringWait(std::function<std::optional<double>()> waitingSince,
                std::function<void()> giveUpWaiting, std::shared_ptr<runtime::Clock> clock,
                QObject* parent = nullptr);
    ~KeyringWait() override;

    void start();
    void stop();

    [[nodiscard]] bool waiting() const { return waiting_; }
    Q_INVOKABLE QString message(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE QString giveUpLabel(quorla::l10n::AppLocale locale) const;
    Q_INVOKABLE void giveUp();

Q_SIGNALS:
    void waitingChanged();
    void givenUp();

private:
    void look();

    std::function<std::optional<double>()> waitingSince_;
    std::function<void()> giveUpWaiting_;
    std::shared_ptr<runtime::Clock> clock_;
    bool waiting_ = false;
    std::optional<runtime::TaskHandle<void>> looking_;
};

}  // namespace quorla::app
