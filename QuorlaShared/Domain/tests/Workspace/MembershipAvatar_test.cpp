/*
 * Fixes the JSON forms of avatars and membership profiles, for the stored types and for their more
 * lenient input counterparts. A stored avatar is one flat object whose kind selects the form, and
 * a kind or image type that is not recognised is kept whole as Unknown rather than refused. Input
 * types accept just the emoji and image kinds but do not judge the values inside. The closing
 * tests vary the fields one by one to tie equality and coding together.
 */
#include "Domain/Workspace/MembershipAvatar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::domain {
namespace {

using nlohmann::json;
using Value = StoredDisplayValue;

// Parsing and decoding both report failure with exceptions derived from json::exception, so the
// refusal tests can catch either kind.
MembershipAvatar decode(const char* text) {
    return json::parse(text).get<MembershipAvatar>();
}

TEST(MembershipAvatarTest, WritesOneFlatObjectPerKind) {
    const MembershipAvatar image{ImageAvatar{.byteSize = 100,
                                             .height = 64,
                                             .mimeType = ImageAvatarMimeType::png,
                                             .objectKey = "k",
                                             .version = 2,
                                             .width = 64}};
    // Without a raw value the rawValue key is left out altogether, not written as null.
    const MembershipAvatar unknownWithout{MembershipAvatar::Unknown{"GRADIENT", std::nullopt}};

    EXPECT_EQ(json(MembershipAvatar{MembershipAvatar::Emoji{"x"}}),
              json::parse(R"({"kind":"EMOJI","emoji":"x"})"));
    EXPECT_EQ(json(image), json::parse(R"({"kind":"IMAGE","byteSize":100,"height":64,
        "mimeType":"image/png","objectKey":"k","version":2,"width":64})"));
    EXPECT_EQ(json(unknownWithout), json::parse(R"({"kind":"UNKNOWN","rawKind":"GRADIENT"})"));
    EXPECT_EQ(json(image).get<MembershipAvatar>(), image);
}

// The loop covers the listed types in both directions, and the literal check after it keeps the
// stored spelling from changing along with toRawValue.
TEST(ImageAvatarMimeTypeTest, CodesAsItsRawStringAndRefusesAnyOther) {
    for (const auto type : kAllImageAvatarMimeTypes) {
        SCOPED_TRACE(toRawValue(type));
        EXPECT_EQ(json(type), toRawValue(type));
        EXPECT_EQ(json(type).get<ImageAvatarMimeType>(), type);
    }
    EXPECT_EQ(json(ImageAvatarMimeType::png), "image/png");
    // Matching respects case, so image/JPEG fails although jpeg is supported. The last text is a
    // JSON number, which covers a value that is not a string.
    for (const char* text : {R"("image/JPEG")", R"("image/webp")", "1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(json::parse(text).get<ImageAvatarMimeType>(), json::exception);
    }
}

// The first read wraps the whole object, and writing it produces the explicit UNKNOWN form.
// Reading that form must unwrap it again; otherwise repeated reads and writes would nest the raw
// value deeper and deeper.
TEST(MembershipAvatarTest, UnrecognisedKindRoundTripsStably) {
    const char* original = R"({"kind":"GRADIENT","from":"#fff","stops":[1,2.5]})";

    const MembershipAvatar read = decode(original);
    const json written = read;

    // The raw map keeps the kind key along with the rest, and it keeps number types apart: 1 stays
    // an integer and 2.5 a floating-point value.
    EXPECT_EQ(
        read,
        (MembershipAvatar{MembershipAvatar::Unknown{
            "GRADIENT", StoredDisplayMap{
                            {"kind", Value{std::string("GRADIENT")}},
                            {"from", Value{std::string("#fff")}},
                            {"stops", Value{Value::Array{Value{std::int64_t{1}}, Value{2.5}}}}}}}));
    EXPECT_EQ(written["kind"], "UNKNOWN");
    EXPECT_EQ(written["rawKind"], "GRADIENT");
    EXPECT_EQ(written["rawValue"], json::parse(original));
    EXPECT_EQ(written.get<MembershipAvatar>(), read);
    // From the second write on, the JSON no longer changes.
    EXPECT_EQ(json(written.get<MembershipAvatar>()), written);
}

// The kind is known here but the image type is not. The avatar then falls back to Unknown with the
// raw kind IMAGE, and the extra key survives too, so saving it again loses nothing.
TEST(MembershipAvatarTest, UnsupportedImageTypeKeepsTheWholeObject) {
    const char* original = R"({"kind":"IMAGE","byteSize":10,"height":5,"mimeType":"image/webp",
        "objectKey":"k","version":1,"width":5,"extra":true})";

