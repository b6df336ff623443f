/*
 * Reads the announcement feed in two passes over the same bytes. The key scan first lists the
 * array positions of entries that repeat a key, then the JSON parser builds the document and the
 * entries are read one by one, skipping those positions. Faults of the whole document are thrown
 * as one error value, while a faulty entry just yields none and is left out. The survivors are
 * sorted at the end.
 */
#include "AppLogic/Announcements/AnnouncementFeedParser.h"

#include <algorithm>
#include <cmath>

#include "AppLogic/Announcements/AnnouncementFeedError.h"
#include "AppLogic/Announcements/AnnouncementKeyScan.h"
#include "AppLogic/Announcements/AnnouncementLogic.h"
#include "AppLogic/Announcements/AnnouncementURLRule.h"
#include "Domain/Core/Json.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::AnnouncementFeedParser {
namespace {

using nlohmann::json;

// The pointer refers into the JSON object, so it is valid only while that object lives unchanged.
// Null covers both a missing member and one that is not a string.
const std::string* stringMember(const json& object, const char* key) {
    const auto member = object.find(key);
    return member != object.end() && member->is_string() ? member->get_ptr<const std::string*>()
                                                         : nullptr;
}

std::optional<double> positiveSize(const json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_number()) {
        return std::nullopt;
    }
    const auto size = member->get<double>();
    return std::isfinite(size) && size > 0 ? std::optional(size) : std::nullopt;
}

std::optional<AnnouncementImage> image(const json& entry) {
    const auto member = entry.find("image");
    if (member == entry.end() || !member->is_object()) {
        return std::nullopt;
    }
    const auto* url = stringMember(*member, "url");
    const auto width = positiveSize(*member, "width");
    const auto height = positiveSize(*member, "height");
    if (!url || !AnnouncementURLRule::accepts(*url) || !width || !height) {
        return std::nullopt;
    }
    return AnnouncementImage{.url = *url, .width = *width, .height = *height};
}

// The entry's announcement, or none when it breaks an entry rule; the image is read last.
std::optional<Announcement> announcement(const json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    const auto* id = stringMember(entry, "id");
    const auto* published = stringMember(entry, "publishedAt");
    const auto* title = stringMember(entry, "title");
    const auto* body = stringMember(entry, "body");
    if (!id || id->empty() || !published || !title || !body) {
        return std::nullopt;
    }
    const auto instant = publishedAt(*published);
    if (!instant) {
        return std::nullopt;
    }
    std::optional<std::string> linkURL;
    // A missing link is fine, but one that is present and unusable, even a JSON null, drops the
    // whole entry, unlike a bad image.
    if (const auto link = entry.find("linkURL"); link != entry.end()) {
        if (!link->is_string() ||
            !AnnouncementURLRule::accepts(link->get_ref<const std::string&>())) {
            return std::nullopt;
        }
        linkURL = link->get<std::string>();
    }
    return Announcement{.id = *id,
                        .publishedAt = *instant,
                        .title = *title,
                        .body = *body,
                        .image = image(entry),
                        .linkURL = std::move(linkURL)};
}

}  // namespace

AnnouncementFeed parse(std::string_view bytes) {
    if (!domain::isWellFormedUtf8(bytes)) {
        throw AnnouncementFeedError::invalidFeed;
    }
    // Must read the raw text, because the parsed object keeps a single value per key and no longer
    // shows a repeat.
    const auto excluded = announcementEntriesRepeatingKeys(bytes);
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::exception&) {
        throw AnnouncementFeedError::invalidFeed;
    }
    const auto entries = root.is_object() ? root.find("announcements") : root.end();
    if (!root.is_object() || entries == root.end() || !entries->is_array()) {
        throw AnnouncementFeedError::invalidFeed;
    }
    AnnouncementFeed feed;
    auto nextExcluded = excluded.begin();
    for (std::size_t position = 0; position < entries->size(); ++position) {
        // The excluded positions come in ascending order, so one iterator moving along with the
        // index is enough. The index counts all elements, including those left out.
        if (nextExcluded != excluded.end() && *nextExcluded == position) {
            ++nextExcluded;
            continue;
        }
        if (auto read = announcement((*entries)[position])) {
            feed.announcements.push_back(std::move(*read));
        }
    }
    // The arguments are swapped to put later times first. Entries A at 10:00, B at 12:00 and C at
    // 10:00 come out as B, A, C.
    std::ranges::stable_sort(feed.announcements, [](const auto& lhs, const auto& rhs) {
        return AnnouncementLogic::isEarlier(rhs.publishedAt, lhs.publishedAt);
    });
    return feed;
}

}  // namespace quorla::app_logic::AnnouncementFeedParser
