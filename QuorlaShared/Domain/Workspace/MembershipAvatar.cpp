/*
 * Converts avatars and avatar inputs to and from flat JSON objects whose "kind" member selects the
 * variant. Writing visits the variant and adds the tag; reading looks at the tag first and then
 * decodes the members that belong to it. A stored image is read as unchecked doubles and handed to
 * MembershipProfileLogic::imageAvatarFromStored, which decides between an ImageAvatar, an Unknown
 * and an error. Inputs skip that step, and a kind they do not know is refused instead of kept.
 */
#include "Domain/Workspace/MembershipAvatar.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Workspace/MembershipProfileLogic.h"

namespace quorla::domain {
namespace {

constexpr std::string_view kEmojiKind = "EMOJI";
constexpr std::string_view kImageKind = "IMAGE";
constexpr std::string_view kUnknownKind = "UNKNOWN";

ImageAvatarInput readImageAvatarInput(const nlohmann::json& json) {
    return ImageAvatarInput{.byteSize = requireNumber(json, "byteSize"),
                            .height = requireNumber(json, "height"),
                            .mimeType = json.at("mimeType").get<std::string>(),
                            .objectKey = json.at("objectKey").get<std::string>(),
                            .version = requireNumber(json, "version"),
                            .width = requireNumber(json, "width")};
}

}  // namespace

void to_json(nlohmann::json& json, const ImageAvatar& avatar) {
    json = nlohmann::json{{"byteSize", avatar.byteSize}, {"height", avatar.height},
                          {"mimeType", avatar.mimeType}, {"objectKey", avatar.objectKey},
                          {"version", avatar.version},   {"width", avatar.width}};
}

// Applies no size or key rule, so an empty objectKey is accepted. Decoding a MembershipAvatar does
// not come through here but through imageAvatarFromStored.
void from_json(const nlohmann::json& json, ImageAvatar& avatar) {
    avatar = ImageAvatar{.byteSize = requireInt64(json, "byteSize"),
                         .height = requireInt64(json, "height"),
                         .mimeType = json.at("mimeType").get<ImageAvatarMimeType>(),
                         .objectKey = json.at("objectKey").get<std::string>(),
                         .version = requireInt64(json, "version"),
                         .width = requireInt64(json, "width")};
}

void to_json(nlohmann::json& json, const ImageAvatarInput& input) {
    json = nlohmann::json{{"byteSize", input.byteSize}, {"height", input.height},
                          {"mimeType", input.mimeType}, {"objectKey", input.objectKey},
                          {"version", input.version},   {"width", input.width}};
}

void from_json(const nlohmann::json& json, ImageAvatarInput& input) {
    input = readImageAvatarInput(json);
}

void to_json(nlohmann::json& json, const MembershipAvatar& avatar) {
    std::visit(
        [&json](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            // Chosen at compile time for each alternative, since members such as `emoji` and
            // `rawKind` exist in one payload type only.
            if constexpr (std::is_same_v<Payload, MembershipAvatar::Emoji>) {
                json = nlohmann::json{{"kind", kEmojiKind}, {"emoji", payload.emoji}};
            } else if constexpr (std::is_same_v<Payload, ImageAvatar>) {
                // This assignment replaces the whole value, so "kind" has to be added after it;
                // set earlier, it would be lost.
                json = payload;
                json["kind"] = kImageKind;
            } else {
                // The received kind moves to "rawKind": an avatar read with kind "VIDEO" is
                // written with kind "UNKNOWN" and rawKind "VIDEO", which the matching branch of
                // from_json reads back without nesting it again.
                json = nlohmann::json{{"kind", kUnknownKind}, {"rawKind", payload.rawKind}};
                if (payload.rawValue) {
                    json["rawValue"] = *payload.rawValue;
                }
            }
        },
        avatar.value);
}

void from_json(const nlohmann::json& json, MembershipAvatar& avatar) {
    const auto kind = json.at("kind").get<std::string>();
    if (kind == kEmojiKind) {
        avatar = MembershipAvatar{MembershipAvatar::Emoji{json.at("emoji").get<std::string>()}};
    } else if (kind == kImageKind) {
        auto stored = MembershipProfileLogic::imageAvatarFromStored(readImageAvatarInput(json));
        if (!stored) {
            // Thrown as every decoding failure is, so a caller catching those sees it too.
            throwDataCorrupted(json, stored.error().code);
        }
        // Unknown at this point means that the numbers and the key passed but the MIME type is not
        // one of the two supported, for example "image/webp".
        if (std::holds_alternative<MembershipAvatar::Unknown>(stored->value)) {
            // Keep the object exactly as read, not the seven members the stored rule rebuilds.
            avatar =
                MembershipAvatar{MembershipAvatar::Unknown{kind, json.get<StoredDisplayMap>()}};
        } else {
            avatar = std::move(*stored);
        }
    } else if (kind == kUnknownKind) {
        std::optional<StoredDisplayMap> rawValue =
            optionalMember<StoredDisplayMap>(json, "rawValue");
        avatar = MembershipAvatar{
            MembershipAvatar::Unknown{json.at("rawKind").get<std::string>(), std::move(rawValue)}};
    } else {
        // The whole object, its "kind" included, becomes the raw value, and the kind is also kept
        // on its own as rawKind.
        avatar = MembershipAvatar{MembershipAvatar::Unknown{kind, json.get<StoredDisplayMap>()}};
    }
}

void to_json(nlohmann::json& json, const MembershipAvatarInput& input) {
    std::visit(
        [&json](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, MembershipAvatarInput::Emoji>) {
                json = nlohmann::json{{"kind", kEmojiKind}, {"emoji", payload.emoji}};
            } else {
                json = payload;
                json["kind"] = kImageKind;
            }
        },
        input.value);
}

void from_json(const nlohmann::json& json, MembershipAvatarInput& input) {
    const auto kind = json.at("kind").get<std::string>();
    if (kind == kEmojiKind) {
        input = MembershipAvatarInput{
            MembershipAvatarInput::Emoji{json.at("emoji").get<std::string>()}};
    } else if (kind == kImageKind) {
        // A width of 1.5 or an unsupported MIME type still gets through;
        // MembershipProfileLogic::createMembershipProfile is where such input is refused.
        input = MembershipAvatarInput{readImageAvatarInput(json)};
    } else {
        // The input variant has no place for an unrecognised kind, so even "UNKNOWN" ends here. As
        // a nlohmann type_error it also reaches handlers of nlohmann::json::exception.
        throw nlohmann::json::type_error::create(302, "unknown avatar kind \"" + kind + "\"",
                                                 &json);
    }
}

}  // namespace quorla::domain
