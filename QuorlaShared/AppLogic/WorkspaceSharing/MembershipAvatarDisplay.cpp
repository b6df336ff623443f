/*
 * Turns the two avatar cases into one flat JSON object and back, with "kind" telling them apart.
 * Both cases share the palette keys, so encoding writes them once after the case's own keys, and
 * decoding reads them before it looks at the kind.
 */
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplay.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {
namespace {

constexpr char kEmojiAvatarDisplayKind[] = "emoji";
constexpr char kImageAvatarDisplayKind[] = "image";

}  // namespace

void to_json(nlohmann::ordered_json& json, const MembershipAvatarDisplay& display) {
    json = nlohmann::ordered_json::object();
    const MembershipAvatarPaletteEntry* palette = nullptr;
    if (const auto* emoji = std::get_if<MembershipAvatarDisplay::Emoji>(&display.value)) {
        json["kind"] = kEmojiAvatarDisplayKind;
        json["emoji"] = emoji->emoji;
        palette = &emoji->palette;
    } else {
        const auto& image = std::get<MembershipAvatarDisplay::Image>(display.value);
        json["kind"] = kImageAvatarDisplayKind;
        // Both arms are JSON values, so a missing address is written as an explicit null. The
        // decoder needs that, because it reads "uri" with at(), which throws when the key is
        // absent.
        json["uri"] = image.uri ? nlohmann::ordered_json(*image.uri) : nlohmann::ordered_json();
        palette = &image.palette;
    }
    json["backgroundColor"] = palette->backgroundColor;
    json["foregroundColor"] = palette->foregroundColor;
}

void from_json(const nlohmann::ordered_json& json, MembershipAvatarDisplay& display) {
    // The palette entry is decoded from the whole object, not from a nested one, because its
    // colours sit beside "kind".
    auto palette = json.get<MembershipAvatarPaletteEntry>();
    const auto& kind = json.at("kind");
    const auto kindText = kind.get<std::string>();
    if (kindText == kEmojiAvatarDisplayKind) {
        display.value = MembershipAvatarDisplay::Emoji{.emoji = json.at("emoji").get<std::string>(),
                                                       .palette = std::move(palette)};
    } else if (kindText == kImageAvatarDisplayKind) {
        const auto& uri = json.at("uri");
        display.value = MembershipAvatarDisplay::Image{
            .uri = uri.is_null() ? std::nullopt : std::optional(uri.get<std::string>()),
            .palette = std::move(palette)};
    } else {
        domain::throwDataCorrupted(nlohmann::json(kind), "Unknown avatar display kind.");
    }
}

}  // namespace quorla::app_logic
