/*
 * Checks, linearises, codes and hashes an sRGB colour. Decoding passes through `create` and so
 * keeps its range rule, which direct aggregate initialisation does not enforce.
 */
#include "AppLogic/Theme/AccentRGB.h"

#include <cmath>

#include "Domain/Core/Hashing.h"
#include "Domain/Core/Json.h"
#include "Domain/Core/NumberChecks.h"

namespace quorla::app_logic {

std::optional<AccentRGB> AccentRGB::create(double red, double green, double blue) {
    if (!domain::isUnitIntervalValue(red) || !domain::isUnitIntervalValue(green) ||
        !domain::isUnitIntervalValue(blue)) {
        return std::nullopt;
    }
    return AccentRGB{.red = red, .green = green, .blue = blue};
}

double linearized(double component) {
    // Dark components use the straight segment, the others the power curve: 0.5 gives (0.555 /
    // 1.055)^2.4, about 0.214.
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

void to_json(nlohmann::json& json, const AccentRGB& colour) {
    json = {{"red", colour.red}, {"green", colour.green}, {"blue", colour.blue}};
}

void from_json(const nlohmann::json& json, AccentRGB& colour) {
    const auto created =
        AccentRGB::create(json.at("red").get<double>(), json.at("green").get<double>(),
                          json.at("blue").get<double>());
    if (!created) {
        throw nlohmann::json::other_error::create(501, "Invalid sRGB components", &json);
    }
    // Assigned only after all checks, so a failed decode leaves the caller's colour as it was.
    colour = *created;
}

}  // namespace quorla::app_logic

// Covers the same three fields as the defaulted equality; a field added to the colour belongs here
// too.
std::size_t std::hash<quorla::app_logic::AccentRGB>::operator()(
    const quorla::app_logic::AccentRGB& colour) const noexcept {
    return quorla::domain::hashFields(colour.red, colour.green, colour.blue);
}
