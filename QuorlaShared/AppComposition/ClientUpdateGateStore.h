// The client update gate as the screens follow it and the application root drives it.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/ClientUpdate/ClientUpdateGateState.h"
#include "AppLogic/ClientUpdate/LaunchAppResult.h"

namespace quorla::app_logic {
class ClientUpdateGate;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only. Copies the gate's state when built and takes over its `onStateChange`
// (replacing an earlier store's, which then stays as it was); the callback holds the store weakly
// and `stateChanged` fires only on a real change. Releasing the store stops nothing in the gate.
class ClientUpdateGateStore final : public QObject {
    Q_OBJECT

public:
    explicit ClientUpdateGateStore(std::shared_ptr<app_logic::ClientUpdateGate> gate,
                                   QObject* parent = nullptr);
    ~ClientUpdateGateStore() override;

    [[nodiscard]] const app_logic::ClientUpdateGateState& state() const { return state_; }

    QCoro::Task<void> start();
    void stop();
    QCoro::Task<void> retryRecovery();
    QCoro::Task<void> acceptAuthoritativeResult(app_logic::LaunchAppResult result);

    // What the decorated server calls report an update requirement to: the gate hears it as an
    // update-required launch result while this store exists, and nothing happens once it is gone.
    [[nodiscard]] std::function<QCoro::Task<void>(app_logic::ClientUpdatePolicy)>
    updateRequiredReport();

Q_SIGNALS:
    void stateChanged();

private:
    app_logic::ClientUpdateGateState state_;
    std::shared_ptr<app_logic::ClientUpdateGate> gate_;
};

}  // namespace quorla::app_composition
