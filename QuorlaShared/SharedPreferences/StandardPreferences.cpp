/*
 * Forwards each call unchanged to a privately held PreferencesFile, which does the locking, key
 * escaping and flushing. Holding the file instead of deriving from it leaves its text and byte
 * getters out of reach.
 */
#include "SharedPreferences/StandardPreferences.h"

namespace quorla::shared_preferences {

StandardPreferences::StandardPreferences(const std::filesystem::path& file) : file_(file) {}

std::int64_t StandardPreferences::integer(std::string_view key) const {
    return file_.integer(key);
}

double StandardPreferences::doubleValue(std::string_view key) const {
    return file_.doubleValue(key);
}

void StandardPreferences::set(const std::optional<QVariant>& value, std::string_view key) {
    file_.set(value, key);
}

}  // namespace quorla::shared_preferences
