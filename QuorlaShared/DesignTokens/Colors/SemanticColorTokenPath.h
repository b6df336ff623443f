// The 33 semantic colours of a theme, named by their dotted path "group.field".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Domain/Core/RawValue.h"

namespace quorla::design_tokens {

// In the field order of ThemeColors: the n-th case names the n-th colour.
enum class SemanticColorTokenPath {
    // A new case needs its row in the table below, its branch in ThemeColors::color and a colour
    // field at the matching position.
    surfaceCanvas,
    // The path ends in "default", but the field is called defaultColor because default is a C++
    // keyword. borderDefault and accentDefault follow the same pattern.
    surfaceDefault,
    surfaceElevated,
    surfaceMuted,
    surfacePressed,
    textPrimary,
    textSecondary,
    textInverse,
    textAccent,
    textDisabled,
    borderDefault,
    borderStrong,
    borderFocus,
    accentDefault,
    accentPressed,
    accentSubtle,
    // The first word is the group and the rest is the field, which gives "accent.onAccent".
    accentOnAccent,
    statusSuccess,
    statusSuccessSurface,
    statusWarning,
    statusWarningSurface,
    // Warning has this third colour, while success, error and info have just a main colour and a
    // surface.
    statusWarningIndicator,
    statusError,
    statusErrorSurface,
    statusInfo,
    statusInfoSurface,
    overlayScrim,
    overlayShadow,
    overlayNoticeShadow,
    noticeErrorBackground,
    noticeSuccessBackground,
    noticeInfoBackground,
    // The groups add up as 5 + 5 + 3 + 4 + 9 + 3 + 4 = 33. ThemeColors::color also returns this
    // case's colour for a value outside the enum.
    noticeForeground,
};

}  // namespace quorla::design_tokens

// The specialisation is written outside design_tokens because it belongs to a template of
// quorla::domain, which that namespace does not enclose. It has to be declared before anything
// uses the raw values of this enum.
template <>
struct quorla::domain::RawValues<quorla::design_tokens::SemanticColorTokenPath> {
    using enum quorla::design_tokens::SemanticColorTokenPath;
    // std::to_array takes its length from the rows, so no count has to be kept in step.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::design_tokens::SemanticColorTokenPath>>({
            {surfaceCanvas, "surface.canvas"},
            {surfaceDefault, "surface.default"},
            {surfaceElevated, "surface.elevated"},
            {surfaceMuted, "surface.muted"},
            {surfacePressed, "surface.pressed"},
            {textPrimary, "text.primary"},
            {textSecondary, "text.secondary"},
            {textInverse, "text.inverse"},
            {textAccent, "text.accent"},
            {textDisabled, "text.disabled"},
            {borderDefault, "border.default"},
            {borderStrong, "border.strong"},
            {borderFocus, "border.focus"},
            {accentDefault, "accent.default"},
            {accentPressed, "accent.pressed"},
            {accentSubtle, "accent.subtle"},
            {accentOnAccent, "accent.onAccent"},
            {statusSuccess, "status.success"},
            {statusSuccessSurface, "status.successSurface"},
            {statusWarning, "status.warning"},
            {statusWarningSurface, "status.warningSurface"},
            {statusWarningIndicator, "status.warningIndicator"},
            {statusError, "status.error"},
            {statusErrorSurface, "status.errorSurface"},
            {statusInfo, "status.info"},
            {statusInfoSurface, "status.infoSurface"},
            {overlayScrim, "overlay.scrim"},
            {overlayShadow, "overlay.shadow"},
            {overlayNoticeShadow, "overlay.noticeShadow"},
            {noticeErrorBackground, "notice.errorBackground"},
            {noticeSuccessBackground, "notice.successBackground"},
            {noticeInfoBackground, "notice.infoBackground"},
            {noticeForeground, "notice.foreground"},
        });
};

namespace quorla::design_tokens {

// The 33 raw values in case order, built once on first use (safe under concurrent first use).
const std::vector<std::string>& semanticColorTokenPaths();

}  // namespace quorla::design_tokens
