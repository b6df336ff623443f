// The texts of the pseudo-locale en-XA, derived from the en texts.
#pragma once

#include <string>
#include <string_view>

namespace quorla::l10n::catalog_compiler {

// Placeholders stay; every ASCII letter outside them becomes its accented substitute (the vowels
// doubled, Q, X and Z as Ǫ, Ẋ and Ž); everything else stays; the result is wrapped in "［ " and
// " ～～ ］". "Dark" gives "［ Ðååŕķ ～～ ］".
std::string pseudoLocaleText(std::string_view enText);

}  // namespace quorla::l10n::catalog_compiler
