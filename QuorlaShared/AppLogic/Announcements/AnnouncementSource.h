// Where the application obtains announcement feeds: the device's stored copy and the network.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/Announcements/Announcement.h"

namespace quorla::app_logic {

// A feed with the wall-clock time it was last obtained from the network.
struct AnnouncementFetchResult {
    AnnouncementFeed feed;
    std::chrono::system_clock::time_point lastFetchedAt;

    bool operator==(const AnnouncementFetchResult&) const = default;
};

// Called from the main thread. `language` is the display locale's identifier ("ja", "zh-Hans").
class AnnouncementSource {
public:
    virtual ~AnnouncementSource() = default;

    // The feed last accepted from the network for `language`, parsed again, with the time of that
    // fetch; none when nothing is stored or it no longer parses. Makes no request.
    [[nodiscard]] virtual std::optional<AnnouncementFetchResult> cached(
        const std::string& language) = 0;

    // The feed of `language` from the network, stamped with the time of this fetch. Throws when
    // the request fails, the answer is unusable, or the body does not parse
    // (AnnouncementFeedError::invalidFeed).
    [[nodiscard]] virtual QCoro::Task<AnnouncementFetchResult> fetch(std::string language) = 0;
};

}  // namespace quorla::app_logic
