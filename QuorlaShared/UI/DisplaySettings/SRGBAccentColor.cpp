/*
 * Builds a colour only after each component passes the unit-interval check, as the constructor is
 * private; red 1.2 gives none, whatever the others hold. Values are rejected, not clamped, and
 * hashing covers all three.
 */
#include "UI/DisplaySettings/SRGBAccentColor.h"

#include "Domain/Core/Hashing.h"
#include "Domain/Core/NumberChecks.h"

namespace quorla::ui {

std::optional<SRGBAccentColor> SRGBAccentColor::make(double red, double green, double blue) {
    if (!domain::isUnitIntervalValue(red) || !domain::isUnitIntervalValue(green) ||
        !domain::isUnitIntervalValue(blue)) {
        return std::nullopt;
    }
    return SRGBAccentColor(red, green, blue);
}

}  // namespace quorla::ui

std::size_t std::hash<quorla::ui::SRGBAccentColor>::operator()(
    const quorla::ui::SRGBAccentColor& colour) const noexcept {
    return quorla::domain::hashFields(colour.red(), colour.green(), colour.blue());
}
