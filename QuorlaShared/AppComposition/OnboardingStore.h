// The first-run onboarding as its screens follow it, with the one fact it keeps between runs:
// whether onboarding has been completed.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Onboarding/OnboardingState.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class OnboardingController;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

class OnboardingCompletionPersistence;

// Main thread only. Copies the controller's state when built and takes over its `onStateChange`
// (replacing an earlier callback; it holds the store weakly): the completion flag is written when
// a reported state first turns completed, before observers hear of it, and `stateChanged` fires
// only on a real change. Releasing the store cancels nothing; the callback then does nothing.
class OnboardingStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shouldPresent READ shouldPresent NOTIFY stateChanged)

public:
    static constexpr std::string_view completionKey = "quorla.onboarding.completed";

    OnboardingStore(std::shared_ptr<app_logic::OnboardingController> controller,
                    std::shared_ptr<OnboardingCompletionPersistence> persistence,
                    QObject* parent = nullptr);
    ~OnboardingStore() override;

    [[nodiscard]] const app_logic::OnboardingState& state() const { return state_; }
    // Started and not completed.
    [[nodiscard]] bool shouldPresent() const;
    // Loading while preparing, failed while failed, idle otherwise.
    [[nodiscard]] app_logic::OnboardingPreparationState preparation() const;
    [[nodiscard]] const std::shared_ptr<app_logic::OnboardingController>& controller() const {
        return controller_;
    }

    // Forwards the first call only, for the life of the store.
    void begin(bool initialPreparationRequired);
    // One retry at a time: a call while one runs waits for it (its locale unused). Never throws.
    QCoro::Task<void> retry(rpc_contract::BootstrapLocale initialLocale);
    // Only the next launch starts with onboarding incomplete.
    void persistIncompleteAfterSignOut();
    // Clears the flag and shows onboarding again, from its start.
    void returnAfterSignOut();

Q_SIGNALS:
    void stateChanged();

private:
    void receive(const app_logic::OnboardingState& state);

    app_logic::OnboardingState state_;
    std::shared_ptr<app_logic::OnboardingController> controller_;
    std::shared_ptr<OnboardingCompletionPersistence> persistence_;
    bool initialPreparationResolved_ = false;
    std::optional<runtime::TaskHandle<void>> retryTask_;
};

}  // namespace quorla::app_composition