    const MembershipAvatar read = decode(original);

    EXPECT_EQ(read, (MembershipAvatar{MembershipAvatar::Unknown{
                        "IMAGE", json::parse(original).get<StoredDisplayMap>()}}));
    EXPECT_EQ(json(read).get<MembershipAvatar>(), read);
}

// The fallback to Unknown does not extend to broken rules: with a supported image type, a byte
// size of 0 is an error. The message ends with the rule's code, after the library's own prefix.
TEST(MembershipAvatarTest, StoredImageRuleFailureIsADecodingErrorNamingTheCode) {
    try {
        decode(R"({"kind":"IMAGE","byteSize":0,"height":5,"mimeType":"image/png",
            "objectKey":"k","version":1,"width":5})");
        FAIL() << "decoding should throw";
    } catch (const json::other_error& error) {
        EXPECT_THAT(error.what(), ::testing::EndsWith("INVALID_IMAGE_AVATAR_BYTE_SIZE"));
    }
}

TEST(MembershipAvatarTest, DecodesEmojiAndUnknownWithoutChecks) {
    EXPECT_EQ(decode(R"({"kind":"EMOJI","emoji":"ab"})"),
              MembershipAvatar{MembershipAvatar::Emoji{"ab"}});
    // A null rawValue reads the same as a missing one.
    EXPECT_EQ(decode(R"({"kind":"UNKNOWN","rawKind":"X","rawValue":null})"),
              (MembershipAvatar{MembershipAvatar::Unknown{"X", std::nullopt}}));
    EXPECT_EQ(decode(R"({"kind":"UNKNOWN","rawKind":"X","rawValue":{"a":1}})"),
              (MembershipAvatar{MembershipAvatar::Unknown{
                  "X", StoredDisplayMap{{"a", Value{std::int64_t{1}}}}}}));
    // The lowercase kind is not EMOJI, so the object counts as unrecognised. Its emoji value is
    // then never treated as text, and the number 1 is kept instead of causing a type error.
    EXPECT_EQ(decode(R"({"kind":"emoji","emoji":1})"),
              (MembershipAvatar{MembershipAvatar::Unknown{
                  "emoji", StoredDisplayMap{{"kind", Value{std::string("emoji")}},
                                            {"emoji", Value{std::int64_t{1}}}}}}));
    // What still fails is structure: a missing rawKind, a rawValue that is not an object, a
    // missing kind, a kind that is not a string, and an EMOJI without its emoji.
    for (const char* text : {R"({"kind":"UNKNOWN"})", R"({"kind":"UNKNOWN","rawKind":"X",
                              "rawValue":[1]})",
                             R"({"emoji":"x"})", R"({"kind":1})", R"({"kind":"EMOJI"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(decode(text), json::exception);
    }
}

TEST(MembershipAvatarTest, InputAcceptsOnlyEmojiAndImageKinds) {
    // A fractional size, an unsupported image type, an empty key and version 0 all survive the
    // round trip, so input decoding leaves judging the values to later steps.
    const MembershipAvatarInput image{ImageAvatarInput{.byteSize = 1.5,
                                                       .height = 2,
                                                       .mimeType = "image/gif",
                                                       .objectKey = "",
                                                       .version = 0,
                                                       .width = 3}};

    EXPECT_EQ(json(image).get<MembershipAvatarInput>(), image);
    EXPECT_EQ(json::parse(R"({"kind":"EMOJI","emoji":"a"})").get<MembershipAvatarInput>(),
              MembershipAvatarInput{MembershipAvatarInput::Emoji{"a"}});
    // UNKNOWN is a form for stored data; a client cannot submit it as a new avatar.
    EXPECT_THROW(json::parse(R"({"kind":"UNKNOWN","rawKind":"X"})").get<MembershipAvatarInput>(),
                 json::exception);
}

