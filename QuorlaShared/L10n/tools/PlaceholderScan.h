// The placeholders of a catalog text as the runtime's filling finds them, for the compiler's
// checks.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace quorla::l10n::catalog_compiler {

struct PlaceholderScan {
    // The names between braces, each once.
    std::set<std::string> names;
    // True when some "{" begins no placeholder ("{}", "{a{b}", a "{" never closed).
    bool unmatchedOpeningBrace = false;
};

PlaceholderScan scanPlaceholders(std::string_view text);

}  // namespace quorla::l10n::catalog_compiler
