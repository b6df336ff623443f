/*
 * Mirrors the onboarding controller's state for the screens and saves completion as it happens.
 * State flows one way: the controller reports to the callback installed at construction, which
 * writes the flag if needed and then hands the state to `receive`. Commands flow the other way,
 * from `begin`, `retry` and `returnAfterSignOut` to the controller; none of them edits the copy
 * here.
 */
#include "AppComposition/OnboardingStore.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/OnboardingCompletionPersistence.h"
#include "AppLogic/Onboarding/OnboardingController.h"
#include "AppLogic/Onboarding/OnboardingLogic.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

// `state_` is declared before `controller_`, so the state is read while the `controller` parameter
// still holds its pointer. With the members swapped, the read would go through a moved-from
// pointer.
OnboardingStore::OnboardingStore(std::shared_ptr<app_logic::OnboardingController> controller,
                                 std::shared_ptr<OnboardingCompletionPersistence> persistence,
                                 QObject* parent)
    : QObject(parent),
      state_(controller->state()),
      controller_(std::move(controller)),
      persistence_(std::move(persistence)) {
    controller_->setOnStateChange([store = QPointer(this), persistence = persistence_](
                                      const app_logic::OnboardingState& state) {
        if (!store) {
            return;
        }
        // `state_` still holds the previous state here, so the flag is written on the step from
        // incomplete to completed and not again on a second completed report. After `receive` this
        // test could not succeed.
        if (state.isCompleted && !store->state_.isCompleted) {
            persistence->set(true, completionKey);
        }
        store->receive(state);
    });
}

OnboardingStore::~OnboardingStore() = default;

bool OnboardingStore::shouldPresent() const {
    return app_logic::OnboardingLogic::shouldPresent(state_);
}

app_logic::OnboardingPreparationState OnboardingStore::preparation() const {
    using Operation = app_logic::OnboardingOperation;
    if (std::holds_alternative<Operation::Preparing>(state_.operation.value)) {
        return app_logic::OnboardingPreparationState::loading;
    }
    if (std::holds_alternative<Operation::Failed>(state_.operation.value)) {
        return app_logic::OnboardingPreparationState::failed;
    }
    return app_logic::OnboardingPreparationState::idle;
}

void OnboardingStore::begin(bool initialPreparationRequired) {
    if (initialPreparationResolved_) {
        return;
    }
    // Set before the controller is called, so a `begin` made from within that call is ignored too.
    initialPreparationResolved_ = true;
    controller_->begin(initialPreparationRequired);
}

QCoro::Task<void> OnboardingStore::retry(rpc_contract::BootstrapLocale initialLocale) {
    if (!retryTask_) {
        // The task shares ownership of the controller but holds the store weakly, so a retry can
        // finish after the store has gone.
        auto body = [store = QPointer(this), controller = controller_,
                     initialLocale]() -> QCoro::Task<void> {
            // The controller's retry never throws, so the field is always cleared.
            auto retrying = controller->retry(initialLocale);
            co_await std::move(retrying);
            if (store) {
                store->retryTask_.reset();
            }
        };
        retryTask_ = runtime::spawn(std::move(body));
    }
    // A copy of the handle, because the task clears `retryTask_` when it ends while callers are
    // still waiting on it.
    const auto running = *retryTask_;
    co_await running.value();
}

void OnboardingStore::persistIncompleteAfterSignOut() {
    persistence_->set(false, completionKey);
}

void OnboardingStore::returnAfterSignOut() {
    // The flag is cleared first, so whatever reacts to the controller's return already finds it
    // false.
    persistence_->set(false, completionKey);
    controller_->returnAfterSignOut();
}

void OnboardingStore::receive(const app_logic::OnboardingState& state) {
    runtime::assignIfChanged(state_, state, [this] { Q_EMIT stateChanged(); });
}

}  // namespace quorla::app_composition
