#include "L10n/tools/PseudoLocale.h"

#include <array>

#include "L10n/Runtime/PlaceholderSearch.h"

namespace quorla::l10n::catalog_compiler {

namespace {

// Substitutes of a to z and of A to Z; vowels are written twice.
constexpr std::array<std::string_view, 26> kLowerCase{
    "åå", "ƀ",  "ç", "ð", "éé", "ƒ", "ĝ", "ħ",  "îî", "ĵ", "ķ", "ŀ", "ḿ",
    "ñ",  "öö", "þ", "ǫ", "ŕ",  "š", "ŧ", "ûû", "ṽ",  "ŵ", "ẋ", "ý", "ž",
};
// Q, X and Z occur in no en text the rule was written for: Ǫ (U+01EA), Ẋ (U+1E8A), Ž (U+017D).
constexpr std::array<std::string_view, 26> kUpperCase{
    "ÅÅ", "Ɓ",  "Ç", "Ð", "ÉÉ", "Ƒ", "Ĝ", "Ħ",  "ÎÎ", "Ĵ", "Ķ", "Ŀ", "Ḿ",
    "Ñ",  "ÖÖ", "Þ", "Ǫ", "Ŕ",  "Š", "Ŧ", "ÛÛ", "Ṽ",  "Ŵ", "Ẋ", "Ý", "Ž",
};

void appendAccented(std::string& result, std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            result.append(kLowerCase[static_cast<std::size_t>(c - 'a')]);
        } else if (c >= 'A' && c <= 'Z') {
            result.append(kUpperCase[static_cast<std::size_t>(c - 'A')]);
        } else {
            result.push_back(c);
        }
    }
}

}  // namespace

std::string pseudoLocaleText(std::string_view enText) {
    std::string result = "［ ";
    std::size_t cursor = 0;
    while (const auto match = findPlaceholder(enText, cursor)) {
        appendAccented(result, enText.substr(cursor, match->open - cursor));
        result.append(enText.substr(match->open, match->close + 1 - match->open));
        cursor = match->close + 1;
    }
    appendAccented(result, enText.substr(cursor));
    result.append(" ～～ ］");
    return result;
}

}  // namespace quorla::l10n::catalog_compiler
