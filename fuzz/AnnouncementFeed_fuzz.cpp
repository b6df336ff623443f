// Announcement feeds from the network: any bytes either are refused as a whole or read as a feed
// whose entries keep the feed's promises (an identifier, addresses the URL rule accepts, image
// sizes finite and above 0, latest first); written back as a feed document, the feed reads the same
// again. A timestamp that reads gives nanoseconds within a second.
//
// Input: the feed document as it is; the same bytes are also read as one timestamp.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AppLogic/Announcements/AnnouncementFeedError.h"
#include "AppLogic/Announcements/AnnouncementFeedParser.h"
#include "AppLogic/Announcements/AnnouncementLogic.h"
#include "AppLogic/Announcements/AnnouncementURLRule.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The UTC timestamp text of an instant within years 0000 to 9999; none outside.
std::optional<std::string> timestampText(const domain::Instant& instant) {
    const std::int64_t days =
        (instant.seconds >= 0 ? instant.seconds : instant.seconds - (kSecondsPerDay - 1)) /
        kSecondsPerDay;
    const std::int64_t secondOfDay = instant.seconds - days * kSecondsPerDay;
    // Civil date from days since 1970-01-01, counted in 400-year eras from 0000-03-01.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 0 || year > 9999) {
        return std::nullopt;
    }
    char text[40];
    std::snprintf(
        text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%09lldZ",
        static_cast<long long>(year), static_cast<long long>(month), static_cast<long long>(day),
        static_cast<long long>(secondOfDay / 3600), static_cast<long long>(secondOfDay / 60 % 60),
        static_cast<long long>(secondOfDay % 60), static_cast<long long>(instant.nanoseconds));
    return std::string(text);
}

void checkFeed(const AnnouncementFeed& feed) {
    auto document = nlohmann::json::object({{"announcements", nlohmann::json::array()}});
    for (std::size_t i = 0; i < feed.announcements.size(); ++i) {
        const auto& announcement = feed.announcements[i];
        require(!announcement.id.empty());
        require(announcement.publishedAt.nanoseconds >= 0 &&
                announcement.publishedAt.nanoseconds <= 999999999);
        require(i == 0 || !AnnouncementLogic::isEarlier(feed.announcements[i - 1].publishedAt,
                                                        announcement.publishedAt));
        require(!announcement.linkURL || AnnouncementURLRule::accepts(*announcement.linkURL));
        if (announcement.image) {
            require(AnnouncementURLRule::accepts(announcement.image->url));
            require(std::isfinite(announcement.image->width) && announcement.image->width > 0);
            require(std::isfinite(announcement.image->height) && announcement.image->height > 0);
        }
        const auto published = timestampText(announcement.publishedAt);
        if (!published) {
            return;
        }
        auto entry = nlohmann::json{{"id", announcement.id},
                                    {"publishedAt", *published},
                                    {"title", announcement.title},
                                    {"body", announcement.body}};
        if (announcement.image) {
            entry["image"] = *announcement.image;
        }
        if (announcement.linkURL) {
            entry["linkURL"] = *announcement.linkURL;
        }
        document["announcements"].push_back(std::move(entry));
    }
    require(AnnouncementFeedParser::parse(document.dump()) == feed);
}

}  // namespace
}  // namespace quorla::app_logic

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::app_logic;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto instant = AnnouncementFeedParser::publishedAt(bytes)) {
        require(instant->nanoseconds >= 0 && instant->nanoseconds <= 999999999);
    }
    try {
        checkFeed(AnnouncementFeedParser::parse(bytes));
    } catch (AnnouncementFeedError error) {
        require(error == AnnouncementFeedError::invalidFeed);
    }
    return 0;
}
