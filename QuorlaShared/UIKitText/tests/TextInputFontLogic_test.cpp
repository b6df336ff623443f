/*
 * Checks how a typography token becomes the font of a text input: a registered face near the
 * wanted weight, or else the system font. The platform weight is taken from the token in both
 * cases, not from the chosen face.
 */
#include "UIKitText/TextInputFontLogic.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorla::uikit_text {
namespace {

using design_tokens::TypographyToken;

TEST(TextInputFontLogicTest, SystemFontWeightsFollowTheInputBuckets) {
    struct WeightRow {
        int weight;
        PlatformFontWeight expected;
    };
    // The pairs 199 and 200, 799 and 800 sit on either side of a bucket's edge. Values below the
    // scale join the lightest bucket, and 900 shares heavy with 800.
    const std::vector<WeightRow> rows = {
        {-20, PlatformFontWeight::ultraLight}, {199, PlatformFontWeight::ultraLight},
        {200, PlatformFontWeight::thin},       {399, PlatformFontWeight::light},
        {450, PlatformFontWeight::regular},    {550, PlatformFontWeight::medium},
        {650, PlatformFontWeight::semibold},   {799, PlatformFontWeight::bold},
        {800, PlatformFontWeight::heavy},      {900, PlatformFontWeight::heavy},
    };
    for (const WeightRow& row : rows) {
        SCOPED_TRACE(row.weight);

        const ResolvedFont font =
            TextInputFontLogic::systemFont({.size = 15, .weight = row.weight});

        EXPECT_EQ(font, (ResolvedFont{.size = 15, .weight = row.expected}));
    }
}

TEST(TextInputFontLogicTest, AFaceGivesItsNearestRegisteredNameOrTheSystemFont) {
    RegisteredFontFaces faces;
    faces.add("Face-Regular", {.family = "Face"});
    faces.add("Face-Bold", {.family = "Face", .weight = 700});
    // The two selections differ only in the last argument, which marks the face as variable.
    const FontFaceSelection fixed({{400, "Face-Regular"}, {700, "Face-Bold"}}, false);
    const FontFaceSelection variable({{400, "Face-Regular"}, {700, "Face-Bold"}}, true);
    const FontFaceSelection unknown({{400, "Missing-Regular"}}, false);

    // 550 is 150 away from both 400 and 700, and the tie goes to the lighter face. At 551 the bold
    // one is nearer, 149 against 151, though the platform weight stays medium.
    EXPECT_EQ(TextInputFontLogic::fontFor(fixed, {.size = 15, .weight = 550}, faces).postScriptName,
              "Face-Regular");
    EXPECT_EQ(
        TextInputFontLogic::fontFor(fixed, {.size = 15, .weight = 551}, faces),
        (ResolvedFont{
            .postScriptName = "Face-Bold", .size = 15, .weight = PlatformFontWeight::medium}));
    // A variable face also carries the exact weight asked for, 600, next to the name of the
    // nearest entry.
    EXPECT_EQ(TextInputFontLogic::fontFor(variable, {.size = 15, .weight = 600}, faces),
              (ResolvedFont{.postScriptName = "Face-Bold",
                            .size = 15,
                            .weight = PlatformFontWeight::semibold,
                            .variableWeight = 600}));
    EXPECT_EQ(
        TextInputFontLogic::fontFor(variable, {.size = 15, .weight = 650}, faces).variableWeight,
        650);
    // Tabular numbers lead to the system font even though the selection has registered faces.
    const TypographyToken tabular{.size = 12, .weight = 500, .tabularNumbers = true};
    EXPECT_EQ(TextInputFontLogic::fontFor(fixed, tabular, faces),
              TextInputFontLogic::systemFont(tabular));
    // The selection names a face that is absent from the registered ones, so the system font is
    // used.
    EXPECT_EQ(TextInputFontLogic::fontFor(unknown, {.size = 15, .weight = 400}, faces),
              TextInputFontLogic::systemFont({.size = 15, .weight = 400}));
}

}  // namespace
}  // namespace quorla::uikit_text
