/*
 * Passes the composer's reads and writes on to a shared preferences file, converting text to the
 * variant form that the file takes.
 */
#include "AppComposition/TaskList/PreferencesComposerListSelectionPersistence.h"

#include <utility>

#include <QString>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

PreferencesComposerListSelectionPersistence::PreferencesComposerListSelectionPersistence(
    std::shared_ptr<shared_preferences::PreferencesFile> preferences)
    : preferences_(std::move(preferences)) {}

std::optional<std::string> PreferencesComposerListSelectionPersistence::string(
    std::string_view key) const {
    return preferences_->string(key);
}

void PreferencesComposerListSelectionPersistence::set(const std::optional<std::string>& value,
                                                      std::string_view key) {
    // No value is passed on as nullopt, distinct from an empty string, which is wrapped in a
    // variant like other text. The conversion treats the string as UTF-8.
    preferences_->set(
        value ? std::optional(QVariant(QString::fromStdString(*value))) : std::nullopt, key);
}

}  // namespace quorla::app_composition
