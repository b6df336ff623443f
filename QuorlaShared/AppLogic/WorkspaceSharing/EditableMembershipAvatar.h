// The avatar a member profile is set to: an emoji, or an image already uploaded.
#pragma once

#include <cstddef>
#include <functional>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::app_logic {

struct EditableMembershipAvatar {
    struct Emoji {
        domain::CanonicalText emoji;

        bool operator==(const Emoji&) const = default;
    };
    // Named by the storage object key its upload was prepared under.
    struct UploadedImage {
        domain::CanonicalText objectKey;

        bool operator==(const UploadedImage&) const = default;
    };

    std::variant<Emoji, UploadedImage> value;

    bool operator==(const EditableMembershipAvatar&) const = default;
};

// {"kind": "EMOJI", "emoji"} or {"kind": "UPLOADED_IMAGE", "objectKey"}. Decoding takes the emoji
// unchecked and refuses another kind and an empty object key ("Empty upload object key.").
void to_json(nlohmann::ordered_json& json, const EditableMembershipAvatar& avatar);
void from_json(const nlohmann::ordered_json& json, EditableMembershipAvatar& avatar);

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::EditableMembershipAvatar::Emoji> {
    std::size_t operator()(const quorla::app_logic::EditableMembershipAvatar::Emoji& emoji) const {
        return quorla::domain::hashField(emoji.emoji);
    }
};

template <>
struct std::hash<quorla::app_logic::EditableMembershipAvatar::UploadedImage> {
    std::size_t operator()(
        const quorla::app_logic::EditableMembershipAvatar::UploadedImage& image) const {
        return quorla::domain::hashField(image.objectKey);
    }
};

template <>
struct std::hash<quorla::app_logic::EditableMembershipAvatar> {
    std::size_t operator()(const quorla::app_logic::EditableMembershipAvatar& avatar) const {
        return quorla::domain::hashField(avatar.value);
    }
};
