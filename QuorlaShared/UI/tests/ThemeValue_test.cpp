/*
 * Checks that ThemeValue, the form in which QML reads a theme, hands out the same colours, metrics
 * and fonts as the AppTheme it was built from. Properties are read through the static meta-object,
 * so a renamed or dropped property fails here even if the C++ accessors still work. The last tests
 * cover the conversion of resolved fonts to QFont, which the `fonts` property is compared against.
 */
#include "UI/Theme/ThemeValue.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QVariant>

#include <optional>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

using design_tokens::SurfacePalette;
using design_tokens::ThemeColorScheme;
using design_tokens::ThemeMode;

// Dark mode and the rose palette are fixed, so themes built here differ only by accent.
AppTheme darkRoseTheme(const AccentPreference& accent) {
    return makeAppTheme(ThemeMode::dark, SurfacePalette::rose, std::nullopt, DynamicTypeSize::large,
                        accent, std::nullopt);
}

// A property as QML reads it.
QVariant themeProperty(const ThemeValue& value, const char* name) {
    const QMetaObject& meta = ThemeValue::staticMetaObject;
    const int index = meta.indexOfProperty(name);
    // EXPECT because ASSERT can't be used in a function that returns a value.
    EXPECT_GE(index, 0) << name;
    return meta.property(index).readOnGadget(&value);
}

TEST(ThemeValueTest, GroupsAndPathsReadTheThemesColours) {
    const AppTheme theme = darkRoseTheme(AccentPreference::preset("teal"));
    const ThemeValue value(theme);

    // Each raw path has the form "group.field": the group names a property that holds a map, and
    // the field is the key in it. Walking all cases means that a new colour path must be reachable
    // from QML too.
    for (const auto path : domain::allCases<design_tokens::SemanticColorTokenPath>()) {
        const QString text =
            QString::fromLatin1(domain::toRawValue(path).data(), domain::toRawValue(path).size());
        const QString group = text.section(QLatin1Char('.'), 0, 0);
        const QString field = text.section(QLatin1Char('.'), 1);
        const QVariantMap map = ThemeValue::staticMetaObject
                                    .property(ThemeValue::staticMetaObject.indexOfProperty(
                                        group.toLatin1().constData()))
                                    .readOnGadget(&value)
                                    .toMap();
        SCOPED_TRACE(text.toStdString());

        // The lookup by path and the lookup through the group's map must give the same colour.
        EXPECT_EQ(value.color(text), uikit_text::toQColor(theme.color(path)));
        EXPECT_EQ(map.value(field).value<QColor>(), uikit_text::toQColor(theme.color(path)));
    }
    // Lookup is case-sensitive, and an unknown path yields an invalid QColor instead of a fallback
    // colour.
    EXPECT_FALSE(value.color(QStringLiteral("surface.Canvas")).isValid());
    EXPECT_EQ(uikit_text::toQColor(theme.colors.overlay.scrim), QColor::fromRgbF(0, 0, 0, 0.64f));
}

TEST(ThemeValueTest, DerivedColoursMetricsAndFontsComeFromTheTheme) {
    const AppTheme theme = darkRoseTheme(AccentPreference::ink());
    const ThemeValue value(theme);
    const auto read = [&](const char* name) { return themeProperty(value, name); };

    // These values hold for the ink accent: switches take the status success colour, and the
    // accent colour is that of primary text.
    EXPECT_TRUE(read("usesSystemGreenForSwitches").toBool());
    EXPECT_EQ(read("switchOnColor").value<QColor>(),
              uikit_text::toQColor(theme.colors.status.success));
    EXPECT_EQ(read("accentColor").value<QColor>(), uikit_text::toQColor(theme.colors.text.primary));
    EXPECT_EQ(read("spacing").toMap().value(QStringLiteral("twoXlarge")).toDouble(), 24);
    EXPECT_EQ(read("radius").toMap().value(QStringLiteral("round")).toDouble(), 999);
    // The filled action's colours come from the light scheme although the theme is dark; only the
    // surface palette follows the theme.
    EXPECT_EQ(
        read("filledActionAccent").toMap().value(QStringLiteral("onAccent")).value<QColor>(),
        uikit_text::toQColor(
            design_tokens::colors(ThemeColorScheme::light, SurfacePalette::rose).accent.onAccent));
    const QVariantMap fonts = read("fonts").toMap();
    // One entry for each named font, so adding or removing one changes this count.
    EXPECT_EQ(fonts.size(), 16);
    EXPECT_EQ(fonts.value(QStringLiteral("titleBold")).value<QFont>(),
              uikit_text::toQFont(theme.typography.titleBold()));
}

