/*
 * Pins the font that each named text style resolves to, first without a custom face and then with
 * fixed and variable ones. The tables pair a ThemeTypography method with the ResolvedFont it must
 * return, while other tests call TypographyFontLogic directly to reach weights that the named
 * styles don't ask for. The last tests cover the mapping from numeric weights to platform weights
 * and the equality of typographies.
 */
#include "UI/Theme/ThemeTypography.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "UI/Theme/TypographyFontLogic.h"

namespace quorla::ui {
namespace {

using uikit_text::FontFaceSelection;
using uikit_text::PlatformFontWeight;
using uikit_text::ResolvedFont;

// Expected font without a face: name and variable weight stay at their defaults.
ResolvedFont systemFont(double size, PlatformFontWeight weight, bool tabularDigits = false) {
    return ResolvedFont{.size = size, .weight = weight, .tabularDigits = tabularDigits};
}

// Expected font from a custom face. `weight` is the weight asked for, not the weight of the face
// found, so "Face-Bold" can stand next to semibold.
ResolvedFont faceFont(std::string name, double size, PlatformFontWeight weight,
                      std::optional<int> variableWeight = std::nullopt) {
    return ResolvedFont{.postScriptName = std::move(name),
                        .size = size,
                        .weight = weight,
                        .variableWeight = variableWeight};
}

struct NamedFontRow {
    std::string name;
    // Holds a pointer to a const ThemeTypography method without arguments; std::function calls it
    // on the typography passed in.
    std::function<ResolvedFont(const ThemeTypography&)> font;
    ResolvedFont expected;
};

// Uses EXPECT so that one wrong row doesn't hide the rest, and prints the row's name because the
// fonts alone don't tell which style failed.
void expectNamedFonts(const ThemeTypography& typography, const std::vector<NamedFontRow>& rows) {
    for (const NamedFontRow& row : rows) {
        EXPECT_EQ(row.font(typography), row.expected) << row.name;
    }
}

TEST(ThemeTypographyTest, WithoutAFaceEveryNamedFontIsTheSystemFontAtItsTokenSize) {
    using enum PlatformFontWeight;
    // The four styles of size 12 ask for tabular digits, which matters again once a face is set. A
    // style whose size, weight or digits change needs its row changed here.
    expectNamedFonts(
        ThemeTypography{},
        {
            {"meta", &ThemeTypography::meta, systemFont(12, medium, true)},
            {"metaSemibold", &ThemeTypography::metaSemibold, systemFont(12, semibold, true)},
            {"body", &ThemeTypography::body, systemFont(15, regular)},
            {"bodySemibold", &ThemeTypography::bodySemibold, systemFont(15, semibold)},
            {"title", &ThemeTypography::title, systemFont(17, semibold)},
            {"titleBold", &ThemeTypography::titleBold, systemFont(17, bold)},
            {"label", &ThemeTypography::label, systemFont(13, semibold)},
            {"labelRegular", &ThemeTypography::labelRegular, systemFont(13, regular)},
            {"rowTitle", &ThemeTypography::rowTitle, systemFont(16, medium)},
            {"premiumHero", &ThemeTypography::premiumHero, systemFont(32, bold)},
            {"reviewBannerTitle", &ThemeTypography::reviewBannerTitle, systemFont(14, bold)},
            {"reviewBannerBody", &ThemeTypography::reviewBannerBody, systemFont(12, regular, true)},
            {"reviewBannerButton", &ThemeTypography::reviewBannerButton,
             systemFont(12, bold, true)},
            {"widgetTitle", &ThemeTypography::widgetTitle, systemFont(10.5, semibold)},
            {"widgetDue", &ThemeTypography::widgetDue, systemFont(8.5, medium)},
            {"widgetIcon", &ThemeTypography::widgetIcon, systemFont(19, semibold)},
        });
}

TEST(ThemeTypographyTest, AFaceIsChosenByTheNearestWeightExceptForTabularDigits) {
    using enum PlatformFontWeight;
    // Two fixed faces, so each request has to settle for one of them. Medium (500) is 100 from 400
    // and 200 from 700, which gives "Face-Regular"; semibold (600) is nearer to 700, which gives
    // "Face-Bold".
    const ThemeTypography typography{
        .dynamicTypeSize = DynamicTypeSize::large,
        .fontFace = FontFaceSelection({{400, "Face-Regular"}, {700, "Face-Bold"}}, false)};

    // The styles with tabular digits keep the system font, with the same values as without a face.
    expectNamedFonts(
        typography,
        {
            {"body", &ThemeTypography::body, faceFont("Face-Regular", 15, regular)},
            {"bodySemibold", &ThemeTypography::bodySemibold, faceFont("Face-Bold", 15, semibold)},
            {"title", &ThemeTypography::title, faceFont("Face-Bold", 17, semibold)},
            {"rowTitle", &ThemeTypography::rowTitle, faceFont("Face-Regular", 16, medium)},
            {"meta", &ThemeTypography::meta, systemFont(12, medium, true)},
            {"metaSemibold", &ThemeTypography::metaSemibold, systemFont(12, semibold, true)},
            {"reviewBannerBody", &ThemeTypography::reviewBannerBody, systemFont(12, regular, true)},
            {"reviewBannerButton", &ThemeTypography::reviewBannerButton,
             systemFont(12, bold, true)},
        });
    // 550 lies 150 from both faces, and the tie goes to the 400 one. The platform weight is medium
    // because 550 falls in the range from 500 up to 600.
    EXPECT_EQ(TypographyFontLogic::font(design_tokens::Typography::body, TextStyle::callout,
                                        DynamicTypeSize::large, typography.fontFace, 550),
              faceFont("Face-Regular", 15, medium));
}

TEST(ThemeTypographyTest, OnlyAVariableFaceTakesTheRequestedWeight) {
    const std::optional<FontFaceSelection> variable = FontFaceSelection({{400, "Var"}}, true);
    const std::optional<FontFaceSelection> fixed = FontFaceSelection({{400, "Fixed"}}, false);

    // A variable face gets the requested number as its variable weight, although its only listed
    // weight is 400. At 650 the platform weight falls to semibold while the variable weight stays
    // 650, so no precision is lost.
    EXPECT_EQ(TypographyFontLogic::font(design_tokens::Typography::title, TextStyle::headline,
                                        DynamicTypeSize::large, variable, 700),
              faceFont("Var", 17, PlatformFontWeight::bold, 700));
    EXPECT_EQ(TypographyFontLogic::font(design_tokens::Typography::title, TextStyle::headline,
                                        DynamicTypeSize::large, variable, 650),
              faceFont("Var", 17, PlatformFontWeight::semibold, 650));
    // A fixed face leaves the variable weight unset, yet the result still records the bold that
    // was asked for.
    EXPECT_EQ(TypographyFontLogic::font(design_tokens::Typography::title, TextStyle::headline,
                                        DynamicTypeSize::large, fixed, 700),
              faceFont("Fixed", 17, PlatformFontWeight::bold));
}

TEST(ThemeTypographyTest, TokenWeightIsBoldOnlyForTheHeroToken) {
    using design_tokens::TypographyToken;
    struct WeightRow {
        TypographyToken token;
        PlatformFontWeight expected;
    };
    // A weight on a boundary belongs to the heavier range: 199 is ultraLight and 200 is thin,
    // while 499 is still regular and 599 still medium. From there the mapping stops at semibold,
    // even for 900. The hand-made token with the hero's size and weight 700 shows that those two
    // values alone don't make a token bold. The review banner's title token is semibold here
    // although its named style is bold, so the style doesn't take its weight from this mapping.
    const std::vector<WeightRow> rows = {
        {design_tokens::Typography::premiumHero, PlatformFontWeight::bold},
        {design_tokens::Typography::reviewBannerTitle, PlatformFontWeight::semibold},
        {TypographyToken{.size = 32, .weight = 700, .lineHeight = 39},
         PlatformFontWeight::semibold},
        {TypographyToken{.size = 10, .weight = 900, .lineHeight = 12},
         PlatformFontWeight::semibold},
        {TypographyToken{.size = 10, .weight = 199, .lineHeight = 12},
         PlatformFontWeight::ultraLight},
        {TypographyToken{.size = 10, .weight = 200, .lineHeight = 12}, PlatformFontWeight::thin},
        {TypographyToken{.size = 10, .weight = 300, .lineHeight = 12}, PlatformFontWeight::light},
        {TypographyToken{.size = 10, .weight = 499, .lineHeight = 12}, PlatformFontWeight::regular},
        {TypographyToken{.size = 10, .weight = 599, .lineHeight = 12}, PlatformFontWeight::medium},
    };
    for (const WeightRow& row : rows) {
        EXPECT_EQ(TypographyFontLogic::fontWeight(row.token), row.expected) << row.token.weight;
    }
    // The plain numeric mapping has no semibold ceiling: 700 is bold for any caller, unlike a
    // token of weight 700.
    EXPECT_EQ(uikit_text::numericFontWeight(700), PlatformFontWeight::bold);
    EXPECT_EQ(uikit_text::numericFontWeight(699), PlatformFontWeight::semibold);
}

TEST(ThemeTypographyTest, EqualOnlyWithTheSameTypeSizeAndFace) {
    const ThemeTypography plain{.dynamicTypeSize = DynamicTypeSize::large, .fontFace = {}};
    const ThemeTypography withFace{.dynamicTypeSize = DynamicTypeSize::large,
                                   .fontFace = FontFaceSelection({{400, "A"}}, false)};

    EXPECT_NE(plain, withFace);
    EXPECT_NE(plain, (ThemeTypography{.dynamicTypeSize = DynamicTypeSize::small, .fontFace = {}}));
    // The two faces are built separately, so equality has to compare their contents.
    EXPECT_EQ(withFace, (ThemeTypography{.dynamicTypeSize = DynamicTypeSize::large,
                                         .fontFace = FontFaceSelection({{400, "A"}}, false)}));
}

}  // namespace
}  // namespace quorla::ui
