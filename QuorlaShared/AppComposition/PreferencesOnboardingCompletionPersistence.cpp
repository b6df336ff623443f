/*
 * Keeps the flag in a shared preferences file, written as a boolean and read back through the
 * integer reading.
 */
#include "AppComposition/PreferencesOnboardingCompletionPersistence.h"

#include <utility>

#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

PreferencesOnboardingCompletionPersistence::PreferencesOnboardingCompletionPersistence(
    std::shared_ptr<shared_preferences::PreferencesFile> preferences)
    : preferences_(std::move(preferences)) {}

bool PreferencesOnboardingCompletionPersistence::boolValue(std::string_view key) const {
    // Not a test for exactly 1: a stored 2 or -1 also reads as true.
    return preferences_->integer(key) != 0;
}

void PreferencesOnboardingCompletionPersistence::set(bool value, std::string_view key) {
    preferences_->set(QVariant(value), key);
}

}  // namespace quorla::app_composition
