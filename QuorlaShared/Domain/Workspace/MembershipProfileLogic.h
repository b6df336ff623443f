// Rules for member profiles: display names, emoji and image avatars, and the random emoji that a
// new member without a profile gets.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/RandomSource.h"
#include "Domain/Workspace/MembershipProfile.h"

namespace quorla::domain::MembershipProfileLogic {

inline constexpr std::size_t DISPLAY_NAME_MIN_CODE_POINTS = 1;
inline constexpr std::size_t DISPLAY_NAME_MAX_CODE_POINTS = 50;
inline constexpr std::size_t EMOJI_AVATAR_MAX_UTF8_BYTES = 64;
inline constexpr std::int64_t IMAGE_AVATAR_MAX_DIMENSION_PIXELS = 512;
inline constexpr std::int64_t IMAGE_AVATAR_MAX_BYTES = 1048576;

inline constexpr std::array<std::string_view, 2> imageAvatarMimeTypes{"image/jpeg", "image/png"};

// Dog, cat, bear, fox, rabbit and panda faces, in this order.
inline constexpr std::array<std::string_view, 6> emojiCandidates{
    "\U0001F436", "\U0001F431", "\U0001F43B", "\U0001F98A", "\U0001F430", "\U0001F43C"};

// An absent name passes; a present one must have 1 to 50 code points as given (no trimming or
// normalisation), else "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH".
[[nodiscard]] std::expected<std::optional<std::string>, DomainError> validateDisplayName(
    const std::optional<std::string>& displayName);

// Checks the display name first, then the avatar: an emoji must be one grapheme cluster holding a
// pictographic, regional-indicator or keycap character in at most 64 UTF-8 bytes; an image must be
// square, 1 to 512 pixels, 1 byte to 1 MiB, JPEG or PNG, version >= 1, with a non-empty key.
[[nodiscard]] std::expected<MembershipProfile, DomainError> createMembershipProfile(
    const MembershipProfileInput& input);

// The lenient rules for an image read back from storage: sound integers, any size, a non-empty
// key. An unsupported MIME type is no error but an Unknown avatar of raw kind "IMAGE" that keeps
// the seven raw members.
[[nodiscard]] std::expected<MembershipAvatar, DomainError> imageAvatarFromStored(
    const ImageAvatarInput& input);

// Both parts kept as given, unchecked.
[[nodiscard]] MembershipProfile createMembershipProfileFromStored(
    MembershipAvatar avatar, std::optional<std::string> displayName);

// Calls `random` once and picks emojiCandidates[floor(r * 6)]. A value outside [0, 1) is clamped
// to the first or last candidate.
[[nodiscard]] std::string randomEmoji(const RandomSource& random = uniformUnitRandom);

}  // namespace quorla::domain::MembershipProfileLogic
