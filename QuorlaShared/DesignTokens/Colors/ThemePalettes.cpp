/*
 * Builds a complete theme from constant tables and two indexes. Colours that change with the
 * palette sit in one table for light and one for dark, indexed by palette; colours that change
 * only with the scheme sit in a third table, indexed by scheme. colors() picks the palette table,
 * turns both enumerators into indexes and copies the entries into a ThemeColors by value. The
 * tables are constexpr and nothing writes to them, so calls share no mutable state and need no
 * order.
 */
#include "DesignTokens/Colors/ThemePalettes.h"

#include <array>
#include <cstddef>

#include "DesignTokens/Colors/HexColorText.h"

namespace quorla::design_tokens {
namespace {

// Seven at present, taken from the enum's case list so that the row length follows it. A longer
// row than this fails to compile, but a shorter one is not rejected for its length: the language
// initializes the missing elements from empty braces. A new palette therefore needs its entry
// added by hand to all eight rows of both palette tables.
constexpr std::size_t kPaletteCount = domain::allCases<SurfacePalette>().size();

// The eight colours that differ by palette, each row in palette order.
struct PaletteTable {
    // Also supplies text.inverse, so changing an entry here changes that text as well.
    std::array<RGBAColor, kPaletteCount> surfaceCanvas;
    // Also supplies surface.elevated. A raised surface with a colour of its own would need a new
    // row here and a new source in colors().
    std::array<RGBAColor, kPaletteCount> surfaceDefault;
    std::array<RGBAColor, kPaletteCount> surfaceMuted;
    // Also supplies border.defaultColor: in light neutral both are #E8E8E4, so a default border
    // drawn on a pressed surface has that surface's colour.
    std::array<RGBAColor, kPaletteCount> surfacePressed;
    // Feeds three fields: text.primary, text.accent and border.focus. In light warm all three are
    // #231C13.
    std::array<RGBAColor, kPaletteCount> textPrimary;
    std::array<RGBAColor, kPaletteCount> textSecondary;
    std::array<RGBAColor, kPaletteCount> textDisabled;
    // Used for border.strong alone, unlike the default and focus borders, which borrow from other
    // rows.
    std::array<RGBAColor, kPaletteCount> borderStrong;
};

// The twenty colours that differ by scheme only, each row light then dark.
struct SchemeTable {
    // The same for all palettes, with the values of neutral's primary text: #111214 and #F2F2EF.
    // text.accent does follow the palette, so in light warm it is #231C13 while this stays
    // #111214.
    std::array<RGBAColor, 2> accentDefault;
    std::array<RGBAColor, 2> accentPressed;
    std::array<RGBAColor, 2> accentSubtle;
    // Has the values of neutral's canvas, #F7F7F5 in light and #111214 in dark, the reverse in
    // brightness of accentDefault.
    std::array<RGBAColor, 2> accentOnAccent;
    std::array<RGBAColor, 2> statusSuccess;
    std::array<RGBAColor, 2> statusSuccessSurface;
    std::array<RGBAColor, 2> statusWarning;
    std::array<RGBAColor, 2> statusWarningSurface;
    // Differs from statusWarning in light only: #FF5A1F against #B5380B.
    std::array<RGBAColor, 2> statusWarningIndicator;
    // Holds the same values as statusWarning in both schemes, and the two surface rows match
    // likewise. They are separate rows, so an edit to one leaves the other as it was and must be
    // repeated if they are to stay alike.
    std::array<RGBAColor, 2> statusError;
    std::array<RGBAColor, 2> statusErrorSurface;
    std::array<RGBAColor, 2> statusInfo;
    std::array<RGBAColor, 2> statusInfoSurface;
    // The overlay rows are the ones that pass hexColor a second argument: 0.4 in light and 0.64 in
    // dark for this one.
    std::array<RGBAColor, 2> overlayScrim;
    std::array<RGBAColor, 2> overlayShadow;
    // Black in both schemes, unlike the other two overlay rows, which use #111214 in light.
    std::array<RGBAColor, 2> overlayNoticeShadow;
    std::array<RGBAColor, 2> noticeErrorBackground;
    // Equals statusSuccess in light, #137A43, but not in dark, where this is #1C7047 and
    // statusSuccess is #62D495.
    std::array<RGBAColor, 2> noticeSuccessBackground;
    std::array<RGBAColor, 2> noticeInfoBackground;
    std::array<RGBAColor, 2> noticeForeground;
};

// neutral, warm, brown, cool, rose, lavender, sage
constexpr PaletteTable kLightPalettes{
    .surfaceCanvas = {hexColor("#F7F7F5"), hexColor("#F5EFE4"), hexColor("#F3EBE4"),
                      hexColor("#EDF2F6"), hexColor("#F9F0F2"), hexColor("#F4F1F9"),
                      hexColor("#F1F5F0")},
    .surfaceDefault = {hexColor("#FFFFFF"), hexColor("#FCF9F2"), hexColor("#FBF6F2"),
                       hexColor("#F9FBFD"), hexColor("#FEF9FA"), hexColor("#FBFAFE"),
                       hexColor("#F9FBF8")},
    .surfaceMuted = {hexColor("#EFEFEC"), hexColor("#EEE7D9"), hexColor("#ECE1DA"),
                     hexColor("#E4EBF1"), hexColor("#F6E7EB"), hexColor("#EEE9F6"),
                     hexColor("#E9EFE6")},
    .surfacePressed = {hexColor("#E8E8E4"), hexColor("#E7DECE"), hexColor("#E4D7CF"),
                       hexColor("#DAE3EB"), hexColor("#F1DFE4"), hexColor("#E7E1F1"),
                       hexColor("#E1E9DE")},
    .textPrimary = {hexColor("#111214"), hexColor("#231C13"), hexColor("#281A12"),
                    hexColor("#0E161E"), hexColor("#2A161C"), hexColor("#1C1626"),
                    hexColor("#151C13")},
    .textSecondary = {hexColor("#6B6E75"), hexColor("#6B5D49"), hexColor("#705747"),
                      hexColor("#4E6070"), hexColor("#7A5663"), hexColor("#615772"),
                      hexColor("#566551")},
    .textDisabled = {hexColor("#A3A5AA"), hexColor("#B0A697"), hexColor("#B2A196"),
                     hexColor("#9EA9B3"), hexColor("#BAA3AB"), hexColor("#ABA4B6"),
                     hexColor("#A4ADA1")},
    .borderStrong = {hexColor("#C9CAC5"), hexColor("#D5CABA"), hexColor("#D1C3BB"),
                     hexColor("#C5D0DA"), hexColor("#E1C8D0"), hexColor("#D1CADF"),
                     hexColor("#CAD4C5")},
};

// neutral, warm, brown, cool, rose, lavender, sage
constexpr PaletteTable kDarkPalettes{
    .surfaceCanvas = {hexColor("#111214"), hexColor("#241C12"), hexColor("#2B1A13"),
                      hexColor("#111C27"), hexColor("#2A161E"), hexColor("#1C1728"),
                      hexColor("#16201A")},
    .surfaceDefault = {hexColor("#1C1D20"), hexColor("#31281B"), hexColor("#38261D"),
                       hexColor("#1A2835"), hexColor("#37222A"), hexColor("#272036"),
                       hexColor("#212D25")},
    .surfaceMuted = {hexColor("#232428"), hexColor("#3D3324"), hexColor("#463128"),
                     hexColor("#243543"), hexColor("#452D36"), hexColor("#322A44"),
                     hexColor("#2B3A30")},
    .surfacePressed = {hexColor("#2A2B2F"), hexColor("#4A3F2E"), hexColor("#533C32"),
                       hexColor("#2E4252"), hexColor("#523843"), hexColor("#3D3452"),
                       hexColor("#35463A")},
    .textPrimary = {hexColor("#F2F2EF"), hexColor("#F6EEDD"), hexColor("#F7EAE2"),
                    hexColor("#E9F0F7"), hexColor("#F8E8ED"), hexColor("#EFEAF8"),
                    hexColor("#E8F0E8")},
    .textSecondary = {hexColor("#9A9CA2"), hexColor("#BDAE93"), hexColor("#C3A99A"),
                      hexColor("#9DB2C4"), hexColor("#C9A3B1"), hexColor("#B0A5C9"),
                      hexColor("#9FB5A4")},
    .textDisabled = {hexColor("#5E6066"), hexColor("#716553"), hexColor("#776257"),
                     hexColor("#576776"), hexColor("#7A5D68"), hexColor("#665E79"),
                     hexColor("#5B6B5F")},
    .borderStrong = {hexColor("#45474D"), hexColor("#6B5E4A"), hexColor("#755A4D"),
                     hexColor("#4C6276"), hexColor("#75525F"), hexColor("#5B5074"),
                     hexColor("#4E6354")},
};

// light, dark
constexpr SchemeTable kSchemeColors{
    .accentDefault = {hexColor("#111214"), hexColor("#F2F2EF")},
    .accentPressed = {hexColor("#2A2B2F"), hexColor("#D9D9D5")},
    .accentSubtle = {hexColor("#ECECE8"), hexColor("#2A2B2F")},
    .accentOnAccent = {hexColor("#F7F7F5"), hexColor("#111214")},
    .statusSuccess = {hexColor("#137A43"), hexColor("#62D495")},
    .statusSuccessSurface = {hexColor("#D9F5E5"), hexColor("#173D29")},
    .statusWarning = {hexColor("#B5380B"), hexColor("#FF7A45")},
    .statusWarningSurface = {hexColor("#FCE8DF"), hexColor("#3D2218")},
    .statusWarningIndicator = {hexColor("#FF5A1F"), hexColor("#FF7A45")},
    .statusError = {hexColor("#B5380B"), hexColor("#FF7A45")},
    .statusErrorSurface = {hexColor("#FCE8DF"), hexColor("#3D2218")},
    .statusInfo = {hexColor("#175CD3"), hexColor("#8AB8FF")},
    .statusInfoSurface = {hexColor("#DCEBFF"), hexColor("#173668")},
    .overlayScrim = {hexColor("#111214", 0.4), hexColor("#000000", 0.64)},
    .overlayShadow = {hexColor("#111214", 0.14), hexColor("#000000", 0.48)},
    .overlayNoticeShadow = {hexColor("#000000", 0.4), hexColor("#000000", 0.6)},
    .noticeErrorBackground = {hexColor("#B42318"), hexColor("#A53127")},
    .noticeSuccessBackground = {hexColor("#137A43"), hexColor("#1C7047")},
    .noticeInfoBackground = {hexColor("#111214"), hexColor("#34363C")},
    .noticeForeground = {hexColor("#FFFFFF"), hexColor("#F2F2EF")},
};

}  // namespace

// Both arguments must be declared enumerators, since the casts below index arrays without a bounds
// check. For dark and rose, p is 4 and s is 1: the canvas and inverse text are #2A161E, the
// pressed surface and default border #523843, the primary text #F8E8ED, and the accent #F2F2EF, as
// in any dark palette.
ThemeColors colors(ThemeColorScheme scheme, SurfacePalette palette) {
    // Bound by reference, so neither table is copied. A scheme other than light takes the dark
    // table.
    const PaletteTable& table = scheme == ThemeColorScheme::light ? kLightPalettes : kDarkPalettes;
    // Relies on the enumerators counting from 0 in the order of the table columns: neutral is 0,
    // sage is 6. Reordering the enum alone would give palettes each other's colours with no
    // compile error.
    const auto p = static_cast<std::size_t>(palette);
    // Light is 0 and dark is 1, matching the "light, dark" order of each pair. The choice of table
    // above and this index must agree on the scheme, or a theme would mix the two.
    const auto s = static_cast<std::size_t>(scheme);
    const SchemeTable& shared = kSchemeColors;
    // The copies: the elevated surface is the default one, the inverse text the canvas, the
    // palette's accent text and focus ring its primary text, the default border its pressed
    // surface.
    return ThemeColors{
        .surface = {.canvas = table.surfaceCanvas[p],
                    .defaultColor = table.surfaceDefault[p],
                    .elevated = table.surfaceDefault[p],
                    .muted = table.surfaceMuted[p],
                    .pressed = table.surfacePressed[p]},
        .text = {.primary = table.textPrimary[p],
                 .secondary = table.textSecondary[p],
                 .inverse = table.surfaceCanvas[p],
                 .accent = table.textPrimary[p],
                 .disabled = table.textDisabled[p]},
        .border = {.defaultColor = table.surfacePressed[p],
                   .strong = table.borderStrong[p],
                   .focus = table.textPrimary[p]},
        .accent = {.defaultColor = shared.accentDefault[s],
                   .pressed = shared.accentPressed[s],
                   .subtle = shared.accentSubtle[s],
                   .onAccent = shared.accentOnAccent[s]},
        .status = {.success = shared.statusSuccess[s],
                   .successSurface = shared.statusSuccessSurface[s],
                   .warning = shared.statusWarning[s],
                   .warningSurface = shared.statusWarningSurface[s],
                   .warningIndicator = shared.statusWarningIndicator[s],
                   .error = shared.statusError[s],
                   .errorSurface = shared.statusErrorSurface[s],
                   .info = shared.statusInfo[s],
                   .infoSurface = shared.statusInfoSurface[s]},
        .overlay = {.scrim = shared.overlayScrim[s],
                    .shadow = shared.overlayShadow[s],
                    .noticeShadow = shared.overlayNoticeShadow[s]},
        .notice = {.errorBackground = shared.noticeErrorBackground[s],
                   .successBackground = shared.noticeSuccessBackground[s],
                   .infoBackground = shared.noticeInfoBackground[s],
                   .foreground = shared.noticeForeground[s]},
    };
}

}  // namespace quorla::design_tokens
