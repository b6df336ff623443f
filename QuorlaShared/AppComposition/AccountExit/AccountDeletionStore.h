// One user's account deletion as the settings screen follows and starts it.
#pragma once

#include <memory>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Account/Deletion/AccountDeletion.h"

namespace quorla::app_logic {
class AccountDeletionController;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only. Copies the controller's state when built and takes over its `onStateChange`
// (holding the store weakly); `stateChanged` fires only on a real change. Releasing the store
// stops nothing in the controller.
class AccountDeletionStore final : public QObject {
    Q_OBJECT

public:
    explicit AccountDeletionStore(std::shared_ptr<app_logic::AccountDeletionController> controller,
                                  QObject* parent = nullptr);
    ~AccountDeletionStore() override;

    [[nodiscard]] const app_logic::AccountDeletionState& state() const { return state_; }
    [[nodiscard]] const std::shared_ptr<app_logic::AccountDeletionController>& controller() const {
        return controller_;
    }

    QCoro::Task<app_logic::AccountDeletionControllerResult> deleteAccount();
    void reset();

Q_SIGNALS:
    void stateChanged();

private:
    app_logic::AccountDeletionState state_;
    std::shared_ptr<app_logic::AccountDeletionController> controller_;
};

}  // namespace quorla::app_composition
