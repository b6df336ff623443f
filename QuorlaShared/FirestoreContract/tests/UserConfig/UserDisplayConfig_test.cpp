/*
 * Checks the user's own display settings, a palette name and an accent, in JSON and as a document
 * map. Both members are required, yet only the accent is validated on decoding.
 */
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"

#include <gtest/gtest.h>

#include "Domain/Core/Json.h"
#include "UserConfigTestSupport.h"

namespace quorla::firestore {
namespace {

TEST(UserDisplayConfigTest, JsonFormWritesPaletteThenAccentAndKeepsAnyPalette) {
    const UserDisplayConfig display{.surfacePalette = "ultraviolet",
                                    .accent = UserConfigAccent::ink()};
    const std::string text = R"({"surfacePalette":"ultraviolet","accent":{"kind":"ink"}})";

    EXPECT_EQ(nlohmann::ordered_json(display).dump(), text);
    // Decodes from nlohmann::json, which sorts its keys and so puts the accent first; decoding
    // must not depend on member order.
    EXPECT_EQ(nlohmann::json::parse(text).get<UserDisplayConfig>(), display);
}

TEST(UserDisplayConfigTest, EachMemberCountsAndBothAreRequired) {
    const UserDisplayConfig base{.surfacePalette = "warm", .accent = UserConfigAccent::ink()};
    EXPECT_NE(base, (UserDisplayConfig{.surfacePalette = "cool", .accent = base.accent}));
    // The kind of accent counts, not just its name: a preset called "ink" is not the ink accent.
    EXPECT_NE(base, (UserDisplayConfig{.surfacePalette = "warm",
                                       .accent = UserConfigAccent::preset("ink")}));

    EXPECT_EQ(testing::decodingFailure<UserDisplayConfig>(R"({"surfacePalette":"warm"})"),
              "[json.exception.out_of_range.403] key 'accent' not found");
    EXPECT_EQ(testing::decodingFailure<UserDisplayConfig>(R"({"accent":{"kind":"ink"}})"),
              "[json.exception.out_of_range.403] key 'surfacePalette' not found");
    // The hex text lacks its number sign, so the accent's own decoder refuses it.
    EXPECT_EQ(testing::decodingFailure<UserDisplayConfig>(
                  R"({"surfacePalette":"warm","accent":{"kind":"srgb","hex":"123456"}})"),
              "[json.exception.other_error.501] Invalid sRGB Accent.");
}

TEST(UserDisplayConfigTest, DocumentMapHoldsThePaletteAsHeldThenTheAccentMap) {
    // "blue" is on no palette list but is written as held, whereas a workspace override would drop
    // it.
    const UserDisplayConfig display{.surfacePalette = "blue",
                                    .accent = UserConfigAccent::preset("blue")};

    const FirestoreValue value = display.firestoreValue();

    EXPECT_EQ(value, (FirestoreValue{FirestoreMap{
                         {"surfacePalette", FirestoreValue{"blue"}},
                         {"accent", UserConfigAccent::preset("blue").firestoreValue()}}}));
    EXPECT_EQ(value.getIf<FirestoreMap>()->keys(),
              (std::vector<std::string>{"surfacePalette", "accent"}));
}

}  // namespace
}  // namespace quorla::firestore
