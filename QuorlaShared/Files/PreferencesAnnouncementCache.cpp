/*
 * Keeps encoded announcement responses as byte values in a shared preferences object, with one
 * codec pair for both directions.
 */
#include "Files/PreferencesAnnouncementCache.h"

#include <string_view>
#include <utility>

#include <QByteArray>
#include <QVariant>

#include "SharedPreferences/PreferencesFile.h"

namespace quorla::files {

PreferencesAnnouncementCache::PreferencesAnnouncementCache(
    std::shared_ptr<shared_preferences::PreferencesFile> defaults)
    : defaults_(std::move(defaults)) {}

std::optional<AnnouncementCachedResponse> PreferencesAnnouncementCache::read(
    const std::string& key) {
    const auto data = defaults_->data(key);
    if (!data) {
        return std::nullopt;
    }
    // The view points into data's bytes, so data has to stay in scope during the decoding.
    return decodeAnnouncementCachedResponse(
        std::string_view(data->constData(), static_cast<std::size_t>(data->size())));
}

void PreferencesAnnouncementCache::write(const AnnouncementCachedResponse& response,
                                         const std::string& key) {
    const auto text = encodeAnnouncementCachedResponse(response);
    // This QByteArray constructor copies the characters, so the stored value does not depend on
    // the local text.
    defaults_->set(QVariant(QByteArray(text.data(), static_cast<qsizetype>(text.size()))), key);
}

}  // namespace quorla::files
