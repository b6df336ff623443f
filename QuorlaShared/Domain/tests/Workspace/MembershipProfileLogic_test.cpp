/*
 * Exercises the path from raw avatar and display name input to a membership profile, and the
 * separate, more lenient path for images that are already stored. Small helpers build input that
 * is valid except for the value under test, so an error code can be traced to one cause. Tables
 * then pin both the limits and the order of the checks, since only the first failure is reported.
 * The last tests cover the choice of a random emoji, first with fixed draws and then with the
 * default random source.
 */
#include "Domain/Workspace/MembershipProfileLogic.h"

#include <gtest/gtest.h>

#include "Domain/Text/GraphemeLogic.h"
#include "Domain/testing/DomainTestSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorla::domain {
namespace {

using testing::codeOf;

using namespace MembershipProfileLogic;

// One code point, but four UTF-8 bytes and two UTF-16 units, so the tests that use it can tell
// these ways of counting apart.
const std::string kDog = "\U0001F436";

// Gives an image that passes the checks for a new avatar when side is a whole number from 1 to
// 512. The side is a double so that cases can pass 0.5 or NaN.
ImageAvatarInput squareImage(double side) {
    return ImageAvatarInput{.byteSize = 2048,
                            .height = side,
                            .mimeType = "image/png",
                            .objectKey = "any key",
                            .version = 1,
                            .width = side};
}

// The default name is valid, so a failure comes from the emoji unless the caller passes a bad name
// as well.
std::expected<MembershipProfile, DomainError> profileWithEmoji(
    std::string emoji, std::optional<std::string> name = "Ann") {
    return createMembershipProfile(
        MembershipProfileInput{MembershipAvatarInput{MembershipAvatarInput::Emoji{emoji}}, name});
}

// Counterpart of profileWithEmoji for images, with the same valid default name.
std::expected<MembershipProfile, DomainError> profileWithImage(
    ImageAvatarInput image, std::optional<std::string> name = "Ann") {
    return createMembershipProfile(MembershipProfileInput{MembershipAvatarInput{image}, name});
}

// The limit is 50 code points and the text is neither trimmed nor normalized. For example, 48
// letters plus "e" and U+0301 make 50 and pass, while 49 letters plus the same pair make 51 and
// fail. An absent name is valid, but an empty one is not.
TEST(MembershipProfileLogicTest, CountsDisplayNameInCodePointsAsGiven) {
    struct Case {
        const char* name;
        std::optional<std::string> displayName;
        bool valid;
    };
    const Case cases[] = {
        {"absent", std::nullopt, true},
        {"empty", "", false},
        {"three spaces", "   ", true},
        {"50 code points", std::string(50, 'a'), true},
        {"51 code points", std::string(51, 'a'), false},
        {"combining mark counts two", std::string(48, 'a') + "e\u0301", true},
        {"combining mark pushes past the limit", std::string(49, 'a') + "e\u0301", false},
        {"50 astral code points",
         [] {
             std::string text;
             // Fifty copies are 200 bytes and 100 UTF-16 units, so this row passes only if code
             // points are counted.
             for (int i = 0; i < 50; ++i) {
                 text += kDog;
             }
             return text;
         }(),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = validateDisplayName(c.displayName);
        if (c.valid) {
            // Stops the test on failure, because the next line dereferences the result.
            ASSERT_TRUE(result);
            // The name comes back unchanged, and an absent name stays absent instead of turning
            // into empty text.
            EXPECT_EQ(*result, c.displayName);
        } else {
            EXPECT_EQ(result,
                      std::unexpected(DomainError{"INVALID_DISPLAY_NAME_CODE_POINT_LENGTH"}));
        }
    }
}

// The three codes tell apart a wrong number of graphemes, a single grapheme that is not an emoji,
// and a single emoji that is too long. A lone digit is refused although the same digit is accepted
// as the base of a keycap.
TEST(MembershipProfileLogicTest, ChecksEmojiAsOneGraphemeWithAnEmojiCharacter) {
    // Four emoji joined by three ZWJ make one grapheme of 25 bytes, so neither the count nor the
    // byte limit refuses it.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    // Eight "woman in lotus position, light skin, ZWJ, female sign, VS16" sequences joined
    // by ZWJ stay one cluster but pass 64 bytes.
    std::string longSequence = "\U0001F9D8\U0001F3FB\u200D\u2640\uFE0F";
    // The first sequence is 17 bytes and each pass adds 20 with its ZWJ, so four passes give 17 +
    // 4 * 20 = 97 bytes, past the limit of 64.
    for (int i = 0; i < 4; ++i) {
        longSequence += "\u200D\U0001F9D8\U0001F3FB\u200D\u2640\uFE0F";
    }
    struct Case {
        const char* name;
        std::string emoji;
        // Empty when the emoji must be accepted.
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"dog", kDog, std::nullopt},
        {"keycap", "1\uFE0F\u20E3", std::nullopt},
        {"keycap without VS16", "#\u20E3", std::nullopt},
        {"flag", "\U0001F1EF\U0001F1F5", std::nullopt},
        {"copyright sign", "\u00A9", std::nullopt},
        {"family", family, std::nullopt},
        {"empty", "", "INVALID_EMOJI_GRAPHEME_COUNT"},
        {"two emoji", kDog + kDog, "INVALID_EMOJI_GRAPHEME_COUNT"},
        {"letter", "a", "INVALID_EMOJI_CHARACTER"},
        {"digit", "1", "INVALID_EMOJI_CHARACTER"},
        {"over 64 bytes", longSequence, "EMOJI_UTF8_BYTE_LIMIT_EXCEEDED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = profileWithEmoji(c.emoji);
        EXPECT_EQ(codeOf(result), c.code);
        if (result) {
            // The emoji is kept as it was given, including its joiners and variation selectors.
            EXPECT_EQ(result->avatar, MembershipAvatar{MembershipAvatar::Emoji{c.emoji}});
            EXPECT_EQ(result->displayName, "Ann");
        }
    }
    // Shows that the long sequence really is one grapheme, so its row above tests the byte limit
    // and not the grapheme count.
    ASSERT_EQ(GraphemeLogic::countGraphemes(longSequence), 1u);
}

// A new image must be square with a whole side from 1 to 512, hold from 1 to 1048576 bytes, and
// have a supported type, a valid version and a key that is not empty.
TEST(MembershipProfileLogicTest, ChecksNewImageInOrder) {
    // The first whole number past 2^53 - 1, the end of the range in which a double holds every
    // integer without ambiguity. It is also far over 1 MiB, so the code its row expects shows that
    // a size is checked for being a valid integer before it is compared with the limit.
    const double twoTo53 = 9007199254740992.0;
    // Changes a fresh copy of a valid image, so rows do not affect each other and a row fails only
    // for the fields it sets.
    const auto with = [](auto change) {
        ImageAvatarInput image = squareImage(512);
        change(image);
        return image;
    };
    struct Case {
        const char* name;
        ImageAvatarInput image;
        std::optional<std::string> code;
    };
    const Case cases[] = {
        {"512 square", squareImage(512), std::nullopt},
        {"1 pixel", squareImage(1), std::nullopt},
        {"513 square", squareImage(513), "INVALID_IMAGE_AVATAR_DIMENSIONS"},
        {"512 by 511", with([](auto& i) { i.height = 511; }), "INVALID_IMAGE_AVATAR_DIMENSIONS"},
        {"width 0.5", squareImage(0.5), "INVALID_IMAGE_AVATAR_DIMENSIONS"},
        {"width NaN", squareImage(std::nan("")), "INVALID_IMAGE_AVATAR_DIMENSIONS"},
        {"1 MiB", with([](auto& i) { i.byteSize = 1048576; }), std::nullopt},
        {"1 MiB + 1", with([](auto& i) { i.byteSize = 1048577; }),
         "IMAGE_AVATAR_BYTE_LIMIT_EXCEEDED"},
        {"0 bytes", with([](auto& i) { i.byteSize = 0; }), "INVALID_IMAGE_AVATAR_BYTE_SIZE"},
        {"2^53 bytes", with([&](auto& i) { i.byteSize = twoTo53; }),
         "INVALID_IMAGE_AVATAR_BYTE_SIZE"},
        {"capital JPEG", with([](auto& i) { i.mimeType = "image/JPEG"; }),
         "INVALID_IMAGE_AVATAR_MIME_TYPE"},
        {"version 0", with([](auto& i) { i.version = 0; }), "INVALID_IMAGE_AVATAR_VERSION"},
        {"empty key", with([](auto& i) { i.objectKey = ""; }), "EMPTY_IMAGE_AVATAR_OBJECT_KEY"},
        {"size checked before type", with([](auto& i) {
             // Both fields are bad here: 2000000 is over 1048576 and GIF is not supported. The
             // expected code is the one for the size, which fixes the order of the two checks.
             i.byteSize = 2e6;
             i.mimeType = "image/gif";
         }),
         "IMAGE_AVATAR_BYTE_LIMIT_EXCEEDED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codeOf(profileWithImage(c.image)), c.code);
    }

    // The accepted type text becomes an enum value, while the other fields keep their values.
    // Designated initializers must follow the order in which the struct declares its fields.
    const auto jpeg = profileWithImage(ImageAvatarInput{.byteSize = 1000,
                                                        .height = 64,
                                                        .mimeType = "image/jpeg",
                                                        .objectKey = "k",
                                                        .version = 3,
                                                        .width = 64});
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->avatar, (MembershipAvatar{ImageAvatar{.byteSize = 1000,
                                                          .height = 64,
                                                          .mimeType = ImageAvatarMimeType::jpeg,
                                                          .objectKey = "k",
                                                          .version = 3,
                                                          .width = 64}}));
}

// Each call has a bad name and a bad avatar, and the name's code must win. Swapping the two checks
// would change which error a caller sees.
TEST(MembershipProfileLogicTest, ReportsDisplayNameBeforeAvatar) {
    EXPECT_EQ(codeOf(profileWithImage(squareImage(513), std::string(51, 'n'))),
              "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH");
    EXPECT_EQ(codeOf(profileWithEmoji("a", "")), "INVALID_DISPLAY_NAME_CODE_POINT_LENGTH");
}

// Stored images skip the upper limits and the square rule, so an avatar saved with other
// dimensions can still be read. The basic rules stay: sides and byte size must be positive,
// numbers must be finite and whole where the cases below test them, and the key must not be empty.
TEST(MembershipProfileLogicTest, StoredImageIsLenientAndKeepsUnsupportedTypes) {
    // 5000000 bytes and 4000 by 3000 pixels would each be refused for a new image.
    const auto large = imageAvatarFromStored(ImageAvatarInput{.byteSize = 5e6,
                                                              .height = 3000,
                                                              .mimeType = "image/png",
                                                              .objectKey = "k",
                                                              .version = 2,
                                                              .width = 4000});
    EXPECT_EQ(large, (MembershipAvatar{ImageAvatar{.byteSize = 5000000,
                                                   .height = 3000,
                                                   .mimeType = ImageAvatarMimeType::png,
                                                   .objectKey = "k",
                                                   .version = 2,
                                                   .width = 4000}}));

    // An unsupported type is not an error here, though it is for a new image.
    const auto webp = imageAvatarFromStored(ImageAvatarInput{.byteSize = 10,
                                                             .height = 20,
                                                             .mimeType = "image/webp",
                                                             .objectKey = "k",
                                                             .version = 1,
                                                             .width = 30});
    using Value = StoredDisplayValue;
    // The unknown avatar keeps its kind and every input field under its own name, with numbers as
    // doubles, so nothing from the stored form is lost.
    EXPECT_EQ(webp, (MembershipAvatar{MembershipAvatar::Unknown{
                        "IMAGE", StoredDisplayMap{{"kind", Value{std::string("IMAGE")}},
                                                  {"byteSize", Value{10.0}},
                                                  {"height", Value{20.0}},
                                                  {"mimeType", Value{std::string("image/webp")}},
                                                  {"objectKey", Value{std::string("k")}},
                                                  {"version", Value{1.0}},
                                                  {"width", Value{30.0}}}}}));

    struct Case {
        const char* name;
        ImageAvatarInput image;
        // A plain pointer is enough, since each row expects an error.
        const char* code;
    };
    const Case cases[] = {
        {"zero height",
         ImageAvatarInput{.byteSize = 10,
                          .height = 0,
                          .mimeType = "image/png",
                          .objectKey = "k",
                          .version = 1,
                          .width = 30},
         "INVALID_IMAGE_AVATAR_DIMENSIONS"},
        {"fractional width",
         ImageAvatarInput{.byteSize = 10,
                          .height = 1,
                          .mimeType = "image/png",
                          .objectKey = "k",
                          .version = 1,
                          .width = 1.5},
         "INVALID_IMAGE_AVATAR_DIMENSIONS"},
        {"zero bytes",
         ImageAvatarInput{.byteSize = 0,
                          .height = 1,
                          .mimeType = "image/png",
                          .objectKey = "k",
                          .version = 1,
                          .width = 1},
         "INVALID_IMAGE_AVATAR_BYTE_SIZE"},
        {"infinite version",
         ImageAvatarInput{.byteSize = 1,
                          .height = 1,
                          .mimeType = "image/png",
                          .objectKey = "k",
                          .version = std::numeric_limits<double>::infinity(),
                          .width = 1},
         "INVALID_IMAGE_AVATAR_VERSION"},
        {"empty key with unsupported type",
         ImageAvatarInput{.byteSize = 1,
                          .height = 1,
                          .mimeType = "image/webp",
                          .objectKey = "",
                          .version = 1,
                          .width = 1},
         "EMPTY_IMAGE_AVATAR_OBJECT_KEY"},
    };
    // The last row shows that an unsupported type does not bypass the key check: the error comes
    // back instead of an unknown avatar.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageAvatarFromStored(c.image), std::unexpected(DomainError{c.code}));
    }
}

// The draw times six, rounded down, gives the index: 0.5 gives 3, 0.999 gives 5 and 1.0 / 6 gives
// 1. A draw of 1.0 would give 6, one past the end, so it is clamped to the last candidate, while a
// negative draw or NaN gives the first.
TEST(MembershipProfileLogicTest, RandomEmojiScalesTheDrawOverTheSixCandidates) {
    struct Case {
        double draw;
        const char* emoji;
    };
    const Case cases[] = {
        {0, "\U0001F436"},
        {0.5, "\U0001F98A"},
        {0.999, "\U0001F43C"},
        {1.0 / 6, "\U0001F431"},
        {std::nextafter(1.0, 0.0), "\U0001F43C"},
        // Outside the contract: clamped rather than out of range.
        {1.0, "\U0001F43C"},
        {-0.5, "\U0001F436"},
        {std::nan(""), "\U0001F436"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // Counts the draws, since one choice must take exactly one value from the source.
        int calls = 0;
        EXPECT_EQ(randomEmoji([&] {
                      ++calls;
                      return c.draw;
                  }),
                  c.emoji);
        EXPECT_EQ(calls, 1);
    }
}

// The upper bound is exclusive because a draw of 1.0 lies outside the range that randomEmoji
// expects.
TEST(MembershipProfileLogicTest, DefaultRandomSourceStaysBelowOne) {
    for (int i = 0; i < 10000; ++i) {
        const double draw = uniformUnitRandom();
        // ASSERT ends the test at the first bad draw instead of reporting up to 10000 failures.
        ASSERT_GE(draw, 0.0);
        ASSERT_LT(draw, 1.0);
    }
    // The result is random, so the test can check only that it is one of the candidates.
    const std::string emoji = randomEmoji();
    EXPECT_NE(std::find(emojiCandidates.begin(), emojiCandidates.end(), emoji),
              emojiCandidates.end());
}

}  // namespace
}  // namespace quorla::domain
