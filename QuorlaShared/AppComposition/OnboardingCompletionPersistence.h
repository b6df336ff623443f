// Where the onboarding store keeps whether onboarding has been completed.
#pragma once

#include <string_view>

namespace quorla::app_composition {

class OnboardingCompletionPersistence {
public:
    virtual ~OnboardingCompletionPersistence() = default;

    // The flag under `key`; false when nothing is stored.
    [[nodiscard]] virtual bool boolValue(std::string_view key) const = 0;
    virtual void set(bool value, std::string_view key) = 0;
};

}  // namespace quorla::app_composition
