#include "UI/AIExtraction/AIExtractionScanLine.h"

#include <cmath>

namespace quorla::ui {

double scanLinePhase(double secondsSince1970) {
    if (!std::isfinite(secondsSince1970)) {
        return 0;
    }
    double phase = std::fmod(secondsSince1970 - kScanLineReferenceSeconds, kScanLineSweepSeconds) /
                   kScanLineSweepSeconds;
    if (phase < 0) {
        phase += 1;
    }
    // A tiny negative remainder plus 1 can round to 1 itself.
    return phase >= 1 ? 0 : phase;
}

}  // namespace quorla::ui
