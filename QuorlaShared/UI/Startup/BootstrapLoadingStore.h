// The one start-up loading period of the process, shared by every loading view: an indicator is
// revealed only once loading has lasted 1000 ms.
#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroFwd>
#include <QObject>

#include "AppLogic/Bootstrap/BootstrapLoadingDelayLogic.h"
#include "Runtime/Cancellation.h"

// Declared only: the environment's values name this store, and they are widely included.
namespace quorla::runtime {
class Clock;
}  // namespace quorla::runtime

namespace quorla::ui {

// Main thread only. The application makes one on a clock that never steps
// (runtime::MonotonicClock) and puts it into the environment (`Env.bootstrapLoading`).
// `stateChanged` and `isVisibleChanged` fire only on a real change of their value.
class BootstrapLoadingStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)

public:
    // A store on `clock` whose first period starts now.
    [[nodiscard]] static std::unique_ptr<BootstrapLoadingStore> create(
        std::shared_ptr<runtime::Clock> clock);
    ~BootstrapLoadingStore() override;

    [[nodiscard]] const app_logic::BootstrapLoadingDelayState& state() const { return state_; }
    [[nodiscard]] bool isVisible() const { return state_.isVisible; }

    // Starts a period unless one runs.
    void start();
    // Ends the period: hidden, and the next loading view waits 1000 ms afresh.
    Q_INVOKABLE void finish();

    // Called by a loading view while it is shown: starts a period unless one runs, sleeps until
    // its deadline and reveals the indicator, unless the wait was cancelled (through `token`),
    // the store went away or the period was finished (and perhaps started again) meanwhile.
    // Never throws.
    QCoro::Task<void> waitAndReveal(runtime::CancellationToken token);

Q_SIGNALS:
    void stateChanged();
    void isVisibleChanged();

private:
    explicit BootstrapLoadingStore(std::shared_ptr<runtime::Clock> clock);

    void setState(app_logic::BootstrapLoadingDelayState state);

    app_logic::BootstrapLoadingDelayState state_;
    std::shared_ptr<runtime::Clock> clock_;
};

}  // namespace quorla::ui
