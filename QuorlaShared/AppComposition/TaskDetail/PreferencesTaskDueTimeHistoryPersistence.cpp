/*
 * Forwards each read and write of the history to the shared preferences file under the key the
 * caller gives, keeping no copy and no key of its own.
 */
#include "AppComposition/TaskDetail/PreferencesTaskDueTimeHistoryPersistence.h"

#include <utility>

#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

PreferencesTaskDueTimeHistoryPersistence::PreferencesTaskDueTimeHistoryPersistence(
    std::shared_ptr<shared_preferences::PreferencesFile> preferences)
    : preferences_(std::move(preferences)) {}

std::optional<QByteArray> PreferencesTaskDueTimeHistoryPersistence::data(
    std::string_view key) const {
    return preferences_->data(key);
}

void PreferencesTaskDueTimeHistoryPersistence::set(QByteArray value, std::string_view key) {
    // Moving the array into the QVariant hands over its data.
    preferences_->set(QVariant(std::move(value)), key);
}

}  // namespace quorla::app_composition
