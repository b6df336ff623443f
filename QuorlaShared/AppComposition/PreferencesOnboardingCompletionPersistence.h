// The onboarding completion flag in the application's own preferences.
#pragma once

#include <memory>
#include <string_view>

#include "AppComposition/OnboardingCompletionPersistence.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// Stored as a truth value; read as set when the stored value reads as a non-zero integer.
class PreferencesOnboardingCompletionPersistence final : public OnboardingCompletionPersistence {
public:
    explicit PreferencesOnboardingCompletionPersistence(
        std::shared_ptr<shared_preferences::PreferencesFile> preferences);

    [[nodiscard]] bool boolValue(std::string_view key) const override;
    void set(bool value, std::string_view key) override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> preferences_;
};

}  // namespace quorla::app_composition
