// Whether an accent colour is nearly grey, so controls drawn in it would not read as coloured.
#pragma once

#include "AppLogic/Theme/AccentRGB.h"

namespace quorla::app_logic::AccentSaturationLogic {

// True when the colour's Oklab chroma, hypot(a, b), is below 0.03.
[[nodiscard]] bool isLowChroma(const AccentRGB& colour);

}  // namespace quorla::app_logic::AccentSaturationLogic
