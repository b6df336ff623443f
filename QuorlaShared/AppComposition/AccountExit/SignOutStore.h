// The sign-out as the settings screen follows and starts it.
#pragma once

#include <memory>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Account/SignOut/SignOut.h"

namespace quorla::app_logic {
class SignOutController;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only. Copies the controller's state when built and takes over its `onStateChange`
// (holding the store weakly); `stateChanged` fires only on a real change. Releasing the store
// stops nothing in the controller.
class SignOutStore final : public QObject {
    Q_OBJECT

public:
    explicit SignOutStore(std::shared_ptr<app_logic::SignOutController> controller,
                          QObject* parent = nullptr);
    ~SignOutStore() override;

    [[nodiscard]] const app_logic::SignOutState& state() const { return state_; }
    [[nodiscard]] const std::shared_ptr<app_logic::SignOutController>& controller() const {
        return controller_;
    }

    QCoro::Task<app_logic::SignOutControllerResult> signOut();
    void reset();

Q_SIGNALS:
    void stateChanged();

private:
    app_logic::SignOutState state_;
    std::shared_ptr<app_logic::SignOutController> controller_;
};

}  // namespace quorla::app_composition
