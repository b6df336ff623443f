// An announcement of the service's public feed and the feed itself, newest first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Time/Instant.h"

namespace quorla::app_logic {

// The image of an announcement; from the feed, `url` passes the feed's URL rule and the sizes are
// finite and above 0.
struct AnnouncementImage {
    std::string url;
    double width = 0;
    double height = 0;

    bool operator==(const AnnouncementImage&) const = default;
};

// Coded as {"url", "width", "height"}, without checks of its own.
void to_json(nlohmann::json& json, const AnnouncementImage& image);
void from_json(const nlohmann::json& json, AnnouncementImage& image);

// From the feed, `id` is never empty and `linkURL` is kept exactly as written.
struct Announcement {
    std::string id;
    domain::Instant publishedAt;
    std::string title;
    std::string body;
    std::optional<AnnouncementImage> image{};
    std::optional<std::string> linkURL{};

    bool operator==(const Announcement&) const = default;
};

// Latest first: the first element is the latest announcement.
struct AnnouncementFeed {
    std::vector<Announcement> announcements;

    bool operator==(const AnnouncementFeed&) const = default;
};

}  // namespace quorla::app_logic
