// The announcement cache in the application's own preferences file.
#pragma once

#include <memory>

#include "Files/AnnouncementCacheStorage.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::files {

// One data value per key, holding encodeAnnouncementCachedResponse's JSON. A value that does not
// read (not bytes, not that JSON) reads as nothing and stays as it is until the next write.
// Give it the application's own file, never the group's: the extensions never read the feed.
class PreferencesAnnouncementCache final : public AnnouncementCacheStorage {
public:
    explicit PreferencesAnnouncementCache(
        std::shared_ptr<shared_preferences::PreferencesFile> defaults);

    [[nodiscard]] std::optional<AnnouncementCachedResponse> read(const std::string& key) override;
    void write(const AnnouncementCachedResponse& response, const std::string& key) override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> defaults_;
};

}  // namespace quorla::files
