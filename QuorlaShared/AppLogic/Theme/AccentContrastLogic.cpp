/*
 * Measures the contrast of two colours and, for an accent that is too faint, bisects the mix
 * between it and a readable target. `corrected` tests both ends with `isReadable` before it
 * searches between them.
 */
#include "AppLogic/Theme/AccentContrastLogic.h"

#include <algorithm>

namespace quorla::app_logic::AccentContrastLogic {
namespace {

// Each step halves the interval: 56 steps shrink it from 1 to 2^-56, finer than a double resolves
// near 1.
constexpr int kBisectionSteps = 56;

bool isReadable(const AccentRGB& colour, const AccentRGB& canvas, const AccentRGB& surface) {
    return contrastRatio(colour, canvas) >= minimumContrast &&
           contrastRatio(colour, surface) >= minimumContrast;
}

double mixed(double target, double accent, double share) {
    return target * share + accent * (1 - share);
}

}  // namespace

double relativeLuminance(const AccentRGB& colour) {
    return 0.2126 * linearized(colour.red) + 0.7152 * linearized(colour.green) +
           0.0722 * linearized(colour.blue);
}

double contrastRatio(const AccentRGB& first, const AccentRGB& second) {
    // By value: std::minmax of two temporaries returns references to them.
    const double firstLuminance = relativeLuminance(first);
    const double secondLuminance = relativeLuminance(second);
    const auto [darker, lighter] = std::minmax(firstLuminance, secondLuminance);
    return (lighter + 0.05) / (darker + 0.05);
}

AccentRGB corrected(const AccentRGB& accent, const AccentRGB& target, const AccentRGB& canvas,
                    const AccentRGB& surface) {
    if (isReadable(accent, canvas, surface)) {
        return accent;
    }
    // Callers pass a readable palette colour; any other target is returned as given rather than
    // searched toward.
    if (!isReadable(target, canvas, surface)) {
        return target;
    }
    // Throughout the loop `low` is a share found unreadable and `high` one found readable; the two
    // tests above establish this for 0 and 1.
    double low = 0;
    double high = 1;
    AccentRGB best = target;
    for (int step = 0; step < kBisectionSteps; ++step) {
        const double share = (high + low) * 0.5;
        const AccentRGB candidate{.red = mixed(target.red, accent.red, share),
                                  .green = mixed(target.green, accent.green, share),
                                  .blue = mixed(target.blue, accent.blue, share)};
        if (isReadable(candidate, canvas, surface)) {
            high = share;
            best = candidate;
        } else {
            low = share;
        }
    }
    // Either the target or the last mix that passed, so the colour returned has itself been
    // tested.
    return best;
}

}  // namespace quorla::app_logic::AccentContrastLogic