TEST(MembershipProfileTest, AlwaysWritesDisplayNameAndReadsItMissingOrNull) {
    const MembershipProfile unnamed{MembershipAvatar{MembershipAvatar::Emoji{"x"}}, std::nullopt};

    EXPECT_EQ(json(unnamed), json::parse(R"({"avatar":{"kind":"EMOJI","emoji":"x"},
        "displayName":null})"));
    // A missing name and a null name both read as no name, although writing produces the null
    // form.
    for (const char* text : {R"({"avatar":{"kind":"EMOJI","emoji":"x"}})",
                             R"({"avatar":{"kind":"EMOJI","emoji":"x"},"displayName":null})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::parse(text).get<MembershipProfile>(), unnamed);
    }
    const MembershipProfile named{unnamed.avatar, "Ann"};
    EXPECT_EQ(json(named).get<MembershipProfile>(), named);
    // The avatar has no such leniency: a profile without one does not decode.
    EXPECT_THROW(json::parse(R"({"displayName":"Ann"})").get<MembershipProfile>(), json::exception);
}

TEST(MembershipProfileTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    const MembershipProfile profile{MembershipAvatar{MembershipAvatar::Emoji{"x"}}, "Ann"};

    // The replacement avatar is of another kind, so the comparison has to look at which form is
    // held as well as at its contents.
    testing::expectEveryFieldCounts(
        profile, {vary("avatar", &MembershipProfile::avatar,
                       MembershipAvatar{MembershipAvatar::Unknown{"GRADIENT", std::nullopt}}),
                  vary("displayName", &MembershipProfile::displayName, "Bob")});
}

TEST(MembershipProfileInputTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    const MembershipProfileInput input{MembershipAvatarInput{MembershipAvatarInput::Emoji{"x"}},
                                       "Ann"};

    // Here the avatar stays an emoji and its text changes, so the contents decide.
    testing::expectEveryFieldCounts(
        input, {vary("avatar", &MembershipProfileInput::avatar,
                     MembershipAvatarInput{MembershipAvatarInput::Emoji{"y"}}),
                vary("displayName", &MembershipProfileInput::displayName, "Bob")});
}

TEST(ImageAvatarTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    // Height and width start from different values, so neither can stand in for the other
    // unnoticed.
    const ImageAvatar image{.byteSize = 100,
                            .height = 64,
                            .mimeType = ImageAvatarMimeType::png,
                            .objectKey = "k",
                            .version = 2,
                            .width = 32};

    testing::expectEveryFieldCounts(
        image, {vary("byteSize", &ImageAvatar::byteSize, std::int64_t{101}),
                vary("height", &ImageAvatar::height, std::int64_t{65}),
                vary("mimeType", &ImageAvatar::mimeType, ImageAvatarMimeType::jpeg),
                vary("objectKey", &ImageAvatar::objectKey, "l"),
                vary("version", &ImageAvatar::version, std::int64_t{3}),
                vary("width", &ImageAvatar::width, std::int64_t{33})});
}

TEST(ImageAvatarInputTest, EveryFieldCountsInEqualityAndCoding) {
    using testing::vary;
    // The stored form uses whole numbers and a type from a fixed set, whereas the input has
    // floating-point numbers and free text, which lets unsuitable values arrive intact and be
    // judged later.
    const ImageAvatarInput input{.byteSize = 1.5,
                                 .height = 2,
                                 .mimeType = "image/gif",
                                 .objectKey = "k",
                                 .version = 1,
                                 .width = 3};

    testing::expectEveryFieldCounts(input,
                                    {vary("byteSize", &ImageAvatarInput::byteSize, 2.5),
                                     vary("height", &ImageAvatarInput::height, 4.0),
                                     vary("mimeType", &ImageAvatarInput::mimeType, "image/png"),
                                     vary("objectKey", &ImageAvatarInput::objectKey, "l"),
                                     vary("version", &ImageAvatarInput::version, 0.5),
                                     vary("width", &ImageAvatarInput::width, 5.0)});
}

}  // namespace
}  // namespace quorla::domain
