// Accent colours of the tests, whose components are known to lie within 0...1.
#pragma once

#include "UI/DisplaySettings/SRGBAccentColor.h"

namespace quorla::ui::testing {

// The colour; fails the test (bad_optional_access) for a component outside 0...1.
inline SRGBAccentColor accentColor(double red, double green, double blue) {
    return SRGBAccentColor::make(red, green, blue).value();
}

}  // namespace quorla::ui::testing
