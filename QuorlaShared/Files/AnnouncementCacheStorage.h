// Where the announcement feed source keeps the last accepted answer of each feed.
#pragma once

#include <optional>
#include <string>

#include "Files/AnnouncementCachedResponse.h"

namespace quorla::files {

// Main thread only.
class AnnouncementCacheStorage {
public:
    virtual ~AnnouncementCacheStorage() = default;

    // None when nothing is stored under `key` or it does not read.
    [[nodiscard]] virtual std::optional<AnnouncementCachedResponse> read(
        const std::string& key) = 0;
    // Replaces what is stored under `key`; reports no failure.
    virtual void write(const AnnouncementCachedResponse& response, const std::string& key) = 0;
};

}  // namespace quorla::files
