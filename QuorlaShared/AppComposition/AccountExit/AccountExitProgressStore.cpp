/*
 * Keeps at most one exit record under a single fixed key, turning it into JSON bytes on writing
 * and back on reading.
 */
#include "AppComposition/AccountExit/AccountExitProgressStore.h"

#include <utility>

#include <QByteArray>
#include <QVariant>

#include "Domain/Core/Json.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

AccountExitProgressStore::AccountExitProgressStore(
    std::shared_ptr<shared_preferences::PreferencesFile> preferences)
    : preferences_(std::move(preferences)) {}

std::optional<AccountExitProgress> AccountExitProgressStore::read() const {
    const auto stored = preferences_->data(key);
    if (!stored) {
        return std::nullopt;
    }
    // Errors from parsing and decoding are both let through, so a caller can tell an unreadable
    // record from an absent one.
    return nlohmann::ordered_json::parse(stored->cbegin(), stored->cend())
        .get<AccountExitProgress>();
}

void AccountExitProgressStore::write(const AccountExitProgress& progress) {
    // `dump` throws on text that is not valid UTF-8; that happens before the preferences are
    // touched, so an earlier record survives.
    const std::string text = nlohmann::ordered_json(progress).dump();
    preferences_->set(QVariant(QByteArray(text.data(), static_cast<qsizetype>(text.size()))), key);
}

void AccountExitProgressStore::clear() {
    preferences_->set(std::nullopt, key);
}

}  // namespace quorla::app_composition
