// The text of a number in every locale: ECMAScript's Number-to-String for radix 10.
#pragma once

#include <string>

namespace quorla::l10n {

// "NaN", "Infinity", "-Infinity", "0" for both zeros; otherwise the shortest digits that read back
// as `value` (the nearest of equally short ones), in plain notation for 1e-6 <= |value| < 1e21 and
// in exponent notation ("1e-7", "1.5e+300") outside. ASCII only, no grouping.
std::string formatL10nNumber(double value);

}  // namespace quorla::l10n
