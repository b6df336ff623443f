/*
 * Evaluates a spring in closed form, so any moment can be computed without stepping through
 * earlier ones. Both functions split at damping 1, where the under-damped formula would divide by
 * zero.
 */
#include "UI/Theme/SpringCurve.h"

#include <cmath>
#include <numbers>

namespace quorla::ui {

namespace {

constexpr double kSettleTolerance = 0.001;

double angularFrequency(double response) {
    return 2 * std::numbers::pi / response;
}

}  // namespace

double springProgress(double response, double damping, double seconds) {
    if (seconds <= 0) {
        return 0;
    }
    const double omega = angularFrequency(response);
    if (damping >= 1) {
        return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
    }
    const double decay = damping * omega;
    const double damped = omega * std::sqrt(1 - damping * damping);
    return 1 - std::exp(-decay * seconds) *
                   (std::cos(damped * seconds) + decay / damped * std::sin(damped * seconds));
}

double springSettleTime(double response, double damping) {
    const double omega = angularFrequency(response);
    if (damping >= 1) {
        // (1 + u)·e^−u falls steadily from 1, so its one crossing is for good; halving keeps the
        // upper end past it.
        double low = 0;
        // At 64 the expression is far below the tolerance, so the crossing, near 9.23, lies inside
        // the range. A response of 0.5 then settles after about 0.73 seconds.
        double high = 64;
        for (int step = 0; step < 64; ++step) {
            const double middle = (low + high) / 2;
            ((1 + middle) * std::exp(-middle) > kSettleTolerance ? low : high) = middle;
        }
        return high / omega;
    }
    // |1 − x| ≤ e^(−ζωt) / √(1 − ζ²).
    const double envelope = 1 / std::sqrt(1 - damping * damping);
    // Solves the envelope for the tolerance: response 0.5 and damping 0.5 give ln(1154.7) / 6.28,
    // about 1.12 seconds.
    return std::log(envelope / kSettleTolerance) / (damping * omega);
}

}  // namespace quorla::ui
