#include "UI/DisplaySettings/SRGBAccentColor.h"

#include <cmath>

#include "Domain/Core/Hashing.h"

namespace quorla::ui {
namespace {

bool isAccentComponent(double value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

}  // namespace

std::optional<SRGBAccentColor> SRGBAccentColor::make(double red, double green, double blue) {
    if (!isAccentComponent(red) || !isAccentComponent(green) || !isAccentComponent(blue)) {
        return std::nullopt;
    }
    return SRGBAccentColor(red, green, blue);
}

}  // namespace quorla::ui

std::size_t std::hash<quorla::ui::SRGBAccentColor>::operator()(
    const quorla::ui::SRGBAccentColor& colour) const noexcept {
    return quorla::domain::hashFields(colour.red(), colour.green(), colour.blue());
}
