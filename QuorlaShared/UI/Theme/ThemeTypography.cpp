/*
 * Gives each named font of the interface its token, its text style and, where needed, a fixed
 * weight. Every method goes through namedFont, which adds the type size and font face held by the
 * ThemeTypography value and leaves the decision to TypographyFontLogic::font. Nothing is cached,
 * so a changed face or size shows in the next call.
 */
#include "UI/Theme/ThemeTypography.h"

#include "DesignTokens/TypographyToken.h"
#include "UI/Theme/TypographyFontLogic.h"

namespace quorla::ui {
namespace {

namespace Typography = design_tokens::Typography;

// An omitted weight stays nullopt rather than becoming the token's number, because the font rule
// treats the two differently for the system font.
uikit_text::ResolvedFont namedFont(const ThemeTypography& typography,
                                   const design_tokens::TypographyToken& token, TextStyle style,
                                   std::optional<int> weightOverride = std::nullopt) {
    return TypographyFontLogic::font(token, style, typography.dynamicTypeSize, typography.fontFace,
                                     weightOverride);
}

}  // namespace

uikit_text::ResolvedFont ThemeTypography::meta() const {
    return namedFont(*this, Typography::meta, TextStyle::caption);
}

uikit_text::ResolvedFont ThemeTypography::metaSemibold() const {
    // Same token as meta, so the size is shared and only the weight differs.
    return namedFont(*this, Typography::meta, TextStyle::caption, 600);
}

uikit_text::ResolvedFont ThemeTypography::body() const {
    return namedFont(*this, Typography::body, TextStyle::callout);
}

uikit_text::ResolvedFont ThemeTypography::bodySemibold() const {
    return namedFont(*this, Typography::body, TextStyle::callout, 600);
}

uikit_text::ResolvedFont ThemeTypography::title() const {
    return namedFont(*this, Typography::title, TextStyle::headline);
}

uikit_text::ResolvedFont ThemeTypography::titleBold() const {
    // The explicit 700 matters with the system font: an override goes straight to
    // numericFontWeight, whereas a token's own weight of 700 would be capped at semibold by
    // fontWeight.
    return namedFont(*this, Typography::title, TextStyle::headline, 700);
}

uikit_text::ResolvedFont ThemeTypography::label() const {
    return namedFont(*this, Typography::label, TextStyle::footnote);
}

uikit_text::ResolvedFont ThemeTypography::labelRegular() const {
    return namedFont(*this, Typography::label, TextStyle::footnote, 400);
}

uikit_text::ResolvedFont ThemeTypography::rowTitle() const {
    return namedFont(*this, Typography::rowTitle, TextStyle::body);
}

uikit_text::ResolvedFont ThemeTypography::premiumHero() const {
    // With no override the system font gets bold through fontWeight's special case for this token.
    // With a downloaded face and no tabular digits, the token's numeric weight picks the face
    // instead.
    return namedFont(*this, Typography::premiumHero, TextStyle::largeTitle);
}

uikit_text::ResolvedFont ThemeTypography::reviewBannerTitle() const {
    return namedFont(*this, Typography::reviewBannerTitle, TextStyle::footnote, 700);
}

uikit_text::ResolvedFont ThemeTypography::reviewBannerBody() const {
    // The banner's body and button borrow the meta token, so a change to that token's size moves
    // them along with meta.
    return namedFont(*this, Typography::meta, TextStyle::caption, 400);
}

uikit_text::ResolvedFont ThemeTypography::reviewBannerButton() const {
    return namedFont(*this, Typography::meta, TextStyle::caption, 700);
}

uikit_text::ResolvedFont ThemeTypography::widgetTitle() const {
    return namedFont(*this, Typography::widgetTitle, TextStyle::caption2);
}

uikit_text::ResolvedFont ThemeTypography::widgetDue() const {
    return namedFont(*this, Typography::widgetDue, TextStyle::caption2);
}

uikit_text::ResolvedFont ThemeTypography::widgetIcon() const {
    return namedFont(*this, Typography::widgetIcon, TextStyle::caption2);
}

}  // namespace quorla::ui
