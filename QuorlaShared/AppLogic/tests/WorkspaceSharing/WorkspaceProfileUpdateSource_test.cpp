/*
 * Pins the JSON form, equality and hashing of WorkspaceProfileUpdateSource and of the avatar and
 * profile inside it. Encoding and decoding are checked against the same texts, then the fields are
 * varied one at a time to show that they count. The last two tests set out what decoding tolerates
 * and what it refuses, with the end of each error message. ordered_json keeps keys in insertion
 * order, which lets a dump be compared with an exact text.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppLogic/testing/WorkspaceSharing/OrderedJsonDecodingFailure.h"
#include "AppLogic/testing/WorkspaceSharing/WorkspaceProfileSourcePrinting.h"
#include "Domain/Core/Json.h"
#include "Domain/testing/FieldVariations.h"

namespace quorla::app_logic {
namespace workspace_profile_update_source_test {

using nlohmann::ordered_json;
using Avatar = EditableMembershipAvatar;
using Profile = EditableMembershipProfile;
using Source = WorkspaceProfileUpdateSource;
using domain::testing::FieldVariation;
using testing::orderedJsonDecodingFailure;

const domain::WorkspaceId kSourceWorkspace{"workspace-1"};

// Lifts a change to one case into a change to the whole Source, the form the field lists below
// need. std::get throws if the source holds another case, so Case must be the one the sample was
// built with. Callers name Case explicitly because it cannot be deduced from a lambda.
template <class Case>
std::function<void(Source&)> changeSource(std::function<void(Case&)> change) {
    // The closure owns the change, so the returned function stays usable after the parameter is
    // gone.
    return [change = std::move(change)](Source& source) { change(std::get<Case>(source.value)); };
}

struct CodedCase {
    Source source;
    std::string text;
};

TEST(WorkspaceProfileUpdateSourceTest, CodesKindFirstThenTheKeysOfItsCase) {
    // An absent name is written as null and its key is kept, both inside a new profile and beside
    // a preserved avatar.
    const std::vector<CodedCase> cases{
        {{Source::NewProfile{{.avatar = {Avatar::Emoji{"\U0001F436"}}, .displayName = " Ann "}}},
         R"({"kind":"NEW","profile":{"avatar":{"kind":"EMOJI","emoji":"🐶"},"displayName":" Ann "}})"},
        {{Source::NewProfile{
             {.avatar = {Avatar::UploadedImage{"avatars/a/b"}}, .displayName = std::nullopt}}},
         R"({"kind":"NEW","profile":{"avatar":{"kind":"UPLOADED_IMAGE","objectKey":"avatars/a/b"},"displayName":null}})"},
        {{Source::CopySource{kSourceWorkspace}},
         R"({"kind":"COPY_SOURCE","workspaceId":"workspace-1"})"},
        {{Source::CopySourceWithDisplayName{kSourceWorkspace, "Bo"}},
         R"({"kind":"COPY_SOURCE_WITH_DISPLAY_NAME","workspaceId":"workspace-1","displayName":"Bo"})"},
        {{Source::PreserveAvatar{"Bo"}}, R"({"kind":"PRESERVE_AVATAR","displayName":"Bo"})"},
        {{Source::PreserveAvatar{std::nullopt}},
         R"({"kind":"PRESERVE_AVATAR","displayName":null})"},
    };

    for (const CodedCase& row : cases) {
        SCOPED_TRACE(row.text);

        // dump() adds no spaces and leaves non-ASCII text as UTF-8, so U+1F436 in the source
        // matches the emoji typed in the expected text.
        EXPECT_EQ(ordered_json(row.source).dump(), row.text);
        // Decoding the same text has to give back an equal source, which keeps the two directions
        // from drifting apart.
        EXPECT_EQ(ordered_json::parse(row.text).get<Source>(), row.source);
    }
}

TEST(WorkspaceProfileUpdateSourceTest, EveryFieldOfEveryCaseCounts) {
    using domain::testing::expectEveryFieldCounts;
    const Profile profile{.avatar = {Avatar::Emoji{"\U0001F436"}}, .displayName = "Ann"};

    // Each entry pairs a JSON key with a change to the field behind it. "kind" is listed apart
    // because it follows from the case the variant holds, so there is no field to change.
    expectEveryFieldCounts<ordered_json>(
        Avatar{Avatar::Emoji{"\U0001F436"}},
        {{"emoji", [](Avatar& avatar) { std::get<Avatar::Emoji>(avatar.value).emoji = "🐱"; }}},
        {"kind"});
    expectEveryFieldCounts<ordered_json>(
        Avatar{Avatar::UploadedImage{"avatars/a/b"}},
        {{"objectKey",
          [](Avatar& avatar) {
              std::get<Avatar::UploadedImage>(avatar.value).objectKey = "avatars/a/c";
          }}},
        {"kind"});
    // A profile is a plain struct, so its fields can be varied through member pointers, and it has
    // no "kind" to list.
    expectEveryFieldCounts<ordered_json>(
        profile, {
                     domain::testing::vary("avatar", &Profile::avatar,
                                           Avatar{Avatar::UploadedImage{"avatars/a/b"}}),
                     domain::testing::vary("displayName", &Profile::displayName,
                                           std::optional<domain::CanonicalText>()),
                 });
    // Changing only the nested name, from "Ann" to "Bo", is enough to make the value under
    // "profile" differ.
    expectEveryFieldCounts<ordered_json>(
        Source{Source::NewProfile{profile}},
        {{"profile", changeSource<Source::NewProfile>(
                         [](Source::NewProfile& source) { source.profile.displayName = "Bo"; })}},
        {"kind"});
    expectEveryFieldCounts<ordered_json>(
        Source{Source::CopySource{kSourceWorkspace}},
        {{"workspaceId", changeSource<Source::CopySource>([](Source::CopySource& source) {
              source.workspaceId = domain::WorkspaceId{"workspace-2"};
          })}},
        {"kind"});
    using Renamed = Source::CopySourceWithDisplayName;
    expectEveryFieldCounts<ordered_json>(
        Source{Renamed{kSourceWorkspace, "Bo"}},
        {
            {"workspaceId", changeSource<Renamed>([](Renamed& source) {
                 source.workspaceId = domain::WorkspaceId{"workspace-2"};
             })},
            {"displayName",
             changeSource<Renamed>([](Renamed& source) { source.displayName = "Cy"; })},
        },
        {"kind"});
    // The change goes from "Bo" to no name, so text and null must be told apart.
    expectEveryFieldCounts<ordered_json>(
        Source{Source::PreserveAvatar{"Bo"}},
        {{"displayName", changeSource<Source::PreserveAvatar>([](Source::PreserveAvatar& source) {
              source.displayName = std::nullopt;
          })}},
        {"kind"});
}

TEST(WorkspaceProfileUpdateSourceTest, TextsCompareAndHashUnderCanonicalEquivalence) {
    // The same visible name in two encodings: U+00E9 is one code point, 4 UTF-8 bytes in all for
    // the name, while e followed by U+0301 makes it 5 bytes.
    const Source composed{Source::CopySourceWithDisplayName{kSourceWorkspace, "Zo\u00E9"}};
    const Source decomposed{Source::CopySourceWithDisplayName{kSourceWorkspace, "Zoe\u0301"}};
    const Source keptComposed{Source::PreserveAvatar{"Zo\u00E9"}};

    EXPECT_EQ(composed, decomposed);
    // Equal values must hash alike, or an unordered container could hold both. A hash over the raw
    // bytes would break this, as the bytes differ.
    EXPECT_EQ(std::hash<Source>{}(composed), std::hash<Source>{}(decomposed));
    EXPECT_NE(composed, keptComposed) << "another case with the same name";
    // No name and an empty name are different values, although both stand for a name without text.
    EXPECT_NE(Source{Source::PreserveAvatar{std::nullopt}}, Source{Source::PreserveAvatar{""}});
    EXPECT_NE(Source{Source::CopySource{kSourceWorkspace}},
              (Source{Source::CopySourceWithDisplayName{kSourceWorkspace, ""}}));
    // The emoji text follows the same equivalence as names do.
    EXPECT_EQ((Profile{.avatar = {Avatar::Emoji{"\u00E9"}}, .displayName = std::nullopt}),
              (Profile{.avatar = {Avatar::Emoji{"e\u0301"}}, .displayName = std::nullopt}));
    // Equal text is not enough: the avatar kind takes part in the comparison too.
    EXPECT_NE(Avatar{Avatar::Emoji{"key"}}, Avatar{Avatar::UploadedImage{"key"}});
}

TEST(WorkspaceProfileUpdateSourceTest, DecodingKeepsNamesAsReadAndIgnoresKeysTheKindDoesNotUse) {
    const auto renamed =
        ordered_json::parse(R"({"displayName":"Zoe\u0301","kind":"COPY_SOURCE_WITH_DISPLAY_NAME",)"
                            R"("workspaceId":"w","profile":7})")
            .get<Source>();
    // The stored text is compared directly, because comparing names would also accept the composed
    // form and so hide a normalisation.
    EXPECT_EQ(std::get<Source::CopySourceWithDisplayName>(renamed.value).displayName.value,
              "Zoe\u0301");
    EXPECT_EQ(ordered_json::parse(R"({"kind":"COPY_SOURCE","workspaceId":"w","displayName":5})")
                  .get<Source>(),
              Source{Source::CopySource{domain::WorkspaceId{"w"}}});
    // The same empty emoji is refused in the next test once it sits inside a NEW profile, so the
    // check belongs to the profile and not to the avatar.
    EXPECT_EQ(ordered_json::parse(R"({"kind":"EMOJI","emoji":""})").get<Avatar>(),
              Avatar{Avatar::Emoji{""}})
        << "an avatar alone is not checked";
}

struct DecodingFailureCase {
    std::string text;
    // The end of the library's message: the form's own description where it has one.
    std::string description;
};

TEST(WorkspaceProfileUpdateSourceTest, DecodingRefusesWhatNoSourceHolds) {
    // Parentheses matter here: std::string{51, 'a'} would be the two characters with codes 51 and
    // 'a', not 51 letters. A name of this length is refused both on its own and within a new
    // profile.
    const std::string longName(51, 'a');
    // Some rows also fix which check speaks first. An empty object key gives its own message, not
    // the one for the whole profile, and the lower-case kind "new" is reported although its
    // profile is empty too. A missing displayName is refused even where null is accepted, so the
    // key itself is required.
    const std::vector<DecodingFailureCase> cases{
        {R"({"kind":"COPY_SOURCE","workspaceId":""})", "Invalid Workspace ID."},
        {R"({"kind":"COPY_SOURCE_WITH_DISPLAY_NAME","workspaceId":"","displayName":"Bo"})",
         "Invalid Workspace ID."},
        {R"({"kind":"COPY_SOURCE_WITH_DISPLAY_NAME","workspaceId":"w","displayName":""})",
         "Invalid Display Name."},
        {R"({"kind":"PRESERVE_AVATAR","displayName":")" + longName + R"("})",
         "Invalid Display Name."},
        {R"({"kind":"NEW","profile":{"avatar":{"kind":"EMOJI","emoji":""},"displayName":null}})",
         "Invalid Membership Profile."},
        {R"({"kind":"NEW","profile":{"avatar":{"kind":"EMOJI","emoji":"🐶"},"displayName":")" +
             longName + R"("}})",
         "Invalid Membership Profile."},
        {R"({"kind":"NEW","profile":{"avatar":{"kind":"UPLOADED_IMAGE","objectKey":""},)"
         R"("displayName":null}})",
         "Empty upload object key."},
        {R"({"kind":"NEW","profile":{"avatar":{"kind":"IMAGE","objectKey":"k"},)"
         R"("displayName":null}})",
         "Unknown avatar kind."},
        {R"({"kind":"new","profile":{}})", "Unknown profile source kind."},
        // The library's own errors: a missing key, a wrong type.
        {R"({"kind":"PRESERVE_AVATAR"})", "key 'displayName' not found"},
        {R"({"kind":"NEW","profile":{"avatar":{"kind":"EMOJI","emoji":"🐶"}}})",
         "key 'displayName' not found"},
        {R"({"kind":"COPY_SOURCE_WITH_DISPLAY_NAME","workspaceId":"w","displayName":null})",
         "type must be string, but is null"},
        {R"({"kind":"COPY_SOURCE","workspaceId":7})", "type must be string, but is number"},
        {R"({"workspaceId":"w"})", "key 'kind' not found"},
    };

    for (const DecodingFailureCase& row : cases) {
        SCOPED_TRACE(row.text);

        // The helper's result holds the error message, and an empty result means that the text was
        // decoded.
        const auto failure = orderedJsonDecodingFailure<Source>(row.text);

        ASSERT_TRUE(failure.has_value()) << "decoded";
        // Only the ending is compared, since the library starts its messages with its own
        // exception name and number.
        EXPECT_THAT(*failure, ::testing::EndsWith(row.description));
    }
}

}  // namespace workspace_profile_update_source_test
}  // namespace quorla::app_logic
