// The application's observable account state, mirrored from the account data controller, and the
// controller through which screens select, read and write.
#pragma once

#include <memory>

#include <QObject>

#include "AppLogic/AccountData/AccountDataState.h"

namespace quorla::app_logic {
class AccountDataController;
}

namespace quorla::app_composition {

// Main thread only. Takes over the controller's `onStateChange`: every publication is mirrored,
// and `stateChanged` fires only when the published state differs from the one held.
class AccountDataStore final : public QObject {
    Q_OBJECT

public:
    explicit AccountDataStore(std::shared_ptr<app_logic::AccountDataController> controller,
                              QObject* parent = nullptr);
    ~AccountDataStore() override;

    [[nodiscard]] const app_logic::AccountDataState& state() const { return state_; }
    [[nodiscard]] const std::shared_ptr<app_logic::AccountDataController>& controller() const {
        return controller_;
    }

Q_SIGNALS:
    void stateChanged();

private:
    std::shared_ptr<app_logic::AccountDataController> controller_;
    app_logic::AccountDataState state_;
};

}  // namespace quorla::app_composition
