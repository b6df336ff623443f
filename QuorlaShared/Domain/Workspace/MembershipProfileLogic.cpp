/*
 * Checks display names and avatars, returning either the accepted value or a DomainError with the
 * code of the first rule that is broken. New input enters through createMembershipProfile, which
 * checks the name and then sends the avatar to the emoji or the image rules. Images read from
 * storage take a looser path of their own. Both image paths check the numbers while they are
 * doubles and only then convert them to integers, an order that has to stay. Picking a random
 * emoji is independent of these checks.
 */
#include "Domain/Workspace/MembershipProfileLogic.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>
#include <type_traits>
#include <variant>

#include "Domain/Core/NumberChecks.h"
#include "Domain/Text/GraphemeLogic.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::domain::MembershipProfileLogic {
namespace {

DomainError error(const char* code) {
    return DomainError{code};
}

// Compiled once: a pictographic code point, a regional indicator, or a keycap sequence.
const icu::RegexPattern& emojiPattern() {
    // Initialisation of a function-local static is thread-safe, so concurrent first callers share
    // one compiled pattern.
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        // The keycap branch must end in U+20E3: "1" followed by U+FE0F and U+20E3 matches, with
        // U+FE0F optional, but a bare "1" does not.
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(
                R"((?:\p{Extended_Pictographic}|\p{Regional_Indicator}|[0-9#*]\x{FE0F}?\x{20E3}))"),
            0, parseError, status));
        requireIcuSuccess(status, "the emoji pattern");
        return compiled;
    }();
    return *pattern;
}

bool containsEmojiCharacter(std::string_view text) {
    // The matcher refers to this string without copying it, so it must be a named local that
    // outlives the matcher.
    const icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexMatcher> matcher(emojiPattern().matcher(utf16, status));
    requireIcuSuccess(status, "an emoji matcher");
    const bool found = matcher->find(status);
    // An ICU failure during the search counts as "no emoji found", whereas a failure to create the
    // matcher goes to requireIcuSuccess above.
    return U_SUCCESS(status) && found;
}

std::expected<MembershipAvatar, DomainError> emojiAvatar(const std::string& emoji) {
    // The order of the checks decides which code is reported: "ab" fails here on its two
    // graphemes, while "a" passes and fails on the character check.
    if (GraphemeLogic::countGraphemes(emoji) != 1) {
        return std::unexpected(error(kInvalidEmojiGraphemeCount));
    }
    if (!containsEmojiCharacter(emoji)) {
        return std::unexpected(error(kInvalidEmojiCharacter));
    }
    // size() counts bytes. The limit is needed besides the grapheme rule because one cluster can
    // join any number of code points; 64 bytes pass and 65 fail.
    if (emoji.size() > EMOJI_AVATAR_MAX_UTF8_BYTES) {
        return std::unexpected(error(kEmojiUtf8ByteLimitExceeded));
    }
    return MembershipAvatar{MembershipAvatar::Emoji{emoji}};
}

// Zero, negative numbers and fractions such as 2.5 fail.
bool isSafePositiveInteger(double value) {
    return isIntegralWithin(value, 1, kMaximumSafeInteger);
}

// The four numbers must have been checked before this call, because casting NaN or a double too
// large for int64_t is undefined behaviour.
ImageAvatar toImageAvatar(const ImageAvatarInput& input, ImageAvatarMimeType mimeType) {
    return ImageAvatar{.byteSize = static_cast<std::int64_t>(input.byteSize),
                       .height = static_cast<std::int64_t>(input.height),
                       .mimeType = mimeType,
                       .objectKey = input.objectKey,
                       .version = static_cast<std::int64_t>(input.version),
                       .width = static_cast<std::int64_t>(input.width)};
}

std::expected<MembershipAvatar, DomainError> newImageAvatar(const ImageAvatarInput& input) {
    // Height needs no range check of its own, as it must equal a width that passed. 512 by 512 is
    // accepted; 512 by 256 and 513 by 513 fail with the same code.
    if (!isIntegralWithin(input.width, 1, IMAGE_AVATAR_MAX_DIMENSION_PIXELS) ||
        input.height != input.width) {
        return std::unexpected(error(kInvalidImageAvatarDimensions));
    }
    if (!isSafePositiveInteger(input.byteSize)) {
        return std::unexpected(error(kInvalidImageAvatarByteSize));
    }
    // Separate from the check above so that the codes differ: 0 bytes is an invalid size, 1048577
    // bytes exceeds the limit, and 1048576 is still accepted.
    if (input.byteSize > IMAGE_AVATAR_MAX_BYTES) {
        return std::unexpected(error(kImageAvatarByteLimitExceeded));
    }
    const auto mimeType = fromRawValue<ImageAvatarMimeType>(input.mimeType);
    if (!mimeType) {
        return std::unexpected(error(kInvalidImageAvatarMimeType));
    }
    if (!isSafePositiveInteger(input.version)) {
        return std::unexpected(error(kInvalidImageAvatarVersion));
    }
    if (input.objectKey.empty()) {
        return std::unexpected(error(kEmptyImageAvatarObjectKey));
    }
    return MembershipAvatar{toImageAvatar(input, *mimeType)};
}

}  // namespace

