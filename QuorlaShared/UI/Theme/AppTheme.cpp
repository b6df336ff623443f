/*
 * Assembles a theme by resolving the colour scheme, fetching the palette's colours and laying the
 * user's accent over them. The accent is looked up, corrected for contrast against the palette,
 * then mixed into its pressed and subtle shades. Each colour entering or leaving a mix passes a
 * range check that throws when a channel is invalid. The default theme is the one piece of shared
 * state, built once through the same path.
 */
#include "UI/Theme/AppTheme.h"

#include <mutex>
#include <variant>

#include "AppLogic/Theme/AccentContrastLogic.h"
#include "AppLogic/Theme/AccentRGB.h"
#include "AppLogic/Theme/AccentSaturationLogic.h"
#include "DesignTokens/Colors/AccentPreset.h"
#include "DesignTokens/Colors/ThemePalettes.h"
#include "UI/Theme/AppThemeInvariantError.h"

namespace quorla::ui {
namespace {

using app_logic::AccentRGB;
using design_tokens::RGBAColor;
using design_tokens::ThemeColors;
using design_tokens::ThemeColorScheme;

// The factors of the shades; the subtle one is the double nearest to 1 - 0.9, not 0.1.
constexpr double kPressedInkShare = 0.12;
// Adds up to 1 with the ink share, so a pressed channel lies between ink and accent: ink 0 and
// accent 0.5 give 0.44.
constexpr double kPressedAccentShare = 0.88;
constexpr double kSubtleCanvasShare = 0.9;
constexpr double kSubtleAccentShare = 0.09999999999999998;

// An invalid colour ends in an exception instead of an empty value, so callers can use the result
// without a check.
AccentRGB themeAccentRGB(double red, double green, double blue) {
    const auto colour = AccentRGB::create(red, green, blue);
    if (!colour) {
        throw AppThemeInvariantError(AppThemeInvariantError::Case::colourOutOfRange);
    }
    return *colour;
}

AccentRGB themeAccentRGB(const RGBAColor& colour) {
    return themeAccentRGB(colour.red, colour.green, colour.blue);
}

// Weights each channel separately. The two shares should add up to 1, since a larger sum can push
// a bright channel above 1 and make the range check throw.
AccentRGB mixed(const AccentRGB& first, double firstShare, const AccentRGB& second,
                double secondShare) {
    return themeAccentRGB(first.red * firstShare + second.red * secondShare,
                          first.green * firstShare + second.green * secondShare,
                          first.blue * firstShare + second.blue * secondShare);
}

RGBAColor opaque(const AccentRGB& colour) {
    return RGBAColor{.red = colour.red, .green = colour.green, .blue = colour.blue, .alpha = 1};
}

// Empty means the palette's own colours stay. That happens for a preset name that is not known,
// for a preset without a colour in this scheme, and for a preference that is neither preset nor
// custom colour.
std::optional<AccentRGB> accentColour(const AccentPreference& preference, ThemeColorScheme scheme) {
    if (const auto* preset = std::get_if<AccentPreference::Preset>(&preference.value)) {
        const auto known = domain::fromRawValue<design_tokens::AccentPreset>(preset->name);
        if (!known) {
            return std::nullopt;
        }
        return design_tokens::color(*known, scheme).transform([](const RGBAColor& colour) {
            return themeAccentRGB(colour);
        });
    }
    if (const auto* srgb = std::get_if<AccentPreference::SRGB>(&preference.value)) {
        return themeAccentRGB(srgb->color.red(), srgb->color.green(), srgb->color.blue());
    }
    return std::nullopt;
}

// Takes the palette by value, so the changes below touch only this copy, which is returned
// unchanged when there is no accent.
ThemeColors applyAccentPreference(ThemeColors base, const AccentPreference& preference,
                                  ThemeColorScheme scheme) {
    const auto accent = accentColour(preference, scheme);
    if (!accent) {
        return base;
    }
    // Ink must be read before base.accent is replaced below, because it is the palette's original
    // accent colour that serves as the ink.
    const AccentRGB ink = themeAccentRGB(base.accent.defaultColor);
    const AccentRGB canvas = themeAccentRGB(base.surface.canvas);
    const AccentRGB surface = themeAccentRGB(base.surface.defaultColor);
    const AccentRGB kept = app_logic::AccentContrastLogic::corrected(*accent, ink, canvas, surface);
    // Both shades start from the corrected accent, not the requested one, so they follow any shift
    // the contrast correction made.
    const AccentRGB pressed = mixed(ink, kPressedInkShare, kept, kPressedAccentShare);
    const AccentRGB subtle = mixed(canvas, kSubtleCanvasShare, kept, kSubtleAccentShare);

    base.text.accent = opaque(kept);
    base.border.focus = opaque(kept);
    base.accent = ThemeColors::Accent{
        .defaultColor = opaque(kept),
        .pressed = opaque(pressed),
        .subtle = opaque(subtle),
        .onAccent = base.surface.canvas,
    };
    return base;
}

// A preset is judged by its name alone and a custom colour by its chroma, so a greyish custom
// accent selects the green as "ink" does. A preference of neither kind selects it too.
bool usesSystemGreen(const AccentPreference& preference) {
    if (const auto* preset = std::get_if<AccentPreference::Preset>(&preference.value)) {
        return preset->name == "ink";
    }
    if (const auto* srgb = std::get_if<AccentPreference::SRGB>(&preference.value)) {
        return app_logic::AccentSaturationLogic::isLowChroma(
            themeAccentRGB(srgb->color.red(), srgb->color.green(), srgb->color.blue()));
    }
    return true;
}

}  // namespace

// The accent is applied twice, because its correction depends on the ink, canvas and surface of
// the scheme at hand. In a dark theme, filledActionAccent can therefore differ from colors.accent.
AppTheme makeAppTheme(design_tokens::ThemeMode mode, design_tokens::SurfacePalette palette,
                      std::optional<ThemeColorScheme> systemScheme, DynamicTypeSize dynamicTypeSize,
                      const AccentPreference& accentPreference,
                      const std::optional<uikit_text::FontFaceSelection>& fontFace) {
    const ThemeColorScheme scheme = design_tokens::resolveColorScheme(mode, systemScheme);
    return AppTheme{
        .mode = mode,
        .palette = palette,
        .scheme = scheme,
        .usesSystemGreenForSwitches = usesSystemGreen(accentPreference),
        .colors =
            applyAccentPreference(design_tokens::colors(scheme, palette), accentPreference, scheme),
        .filledActionAccent =
            applyAccentPreference(design_tokens::colors(ThemeColorScheme::light, palette),
                                  accentPreference, ThemeColorScheme::light)
                .accent,
        .spacing = {},
        .radius = {},
        .typography = {.dynamicTypeSize = dynamicTypeSize, .fontFace = fontFace},
    };
}

const AppTheme& defaultAppTheme() {
    static std::once_flag built;
    static std::optional<AppTheme> theme;
    // Threads arriving during the first build wait for it to finish, so the dereference below
    // always finds a value. If the build throws, the flag stays unset and the next call tries
    // again.
    std::call_once(built, [] {
        theme = makeAppTheme(
            design_tokens::ThemeMode::system, design_tokens::SurfacePalette::neutral, std::nullopt,
            DynamicTypeSize::large, AccentPreference::defaultValue(), std::nullopt);
    });
    return *theme;
}

}  // namespace quorla::ui
