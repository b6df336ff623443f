/*
 * Turns the account-link screen's actions into controller tasks, a navigation or a cancel, and
 * gives that screen its state. setAccountLink() chooses the store the actions use. Its signals end
 * in presentationChanged, upon which the models made by makeAuthScreenModel() read presentation()
 * again. Account deletion is separate and takes its inputs from a callback at call time.
 */
#include "Quorla/RootView/RootAccountFlows.h"

#include <utility>

#include "AppComposition/AccountLinkStore.h"
#include "AppLogic/Account/Link/AccountLinkController.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/Analytics/ProductEvent.h"
#include "AppLogic/Navigation/Route.h"
#include "Quorla/RootView/OwnedBy.h"
#include "Runtime/TaskHandle.h"
#include "UI/Auth/AuthScreenModel.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace {

// A task that does nothing, so callers of deleteAccount() can still await when no deletion is
// configured.
QCoro::Task<void> rootAccountFlowsWithoutDeletion() {
    co_return;
}

}  // namespace

RootAccountFlows::RootAccountFlows(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {}

RootAccountFlows::~RootAccountFlows() = default;

void RootAccountFlows::setAccountLink(app_composition::AccountLinkStore* accountLink) {
    // The old connections go first, or a replaced store that still lives would keep refreshing the
    // models. On the first call both are empty and disconnecting does nothing.
    disconnect(stateConnection_);
    disconnect(userConnection_);
    accountLink_ = accountLink;
    if (accountLink != nullptr) {
        stateConnection_ = connect(accountLink, &app_composition::AccountLinkStore::stateChanged,
                                   this, &RootAccountFlows::presentationChanged);
        userConnection_ = connect(accountLink, &app_composition::AccountLinkStore::userChanged,
                                  this, &RootAccountFlows::presentationChanged);
    }
    // Also emitted for null, so that the models drop the previous store's state.
    Q_EMIT presentationChanged();
}

ui::AuthScreenPresentation RootAccountFlows::presentation() const {
    ui::AuthScreenPresentation presentation{.appleAvailable = inputs_.appleAvailable};
    // Without a store, or once it is destroyed, the remaining fields keep their defaults.
    if (accountLink_) {
        presentation.state = accountLink_->state();
        presentation.canLinkAnonymousAccount = accountLink_->canLinkAnonymousAccount();
        presentation.hasLinkedAccount = accountLink_->hasLinkedAccount();
    }
    return presentation;
}

void RootAccountFlows::continueWithoutLinking() const {
    // Both the callback and the reporter it returns may be empty; neither stops the navigation
    // below.
    if (inputs_.analytics) {
        if (const auto analytics = inputs_.analytics()) {
            analytics->report({app_logic::ProductEvent::OnboardingCompleted{
                .result = app_logic::ProductOnboardingResult::skipped}});
        }
    }
    if (inputs_.navigator != nullptr) {
        inputs_.navigator->navigate(app_logic::BootstrapRoute{});
    }
}

void RootAccountFlows::link(app_logic::FederatedAuthProvider provider) const {
    if (!accountLink_) {
        return;
    }
    // The controller, not the store: a store replaced meanwhile goes, the request keeps running.
    runtime::spawn([controller = accountLink_->controller(), provider]() -> QCoro::Task<void> {
        static_cast<void>(co_await controller->link(provider));
    });
}

void RootAccountFlows::confirmSwitch() const {
    if (!accountLink_) {
        return;
    }
    runtime::spawn([controller = accountLink_->controller()]() -> QCoro::Task<void> {
        static_cast<void>(co_await controller->confirmAccountSwitch());
    });
}

void RootAccountFlows::cancelSwitch() const {
    if (accountLink_) {
        accountLink_->cancel();
    }
}

QCoro::Task<void> RootAccountFlows::deleteAccount() const {
    // Not a coroutine itself: it builds the inputs now and hands back the run's task, so it holds
    // no `this` across a suspension.
    if (!inputs_.deletion) {
        return rootAccountFlowsWithoutDeletion();
    }
    return runRootAccountDeletion(inputs_.deletion());
}

ui::AuthScreenModel* RootAccountFlows::makeAuthScreenModel(QObject* owner) {
    auto* model = new ui::AuthScreenModel();
    model->setNotices(inputs_.notices);
    // The model may outlive these flows, so each callback checks `self` first and otherwise does
    // nothing.
    const QPointer<RootAccountFlows> self(this);
    model->setOnContinue([self] {
        if (self) {
            self->continueWithoutLinking();
        }
    });
    model->setOnApple([self] {
        if (self) {
            self->link(app_logic::FederatedAuthProvider::apple);
        }
    });
    model->setOnGoogle([self] {
        if (self) {
            self->link(app_logic::FederatedAuthProvider::google);
        }
    });
    model->setOnConfirmSwitch([self] {
        if (self) {
            self->confirmSwitch();
        }
    });
    model->setOnCancelSwitch([self] {
        if (self) {
            self->cancelSwitch();
        }
    });
    // Set once by hand, because the signal reports later changes only. With the model as context,
    // the connection ends when either object is destroyed.
    model->setPresentation(presentation());
    connect(this, &RootAccountFlows::presentationChanged, model,
            [this, model] { model->setPresentation(presentation()); });
    ownedBy(model, owner);
    return model;
}

}  // namespace quorla::app
