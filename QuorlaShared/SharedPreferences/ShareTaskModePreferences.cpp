/*
 * Passes one optional text to and from the group's store under a fixed key. The text is not
 * checked against a list of modes, so callers have to cope with an unknown one.
 */
#include "SharedPreferences/ShareTaskModePreferences.h"

#include <QString>

#include "SharedPreferences/AppGroupPreferencesStore.h"

namespace quorla::shared_preferences {

ShareTaskModePreferences::ShareTaskModePreferences(std::shared_ptr<AppGroupPreferencesStore> store)
    : store_(std::move(store)) {}

std::optional<std::string> ShareTaskModePreferences::rawValue() const {
    return store_->string(key);
}

void ShareTaskModePreferences::setRawValue(const std::optional<std::string>& value) {
    if (value) {
        // Wrapped as a QString because the store's string() returns absent for bytes.
        store_->set(QVariant(QString::fromStdString(*value)), key);
    } else {
        store_->set(std::nullopt, key);
    }
}

}  // namespace quorla::shared_preferences