TEST(ThemeValueTest, EqualWhenTheThemesAreEqual) {
    EXPECT_EQ(ThemeValue(), ThemeValue(defaultAppTheme()));
    EXPECT_EQ(ThemeValue(darkRoseTheme(AccentPreference::ink())),
              ThemeValue(darkRoseTheme(AccentPreference::ink())));
    // Ink and preset "ink" make the same theme; another accent does not.
    EXPECT_EQ(ThemeValue(darkRoseTheme(AccentPreference::ink())),
              ThemeValue(darkRoseTheme(AccentPreference::preset("ink"))));
    EXPECT_FALSE(ThemeValue(darkRoseTheme(AccentPreference::ink())) ==
                 ThemeValue(darkRoseTheme(AccentPreference::preset("teal"))));
}

TEST(QtFontConversionTest, SizesAreLogicalPixelsAtNinetySixDpi) {
    const QFont body = uikit_text::toQFont(defaultAppTheme().typography.body());
    const QFont hero = uikit_text::toQFont(defaultAppTheme().typography.premiumHero());

    // Points are pixels times 72/96: 15 becomes 11.25 and 32 becomes 24. Fractions have to
    // survive, since rounding to whole points would change the drawn size.
    EXPECT_DOUBLE_EQ(body.pointSizeF(), 11.25);
    EXPECT_EQ(body.weight(), QFont::Normal);
    // Without a face the font takes the application's default families.
    EXPECT_EQ(body.families(), QGuiApplication::font().families());
    // Resolving the font turns 11.25 points back into 15 pixels, which needs a logical screen
    // resolution of 96 dpi.
    EXPECT_EQ(QFontInfo(body).pixelSize(), 15);
    EXPECT_DOUBLE_EQ(hero.pointSizeF(), 24);
    EXPECT_EQ(hero.weight(), QFont::Bold);
}

TEST(QtFontConversionTest, AFaceKeepsItsOwnWeightUnlessItIsVariable) {
    const uikit_text::ResolvedFont fixed{
        .postScriptName = "Face-Bold", .size = 17, .weight = uikit_text::PlatformFontWeight::bold};
    uikit_text::ResolvedFont variable = fixed;
    variable.variableWeight = 700;
    // Bucket and variable weight differ on purpose, 600 against 650, so the result shows which of
    // them was used.
    uikit_text::ResolvedFont between = fixed;
    between.weight = uikit_text::PlatformFontWeight::semibold;
    between.variableWeight = 650;
    uikit_text::RegisteredFontFaces registered;
    // Maps the face name to the family it is registered under.
    registered.add("Face-Bold", {.family = "Face"});

    EXPECT_EQ(uikit_text::toQFont(fixed).families(), QStringList{QStringLiteral("Face-Bold")});
    // The name already selects the bold face, so the QFont stays at Normal and doesn't ask for
    // bold a second time.
    EXPECT_EQ(uikit_text::toQFont(fixed).weight(), QFont::Normal);
    EXPECT_EQ(uikit_text::toQFont(variable).weight(), QFont::Bold);
    // The weight itself, not the semibold bucket's 600; a registered face's too.
    EXPECT_EQ(uikit_text::toQFont(between).weight(), 650);
    EXPECT_EQ(uikit_text::toQFont(between, registered).weight(), 650);
    // A registered face is addressed by its family; without a registration the face name itself
    // serves as the family, as above.
    EXPECT_EQ(uikit_text::toQFont(between, registered).families(),
              QStringList{QStringLiteral("Face")});
}

}  // namespace
}  // namespace quorla::ui
