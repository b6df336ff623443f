// What the announcements screen shows.
#pragma once

#include <variant>

#include "AppLogic/Announcements/Announcement.h"

namespace quorla::app_logic {

struct AnnouncementsLoaded {
    AnnouncementFeed feed;

    bool operator==(const AnnouncementsLoaded&) const = default;
};

struct AnnouncementsLoading {
    bool operator==(const AnnouncementsLoading&) const = default;
};

struct AnnouncementsFailed {
    bool operator==(const AnnouncementsFailed&) const = default;
};

// `loaded` with the feed obtained, `loading` while a first feed is awaited, `failed` when none
// could be obtained.
using AnnouncementsState =
    std::variant<AnnouncementsLoaded, AnnouncementsLoading, AnnouncementsFailed>;

}  // namespace quorla::app_logic
