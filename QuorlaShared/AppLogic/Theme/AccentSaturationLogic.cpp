/*
 * Converts a gamma-encoded colour through linear light to Oklab and compares its distance from the
 * grey axis with a fixed limit.
 */
#include "AppLogic/Theme/AccentSaturationLogic.h"

#include <cmath>

namespace quorla::app_logic::AccentSaturationLogic {
namespace {

constexpr double kLowChromaLimit = 0.03;

}  // namespace

bool isLowChroma(const AccentRGB& colour) {
    const double r = linearized(colour.red);
    const double g = linearized(colour.green);
    const double b = linearized(colour.blue);
    // The published Oklab matrices: linear sRGB to LMS, then the cube roots to Lab.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    // For a grey, r, g and b are equal, and so are l, m and s; the weights of each row here sum to
    // about 0, which puts the chroma near 0.
    const double labA = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double labB = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    return std::hypot(labA, labB) < kLowChromaLimit;
}

}  // namespace quorla::app_logic::AccentSaturationLogic
