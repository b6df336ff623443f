/*
 * Checks the shared tokens and the enums around them: raw texts and their exact matching, the size
 * tables, the choice of colour scheme, and equality and hashing of the value types. Most tests
 * walk a table of rows and label failures with the row's name, so one run can report several bad
 * rows. The tests share no state and can run in any order.
 */
#include "DesignTokens/DesignTokens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "DesignTokens/ComponentSize.h"
#include "DesignTokens/SurfacePalette.h"
#include "DesignTokens/ThemeMode.h"
#include "DesignTokens/TypographyToken.h"

namespace quorla::design_tokens {
namespace {

TEST(DesignTokensTest, ThemeRawValuesAreTheCaseNamesMatchedExactly) {
    EXPECT_EQ(domain::fromRawValue<ThemeMode>("light"), ThemeMode::light);
    EXPECT_EQ(domain::fromRawValue<ThemeMode>("system"), ThemeMode::system);
    // One near miss of each kind: a capital, empty text, a leading space and all capitals. None is
    // trimmed or folded to a match.
    for (const std::string_view text : {"Light", "", " light", "SYSTEM"}) {
        EXPECT_EQ(domain::fromRawValue<ThemeMode>(text), std::nullopt) << text;
    }
    EXPECT_EQ(domain::fromRawValue<ThemeColorScheme>("dark"), ThemeColorScheme::dark);
    // "system" is a mode and not a scheme: it has to go through resolveColorScheme before anything
    // can be drawn.
    EXPECT_EQ(domain::fromRawValue<ThemeColorScheme>("system"), std::nullopt);

    // Compares the whole sequence, so a palette that is moved fails as well as one that is
    // renamed. colors() depends on that order for its indexes.
    const auto palettes = domain::allRawValues<SurfacePalette>();
    EXPECT_EQ(std::vector<std::string_view>(palettes.begin(), palettes.end()),
              (std::vector<std::string_view>{"neutral", "warm", "brown", "cool", "rose", "lavender",
                                             "sage"}));
}

TEST(DesignTokensTest, SizesReadTheirHyphenatedRawValuesAndLengths) {
    struct SizeRow {
        std::string_view rawValue;
        double avatar;
        double icon;
    };
    // Each row checks both enums, which share raw texts but not lengths: "medium" is 40 for an
    // avatar and 20 for an icon.
    const std::vector<SizeRow> rows = {
        {"xsmall", 20, 12}, {"small", 32, 16},       {"medium", 40, 20},
        {"large", 48, 24},  {"extra-large", 64, 32},
    };
    for (const SizeRow& row : rows) {
        SCOPED_TRACE(row.rawValue);
        const auto avatar = domain::fromRawValue<AvatarSize>(row.rawValue);
        const auto icon = domain::fromRawValue<IconSize>(row.rawValue);
        // Must be an ASSERT, since the lines below dereference both optionals. A failure ends the
        // whole test, leaving later rows unchecked.
        ASSERT_TRUE(avatar && icon);

        EXPECT_EQ(Avatar::size(*avatar), row.avatar);
        EXPECT_EQ(Icon::size(*icon), row.icon);
    }
    EXPECT_EQ(domain::fromRawValue<IconSize>("extra-large"), IconSize::extraLarge);
    // The raw text has a hyphen, so the enumerator's own spelling is not accepted.
    EXPECT_EQ(domain::fromRawValue<IconSize>("extraLarge"), std::nullopt);
    EXPECT_EQ(domain::fromRawValue<AvatarSize>("extraLarge"), std::nullopt);
}

TEST(DesignTokensTest, ColorSchemeFollowsTheSystemOnlyInSystemMode) {
    struct SchemeRow {
        ThemeMode mode;
        std::optional<ThemeColorScheme> system;
        ThemeColorScheme expected;
    };
    // Seven of the nine combinations. The two left out are those where a fixed mode and the system
    // agree, which could not show which of them won.
    const std::vector<SchemeRow> rows = {
        {ThemeMode::light, std::nullopt, ThemeColorScheme::light},
        {ThemeMode::light, ThemeColorScheme::dark, ThemeColorScheme::light},
        {ThemeMode::dark, std::nullopt, ThemeColorScheme::dark},
        {ThemeMode::dark, ThemeColorScheme::light, ThemeColorScheme::dark},
        {ThemeMode::system, std::nullopt, ThemeColorScheme::light},
        {ThemeMode::system, ThemeColorScheme::light, ThemeColorScheme::light},
        {ThemeMode::system, ThemeColorScheme::dark, ThemeColorScheme::dark},
    };
    for (const SchemeRow& row : rows) {
        // Labels a row such as "system over none", with "none" standing for an unknown system
        // scheme.
        SCOPED_TRACE(std::string(domain::toRawValue(row.mode)) + " over " +
                     std::string(row.system ? domain::toRawValue(*row.system) : "none"));

        EXPECT_EQ(resolveColorScheme(row.mode, row.system), row.expected);
    }
}

TEST(DesignTokensTest, OnlyTheMetaTokenHasTabularDigits) {
    // Listed by hand, so a new token is checked only once it is added here.
    const std::vector<std::pair<std::string_view, TypographyToken>> tokens = {
        {"widgetTitle", Typography::widgetTitle},
        {"widgetDue", Typography::widgetDue},
        {"widgetIcon", Typography::widgetIcon},
        {"premiumHero", Typography::premiumHero},
        {"reviewBannerTitle", Typography::reviewBannerTitle},
        {"title", Typography::title},
        {"rowTitle", Typography::rowTitle},
        {"body", Typography::body},
        {"meta", Typography::meta},
        {"label", Typography::label},
    };
    for (const auto& [name, token] : tokens) {
        // Tests both directions at once: meta must have the flag and the others must not.
        EXPECT_EQ(token.tabularNumbers, name == "meta") << name;
    }
    EXPECT_EQ(
        Typography::meta,
        (TypographyToken{.size = 12, .weight = 500, .lineHeight = 16, .tabularNumbers = true}));
}

TEST(DesignTokensTest, ValueTokensCompareAndHashByEveryField) {
    const TypographyToken body = Typography::body;
    // Differs from body in one field, so the checks below fail if == or the hash leaves out
    // tabularNumbers.
    TypographyToken tabularBody = body;
    tabularBody.tabularNumbers = true;

    EXPECT_NE(tabularBody, body);
    // Hashes may collide in general, so this holds for these two values and is no promise for all
    // unequal tokens.
    EXPECT_NE(std::hash<TypographyToken>{}(tabularBody), std::hash<TypographyToken>{}(body));
    EXPECT_EQ(std::hash<Motion::NoticeCurve>{}(Motion::noticeCurve),
              std::hash<Motion::NoticeCurve>{}(
                  Motion::NoticeCurve{.x1 = 0.16, .y1 = 1.0, .x2 = 0.3, .y2 = 1.0}));
    // The same four numbers with x2 and y2 swapped, which a hash that ignores field order would
    // not tell apart.
    EXPECT_NE(std::hash<Motion::NoticeCurve>{}(Motion::noticeCurve),
              std::hash<Motion::NoticeCurve>{}(
                  Motion::NoticeCurve{.x1 = 0.16, .y1 = 1.0, .x2 = 1.0, .y2 = 0.3}));
}

TEST(DesignTokensTest, WidgetInsetsAreNegative) {
    // Pins the sign as well as the size: a positive 6 would pull the content inwards.
    EXPECT_EQ(Widget::horizontalContentInset, -6);
    EXPECT_EQ(Widget::verticalContentInset, -4);
}

}  // namespace
}  // namespace quorla::design_tokens
