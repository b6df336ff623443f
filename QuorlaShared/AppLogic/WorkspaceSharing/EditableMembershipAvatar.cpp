/*
 * Maps the avatar variant to a JSON object tagged by "kind" and back. Both directions use the same
 * two constants, so changing one alters what is written and what is still accepted. Decoding
 * assigns the avatar only after its members are read and checked, so refused input leaves the
 * target as it was.
 */
#include "AppLogic/WorkspaceSharing/EditableMembershipAvatar.h"

#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {
namespace {

constexpr char kEditableEmojiAvatarKind[] = "EMOJI";
constexpr char kEditableUploadedImageAvatarKind[] = "UPLOADED_IMAGE";

}  // namespace

void to_json(nlohmann::ordered_json& json, const EditableMembershipAvatar& avatar) {
    json = nlohmann::ordered_json::object();
    // The else branch relies on the variant having just two alternatives; a third would make
    // std::get throw std::bad_variant_access until it had its own branch.
    if (const auto* emoji = std::get_if<EditableMembershipAvatar::Emoji>(&avatar.value)) {
        json["kind"] = kEditableEmojiAvatarKind;
        json["emoji"] = emoji->emoji;
    } else {
        json["kind"] = kEditableUploadedImageAvatarKind;
        json["objectKey"] =
            std::get<EditableMembershipAvatar::UploadedImage>(avatar.value).objectKey;
    }
}

void from_json(const nlohmann::ordered_json& json, EditableMembershipAvatar& avatar) {
    const auto& kind = json.at("kind");
    const auto kindText = kind.get<std::string>();
    if (kindText == kEditableEmojiAvatarKind) {
        avatar.value = EditableMembershipAvatar::Emoji{json.at("emoji").get<std::string>()};
    } else if (kindText == kEditableUploadedImageAvatarKind) {
        const auto& objectKey = json.at("objectKey");
        auto objectKeyText = objectKey.get<std::string>();
        if (objectKeyText.empty()) {
            domain::throwDataCorrupted(nlohmann::json(objectKey), "Empty upload object key.");
        }
        avatar.value = EditableMembershipAvatar::UploadedImage{std::move(objectKeyText)};
    } else {
        domain::throwDataCorrupted(nlohmann::json(kind), "Unknown avatar kind.");
    }
}

}  // namespace quorla::app_logic
