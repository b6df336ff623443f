/*
 * Passes the stored quota through to the shared preferences file, converting between `std::string`
 * and `QByteArray` by length so that embedded zero bytes survive both ways, and keeping a missing
 * key distinct from an empty value.
 */
#include "AppComposition/LocalMCP/PreferencesLocalMCPQuotaPreferences.h"

#include <QByteArray>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {

std::optional<std::string> PreferencesLocalMCPQuotaPreferences::data(std::string_view key) const {
    const auto bytes = file_->data(key);
    if (!bytes) {
        return std::nullopt;
    }
    return bytes->toStdString();
}

void PreferencesLocalMCPQuotaPreferences::setData(std::string_view key, const std::string& bytes) {
    file_->set(QVariant(QByteArray::fromStdString(bytes)), key);
}

bool PreferencesLocalMCPQuotaPreferences::synchronize() {
    return file_->synchronize();
}

}  // namespace quorla::app_composition
