/*
 * Converts an announcement's image to and from JSON. Reading throws a JSON exception on a missing
 * or wrongly typed member, before the target image is assigned.
 */
#include "AppLogic/Announcements/Announcement.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const AnnouncementImage& image) {
    json = {{"url", image.url}, {"width", image.width}, {"height", image.height}};
}

void from_json(const nlohmann::json& json, AnnouncementImage& image) {
    image = AnnouncementImage{.url = json.at("url").get<std::string>(),
                              .width = json.at("width").get<double>(),
                              .height = json.at("height").get<double>()};
}

}  // namespace quorla::app_logic
