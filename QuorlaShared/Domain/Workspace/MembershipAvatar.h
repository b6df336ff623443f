// Member avatars: an emoji, an uploaded image, or an avatar this client cannot show, kept with its
// raw content so it survives storage and write-back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Core/StoredDisplayValue.h"

namespace quorla::domain {

enum class ImageAvatarMimeType { jpeg, png };

template <>
struct RawValues<ImageAvatarMimeType> {
    using enum ImageAvatarMimeType;
    static constexpr auto cases = std::to_array<RawValueCase<ImageAvatarMimeType>>({
        {jpeg, "image/jpeg"},
        {png, "image/png"},
    });
    static constexpr bool codedInJson = true;
};

inline constexpr auto kAllImageAvatarMimeTypes = allCases<ImageAvatarMimeType>();

// A validated image avatar; plain construction checks nothing (see MembershipProfileLogic).
struct ImageAvatar {
    std::int64_t byteSize = 0;
    std::int64_t height = 0;
    ImageAvatarMimeType mimeType = ImageAvatarMimeType::jpeg;
    std::string objectKey;
    std::int64_t version = 0;
    std::int64_t width = 0;

    bool operator==(const ImageAvatar&) const = default;
};

// The facts of an image avatar as they arrive, unchecked.
struct ImageAvatarInput {
    double byteSize = 0;
    double height = 0;
    std::string mimeType;
    std::string objectKey;
    double version = 0;
    double width = 0;

    bool operator==(const ImageAvatarInput&) const = default;
};

struct MembershipAvatar {
    struct Emoji {
        std::string emoji;

        bool operator==(const Emoji&) const = default;
    };
    // An avatar of an unrecognised kind or image type: the kind as received and its raw content.
    struct Unknown {
        std::string rawKind;
        std::optional<StoredDisplayMap> rawValue;

        bool operator==(const Unknown&) const = default;
    };

    std::variant<Emoji, ImageAvatar, Unknown> value;

    bool operator==(const MembershipAvatar&) const = default;
};

// New avatar input: an emoji or an image; there is no unknown input.
struct MembershipAvatarInput {
    using Emoji = MembershipAvatar::Emoji;

    std::variant<Emoji, ImageAvatarInput> value;

    bool operator==(const MembershipAvatarInput&) const = default;
};

// Integers and the raw MIME type; decoding needs all six members and one of the two MIME types.
void to_json(nlohmann::json& json, const ImageAvatar& avatar);
void from_json(const nlohmann::json& json, ImageAvatar& avatar);

// Numbers as doubles and any MIME type string; no checks.
void to_json(nlohmann::json& json, const ImageAvatarInput& input);
void from_json(const nlohmann::json& json, ImageAvatarInput& input);

// One flat object with "kind" "EMOJI", "IMAGE" or "UNKNOWN". Decoding never fails on an
// unrecognised kind or image type (they become Unknown, keeping the whole object); a stored image
// that breaks the stored-image rules fails as corrupt data whose description is that rule's code.
void to_json(nlohmann::json& json, const MembershipAvatar& avatar);
void from_json(const nlohmann::json& json, MembershipAvatar& avatar);

// "kind" must be "EMOJI" or "IMAGE"; nothing is checked beyond the types.
void to_json(nlohmann::json& json, const MembershipAvatarInput& input);
void from_json(const nlohmann::json& json, MembershipAvatarInput& input);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::ImageAvatar> {
    std::size_t operator()(const quorla::domain::ImageAvatar& avatar) const noexcept {
        return quorla::domain::hashFields(avatar.byteSize, avatar.height, avatar.mimeType,
                                          avatar.objectKey, avatar.version, avatar.width);
    }
};

template <>
struct std::hash<quorla::domain::ImageAvatarInput> {
    // Numbers hash as they compare (-0.0 like 0.0).
    std::size_t operator()(const quorla::domain::ImageAvatarInput& input) const noexcept {
        return quorla::domain::hashFields(input.byteSize, input.height, input.mimeType,
                                          input.objectKey, input.version, input.width);
    }
};

template <>
struct std::hash<quorla::domain::MembershipAvatar::Emoji> {
    std::size_t operator()(const quorla::domain::MembershipAvatar::Emoji& emoji) const noexcept {
        return std::hash<std::string>{}(emoji.emoji);
    }
};

template <>
struct std::hash<quorla::domain::MembershipAvatar::Unknown> {
    std::size_t operator()(
        const quorla::domain::MembershipAvatar::Unknown& unknown) const noexcept {
        return quorla::domain::hashFields(unknown.rawKind, unknown.rawValue);
    }
};

template <>
struct std::hash<quorla::domain::MembershipAvatar> {
    std::size_t operator()(const quorla::domain::MembershipAvatar& avatar) const noexcept {
        return quorla::domain::hashField(avatar.value);
    }
};

template <>
struct std::hash<quorla::domain::MembershipAvatarInput> {
    std::size_t operator()(const quorla::domain::MembershipAvatarInput& input) const noexcept {
        return quorla::domain::hashField(input.value);
    }
};
