/*
 * Walks the text from one placeholder to the next, gathering names and checking the gaps between
 * them for an opening brace.
 */
#include "L10n/tools/PlaceholderScan.h"

#include "L10n/Runtime/PlaceholderSearch.h"

namespace quorla::l10n::catalog_compiler {

PlaceholderScan scanPlaceholders(std::string_view text) {
    PlaceholderScan scan;
    std::size_t cursor = 0;
    // Every "{" outside the placeholders begins none.
    while (const auto match = findPlaceholder(text, cursor)) {
        scan.unmatchedOpeningBrace |= text.substr(cursor, match->open - cursor).contains('{');
        scan.names.emplace(match->nameIn(text));
        cursor = match->close + 1;
    }
    // The tail after the last placeholder, or the whole text when there is none.
    scan.unmatchedOpeningBrace |= text.substr(cursor).contains('{');
    return scan;
}

}  // namespace quorla::l10n::catalog_compiler
