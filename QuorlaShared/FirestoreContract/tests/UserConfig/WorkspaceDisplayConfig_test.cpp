/*
 * Pins the three forms of a workspace display and how they differ in strictness. The JSON coding
 * must survive a round trip and raises errors for malformed input, while the Firestore reader
 * never reports a bad member and just drops it. Neither JSON decoding nor the Firestore map checks
 * the palette name, so "blue" and "nope" pass there, yet the reader refuses "blue".
 */
#include "FirestoreContract/UserConfig/WorkspaceDisplayConfig.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "FirestoreContract/testing/TaskDocumentSamples.h"
#include "UserConfigTestSupport.h"

namespace quorla::firestore {
namespace {

TEST(WorkspaceDisplayConfigTest, JsonFormWritesOnlyPresentMembers) {
    struct CodingCase {
        WorkspaceDisplayConfig display;
        const char* json;
    };
    // The cases cover no member, each member alone and both together, so a member written as null
    // instead of being left out would show up as a differing string.
    const CodingCase cases[] = {
        {{}, "{}"},
        {{.surfacePalette = "sage"}, R"({"surfacePalette":"sage"})"},
        {{.accent = UserConfigAccent::ink()}, R"({"accent":{"kind":"ink"}})"},
        {{.surfacePalette = "rose", .accent = UserConfigAccent::preset("rose")},
         R"({"surfacePalette":"rose","accent":{"kind":"preset","name":"rose"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The ordered type keeps the order of insertion. The plain nlohmann::json sorts its keys
        // and would put "accent" before "surfacePalette", which would not match the last case.
        EXPECT_EQ(nlohmann::ordered_json(c.display).dump(), c.json);
        EXPECT_EQ(nlohmann::json::parse(c.json).get<WorkspaceDisplayConfig>(), c.display);
    }
}

TEST(WorkspaceDisplayConfigTest, JsonDecodingReadsNullAsAbsentAndNeedsAnObject) {
    // The unknown member "x" must not make the decoding fail, and both nulls must leave the
    // members unset.
    EXPECT_EQ(nlohmann::json::parse(R"({"surfacePalette":null,"accent":null,"x":1})")
                  .get<WorkspaceDisplayConfig>(),
              WorkspaceDisplayConfig{});
    EXPECT_EQ(nlohmann::json::parse(R"({"surfacePalette":"blue"})").get<WorkspaceDisplayConfig>(),
              WorkspaceDisplayConfig{.surfacePalette = "blue"});
    // The whole message is compared, so a change of wording or of exception type in the decoder
    // breaks these expectations.
    EXPECT_EQ(testing::decodingFailure<WorkspaceDisplayConfig>("[]"),
              "[json.exception.type_error.302] a workspace display must be an object");
    EXPECT_EQ(testing::decodingFailure<WorkspaceDisplayConfig>(R"({"accent":{"kind":"pink"}})"),
              "[json.exception.other_error.501] Invalid Accent kind.");
}

TEST(WorkspaceDisplayConfigTest, CanonicalMapHoldsPresentMembersPaletteFirst) {
    const WorkspaceDisplayConfig both{.surfacePalette = "nope",
                                      .accent = UserConfigAccent::srgb("#123456")};

    const FirestoreMap map = both.firestoreMap();

    EXPECT_EQ(map, (FirestoreMap{{"surfacePalette", FirestoreValue{"nope"}},
                                 {"accent", UserConfigAccent::srgb("#123456").firestoreValue()}}));
    // Checks the order of the keys explicitly, so the test does not depend on whether comparing
    // two maps takes order into account.
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"surfacePalette", "accent"}));
    EXPECT_TRUE(WorkspaceDisplayConfig{}.firestoreMap().isEmpty());
    EXPECT_EQ(WorkspaceDisplayConfig{.accent = UserConfigAccent::ink()}.firestoreMap().keys(),
              (std::vector<std::string>{"accent"}));
}

TEST(WorkspaceDisplayConfigTest, ReaderKeepsOnlyValidMembers) {
    const FirestoreValue validAccent = UserConfigAccent::preset("moss").firestoreValue();
    // Has the right shape but only five digits after the "#", so the reader has to look at the
    // content of the hex member and not just at its presence.
    const FirestoreValue invalidAccent{
        FirestoreMap{{"kind", FirestoreValue{"srgb"}}, {"hex", FirestoreValue{"#12345"}}}};
    struct ReadCase {
        const char* name;
        FirestoreValue value;
        WorkspaceDisplayConfig expected;
    };
    // Each member is judged by itself: in the third case the integer palette is dropped while the
    // accent beside it is kept. A value that is not a map gives the empty configuration, the same
    // as a map without members.
    const std::vector<ReadCase> cases = {
        {"both valid",
         FirestoreValue{
             FirestoreMap{{"surfacePalette", FirestoreValue{"warm"}}, {"accent", validAccent}}},
         {.surfacePalette = "warm", .accent = UserConfigAccent::preset("moss")}},
        {"an accent preset name is no palette",
         FirestoreValue{
             FirestoreMap{{"surfacePalette", FirestoreValue{"blue"}}, {"accent", invalidAccent}}},
         {}},
        {"a palette of another case",
         FirestoreValue{
             FirestoreMap{{"surfacePalette", testing::integerField(1)}, {"accent", validAccent}}},
         {.accent = UserConfigAccent::preset("moss")}},
        {"no map view counts as an empty map", FirestoreValue{"warm"}, {}},
        {"a timestamp's map view holds no member", FirestoreValue{testing::documentTime(3)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readWorkspaceDisplayConfig(c.value), c.expected);
    }
}

}  // namespace
}  // namespace quorla::firestore
