// The onboarding state: whether onboarding is under way or done, whether the sign-in choice is on
// screen, and the start that runs or last ended.
#pragma once

#include <string>
#include <variant>

#include "AppLogic/Account/Authentication/FederatedAuthProvider.h"
#include "AppLogic/Bootstrap/BootstrapResult.h"

namespace quorla::app_logic {

// How the person starts: with an Apple or Google account, or anonymously.
struct OnboardingMethod {
    struct Federated {
        FederatedAuthProvider provider = FederatedAuthProvider::apple;
        bool operator==(const Federated&) const = default;
    };
    struct Anonymous {
        bool operator==(const Anonymous&) const = default;
    };

    std::variant<Federated, Anonymous> value;

    [[nodiscard]] static OnboardingMethod federated(FederatedAuthProvider provider);
    [[nodiscard]] static OnboardingMethod anonymous();

    bool operator==(const OnboardingMethod&) const = default;
};

// What the screens show of a start.
enum class OnboardingPreparationState { idle, loading, failed };

// True unless loading.
[[nodiscard]] bool canStart(OnboardingPreparationState state);
[[nodiscard]] bool isLoading(OnboardingPreparationState state);

struct OnboardingOperation {
    // A start with `method` is running.
    struct Preparing {
        OnboardingMethod method;
        bool operator==(const Preparing&) const = default;
    };
    // The last start with `method` ended with `result`, which is not ready.
    struct Failed {
        OnboardingMethod method;
        BootstrapResult result;
        bool operator==(const Failed&) const = default;
    };
    // The account of `userID` is bootstrapped and prepared.
    struct Completed {
        std::string userID;
        bool operator==(const Completed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };

    std::variant<Preparing, Failed, Completed, Idle> value{Idle{}};

    // True only while preparing.
    [[nodiscard]] bool isLoading() const;

    bool operator==(const OnboardingOperation&) const = default;
};

// `hasStarted`: onboarding is under way; `loginPresented`: the sign-in choice is on screen.
struct OnboardingState {
    bool hasStarted = false;
    bool isCompleted = false;
    bool loginPresented = false;
    OnboardingOperation operation{};

    bool operator==(const OnboardingState&) const = default;
};

}  // namespace quorla::app_logic
