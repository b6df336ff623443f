/*
 * Carries a start through its asynchronous steps and writes each state change through `publish`.
 * `start` marks the method as preparing, awaits `attempt` and hands the outcome to the logic;
 * `attempt` takes the anonymous probe or `signInAndBootstrap` and then prepares the data of a
 * ready account. Failures of these steps are caught and travel as results, and an empty result
 * stands for a cancelled sign-in. `state_` can change while a start is suspended, so the outcome
 * is applied to the state found on resumption, not to a copy taken before.
 */
#include "AppLogic/Onboarding/OnboardingController.h"

#include <exception>
#include <utility>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Bootstrap/BootstrapFailures.h"
#include "AppLogic/Onboarding/OnboardingLogic.h"

namespace quorla::app_logic {
namespace {

using Result = BootstrapResult;

// A cancelled sign-in has no result: the person abandoned it.
std::optional<BootstrapResult> resultOfProviderFailure(const std::exception_ptr& error) {
    if (isAuthAdapterError<AuthAdapterError::Cancelled>(error)) {
        return std::nullopt;
    }
    return bootstrapResultOfSignInFailure(error);
}

}  // namespace

std::shared_ptr<OnboardingController> OnboardingController::create(
    OnboardingState state, std::shared_ptr<BootstrapProbing> anonymous,
    std::shared_ptr<AuthenticationAdapter> authentication,
    std::shared_ptr<FederatedCredentialSource> credentials,
    AuthenticatedAccountBootstrap authenticated,
    std::shared_ptr<OnboardingAccountPreparing> initialAccount,
    std::function<void()> onAccountSwitchStarted) {
    // The constructor is private, so `make_shared` cannot reach it. A shared_ptr has to own the
    // object before `start` or `retry` runs, because `shared_from_this` throws `bad_weak_ptr`
    // otherwise.
    return std::shared_ptr<OnboardingController>(new OnboardingController(
        std::move(state), std::move(anonymous), std::move(authentication), std::move(credentials),
        std::move(authenticated), std::move(initialAccount), std::move(onAccountSwitchStarted)));
}

OnboardingController::OnboardingController(
    OnboardingState state, std::shared_ptr<BootstrapProbing> anonymous,
    std::shared_ptr<AuthenticationAdapter> authentication,
    std::shared_ptr<FederatedCredentialSource> credentials,
    AuthenticatedAccountBootstrap authenticated,
    std::shared_ptr<OnboardingAccountPreparing> initialAccount,
    std::function<void()> onAccountSwitchStarted)
    : state_(std::move(state)),
      anonymous_(std::move(anonymous)),
      authentication_(std::move(authentication)),
      credentials_(std::move(credentials)),
      authenticated_(std::move(authenticated)),
      initialAccount_(std::move(initialAccount)),
      onAccountSwitchStarted_(std::move(onAccountSwitchStarted)) {}

void OnboardingController::begin(bool initialPreparationRequired) {
    publish(OnboardingLogic::begin(state_, initialPreparationRequired));
}

void OnboardingController::presentLogin(bool presented) {
    publish(OnboardingLogic::presentLogin(state_, presented));
}

void OnboardingController::returnAfterSignOut() {
    // Drops the current state, a running start included. That start's result then finds no
    // matching preparation and changes nothing, unless the same method has been started again by
    // then.
    publish(OnboardingLogic::returnAfterSignOut());
}

QCoro::Task<void> OnboardingController::start(OnboardingMethod method,
                                              rpc_contract::BootstrapLocale initialLocale,
                                              runtime::CallContext context) {
    // Held in the coroutine frame, so the controller outlives the awaits below even when the
    // caller lets go of its last reference.
    const auto self = shared_from_this();
    auto preparing = OnboardingLogic::start(state_, method);
    // An unchanged state means that the logic ignored the start. An accepted start always differs,
    // since it turns an operation that was not preparing into a preparing one.
    if (preparing == state_) {
        co_return;
    }
    // Published before the first await, so that a second start made in the meantime finds the
    // operation loading and returns above.
    publish(std::move(preparing));
    auto attempting = attempt(method, initialLocale, std::move(context));
    const auto result = co_await std::move(attempting);
    publish(OnboardingLogic::finish(state_, method, result));
}

QCoro::Task<void> OnboardingController::retry(rpc_contract::BootstrapLocale initialLocale,
                                              runtime::CallContext context) {
    const auto self = shared_from_this();
    const auto* failed = std::get_if<OnboardingOperation::Failed>(&state_.operation.value);
    if (!failed) {
        co_return;
    }
    // `failed` points into `state_`, and the first publish in `start` replaces the operation it
    // points at. The method survives because `start` takes it by value.
    auto starting = start(failed->method, initialLocale, std::move(context));
    co_await std::move(starting);
}

QCoro::Task<std::optional<BootstrapResult>> OnboardingController::attempt(
    OnboardingMethod method, rpc_contract::BootstrapLocale initialLocale,
    runtime::CallContext context) {
    std::optional<BootstrapResult> result;
    if (const auto* federated = std::get_if<OnboardingMethod::Federated>(&method.value)) {
        auto signingIn = signInAndBootstrap(federated->provider, initialLocale, context);
        result = co_await std::move(signingIn);
    } else {
        try {
            auto probing = anonymous_->probe(initialLocale, context);
            result = co_await std::move(probing);
        } catch (...) {
            // A probe reports failures as results; one that throws all the same counts as the
            // service being unavailable.
            result = Result::retryable(BootstrapRetryReason::serviceUnavailable);
        }
    }
    const auto* ready = result ? std::get_if<Result::Ready>(&result->value) : nullptr;
    // An abandoned sign-in and a failed bootstrap both leave here: the preparation below needs the
    // user ID that only a ready result carries.
    if (!ready) {
        co_return result;
    }
    std::exception_ptr failure;
    try {
        auto preparing = initialAccount_->prepareInitialAccount(ready->userID);
        co_await std::move(preparing);
    } catch (...) {
        failure = std::current_exception();
    }
    // The ready result is given up here. Passing it on would let `finish` complete onboarding for
    // an account whose data is not prepared.
    if (failure) {
        co_return bootstrapResultOfAccountDataFailure(failure);
    }
    co_return result;
}

QCoro::Task<std::optional<BootstrapResult>> OnboardingController::signInAndBootstrap(
    FederatedAuthProvider provider, rpc_contract::BootstrapLocale initialLocale,
    runtime::CallContext context) {
    std::optional<AcquiredAuthenticationCredential> acquired;
    std::exception_ptr failure;
    try {
        acquired = co_await credentials_->acquireCredential(provider, context);
    } catch (...) {
        failure = std::current_exception();
    }
    // Returning before the notice below matters: when no credential was acquired, no account
    // switch has begun and the owner is not told of one.
    if (failure) {
        co_return resultOfProviderFailure(failure);
    }
    // The sign-in that follows may replace the signed-in user.
    if (onAccountSwitchStarted_) {
        try {
            onAccountSwitchStarted_();
        } catch (...) {
            // The owner's notice failed; the sign-in goes on.
        }
    }
    std::optional<AuthenticationUser> user;
    try {
        auto signingIn = authentication_->signInWithCredential(acquired->credential, context);
        user = co_await std::move(signingIn);
    } catch (...) {
        // `failure` was still null before this step, as a credential failure has already returned,
        // so one variable serves both steps.
        failure = std::current_exception();
    }
    if (failure) {
        co_return resultOfProviderFailure(failure);
    }
    if (user->uid.empty()) {
        co_return Result::failed(BootstrapFailureReason::authenticationUnavailable);
    }
    // The last use of `context`, hence the move; the earlier calls pass it unmoved because it is
    // needed again.
    auto preparing = authenticated_.prepare(user->uid, initialLocale, std::move(context));
    co_return co_await std::move(preparing);
}

void OnboardingController::publish(OnboardingState state) {
    state_ = std::move(state);
    if (onStateChange_) {
        // The copy lets the callback replace itself through `setOnStateChange` without destroying
        // the function that is running. `state_` is already stored, so a callback that reads
        // `state()` sees the new value. It is handed a reference to `state_` itself, so an
        // operation it calls changes that state too.
        const auto callback = onStateChange_;
        callback(state_);
    }
}

}  // namespace quorla::app_logic