std::expected<std::optional<std::string>, DomainError> validateDisplayName(
    const std::optional<std::string>& displayName) {
    if (displayName) {
        // Counts code points, not bytes or visible characters: an "e" followed by a combining
        // accent counts as 2. An empty string counts 0 and fails, unlike an absent name.
        const std::size_t codePoints = scalarCount(*displayName);
        if (codePoints < DISPLAY_NAME_MIN_CODE_POINTS ||
            codePoints > DISPLAY_NAME_MAX_CODE_POINTS) {
            return std::unexpected(error(kInvalidDisplayNameCodePointLength));
        }
    }
    return displayName;
}

std::expected<MembershipProfile, DomainError> createMembershipProfile(
    const MembershipProfileInput& input) {
    if (auto displayName = validateDisplayName(input.displayName); !displayName) {
        return std::unexpected(displayName.error());
    }
    auto avatar = std::visit(
        [](const auto& payload) -> std::expected<MembershipAvatar, DomainError> {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, MembershipAvatarInput::Emoji>) {
                return emojiAvatar(payload.emoji);
            } else {
                return newImageAvatar(payload);
            }
        },
        input.avatar.value);
    if (!avatar) {
        return std::unexpected(avatar.error());
    }
    // validateDisplayName returns the name unchanged, so the input's own copy can be used.
    return MembershipProfile{std::move(*avatar), input.displayName};
}

std::expected<MembershipAvatar, DomainError> imageAvatarFromStored(const ImageAvatarInput& input) {
    // Each side is checked alone, with no square or 512-pixel rule, so a stored 1024 by 768 image
    // is accepted although createMembershipProfile would refuse it.
    if (!isSafePositiveInteger(input.width) || !isSafePositiveInteger(input.height)) {
        return std::unexpected(error(kInvalidImageAvatarDimensions));
    }
    if (!isSafePositiveInteger(input.byteSize)) {
        return std::unexpected(error(kInvalidImageAvatarByteSize));
    }
    if (!isSafePositiveInteger(input.version)) {
        return std::unexpected(error(kInvalidImageAvatarVersion));
    }
    if (input.objectKey.empty()) {
        return std::unexpected(error(kEmptyImageAvatarObjectKey));
    }
    // Looked up last, so an unsupported type turns into Unknown only if the other members are
    // sound; with version 0 the same image is an error.
    if (const auto mimeType = fromRawValue<ImageAvatarMimeType>(input.mimeType)) {
        return MembershipAvatar{toImageAvatar(input, *mimeType)};
    }
    using Value = StoredDisplayValue;
    // Rebuilt from the input because the original JSON is not at hand here. The MembershipAvatar
    // decoder only tests for Unknown and stores the object it read in place of this map.
    return MembershipAvatar{
        MembershipAvatar::Unknown{"IMAGE", StoredDisplayMap{{"kind", Value{std::string("IMAGE")}},
                                                            {"byteSize", Value{input.byteSize}},
                                                            {"height", Value{input.height}},
                                                            {"mimeType", Value{input.mimeType}},
                                                            {"objectKey", Value{input.objectKey}},
                                                            {"version", Value{input.version}},
                                                            {"width", Value{input.width}}}}};
}

MembershipProfile createMembershipProfileFromStored(MembershipAvatar avatar,
                                                    std::optional<std::string> displayName) {
    return MembershipProfile{std::move(avatar), std::move(displayName)};
}

std::string randomEmoji(const RandomSource& random) {
    const double scaled = random() * static_cast<double>(emojiCandidates.size());
    // Clamping keeps a source that strays outside [0, 1) (or yields NaN) from indexing out of
    // range.
    std::size_t index = 0;
    // Compared before the cast, since converting an out-of-range double is undefined. With six
    // candidates, 0.5 scales to 3 and picks index 3, 1.0 scales to 6 and becomes index 5, and -0.2
    // or NaN fails both comparisons and leaves index 0.
    if (scaled >= static_cast<double>(emojiCandidates.size())) {
        index = emojiCandidates.size() - 1;
    } else if (scaled >= 1) {
        index = static_cast<std::size_t>(scaled);
    }
    return std::string(emojiCandidates[index]);
}

}  // namespace quorla::domain::MembershipProfileLogic
