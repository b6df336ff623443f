/*
 * Polls `waitingSince_` from a spawned task and turns the answer into the `waiting` property,
 * signalling only when it changes. The loop runs between start() and stop(), and giveUp() ends
 * both the loop and the notice.
 */
#include "Quorla/QuorlaApp/KeyringWait.h"

#include <QPointer>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Runtime/CancellationError.h"

namespace quorla::app {

KeyringWait::KeyringWait(std::function<std::optional<double>()> waitingSince,
                         std::function<void()> giveUpWaiting, std::shared_ptr<runtime::Clock> clock,
                         QObject* parent)
    : QObject(parent),
      waitingSince_(std::move(waitingSince)),
      giveUpWaiting_(std::move(giveUpWaiting)),
      clock_(std::move(clock)) {}

KeyringWait::~KeyringWait() {
    stop();
}

void KeyringWait::start() {
    if (looking_) {
        return;
    }
    // The task holds the object only through a QPointer, checked again after every sleep, but
    // shares ownership of the clock, which it needs while suspended.
    looking_ = runtime::spawn([self = QPointer(this), clock = clock_](
                                  runtime::CancellationToken token) -> QCoro::Task<void> {
        while (self) {
            self->look();
            try {
                co_await clock->sleep(clock->nowMilliseconds() + kLookMilliseconds, token);
            } catch (const runtime::CancellationError&) {
                co_return;
            }
        }
    });
}

void KeyringWait::stop() {
    if (looking_) {
        looking_->cancel();
        looking_.reset();
    }
}

void KeyringWait::look() {
    const std::optional<double> since = waitingSince_();
    // With a call waiting since 1000, a look at 4900 stays quiet and one at 5000 reports it.
    const bool waiting = since && clock_->nowMilliseconds() - *since >= kQuietMilliseconds;
    if (waiting != waiting_) {
        waiting_ = waiting;
        Q_EMIT waitingChanged();
    }
}

QString KeyringWait::message(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::Bootstrap::Keyring::waiting(locale));
}

QString KeyringWait::giveUpLabel(l10n::AppLocale locale) const {
    return QString::fromStdString(l10n::AppShell::Bootstrap::Keyring::giveUp(locale));
}

void KeyringWait::giveUp() {
    giveUpWaiting_();
    // Stopped before `waiting_` is cleared, so no later look can bring the notice back; `givenUp`
    // comes last, when the state is settled.
    stop();
    if (waiting_) {
        waiting_ = false;
        Q_EMIT waitingChanged();
    }
    Q_EMIT givenUp();
}

}  // namespace quorla::app
