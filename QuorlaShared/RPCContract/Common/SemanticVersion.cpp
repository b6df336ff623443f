/*
 * Checks a version text by cutting it from the back: build part, then pre-release, then the three
 * numbers. `allIdentifiers` walks each part and applies the identifier rule that fits it.
 */
#include "RPCContract/Common/SemanticVersion.h"

#include <algorithm>

namespace quorla::rpc_contract {
namespace {

bool isVersionDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isIdentifierCharacter(char c) {
    return isVersionDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

bool isNumericIdentifier(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isVersionDigit) &&
           (text.size() == 1 || text.front() != '0');
}

bool isAlphanumericIdentifier(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isIdentifierCharacter);
}

// Calls `accepts` on each dot-separated identifier of `text`; false as soon as one fails.
template <class Accepts>
bool allIdentifiers(std::string_view text, Accepts accepts) {
    while (true) {
        const auto dot = text.find('.');
        // Empty pieces are passed on too, so "1..2", a trailing dot and an empty part reach
        // `accepts`, and the rules used here refuse them.
        if (!accepts(text.substr(0, dot))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(dot + 1);
    }
}

}  // namespace

bool isSemanticVersion(std::string_view text) {
    std::string_view build;
    // Must come before the search for "-": in "1.0.0+a-b" the hyphen belongs to the build part.
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        build = text.substr(plus + 1);
        text = text.substr(0, plus);
        if (!allIdentifiers(build, isAlphanumericIdentifier)) {
            return false;
        }
    }
    // The first hyphen starts the pre-release; later ones belong to it, as in "1.0.0-rc-1".
    if (const auto minus = text.find('-'); minus != std::string_view::npos) {
        const auto preRelease = text.substr(minus + 1);
        text = text.substr(0, minus);
        const auto isPreReleaseIdentifier = [](std::string_view identifier) {
            // All digits means numeric: "01" is refused, while "01a" is alphanumeric and passes.
            return std::ranges::all_of(identifier, isVersionDigit)
                       ? isNumericIdentifier(identifier)
                       : isAlphanumericIdentifier(identifier);
        };
        if (!allIdentifiers(preRelease, isPreReleaseIdentifier)) {
            return false;
        }
    }
    // Two dots mean exactly three numbers.
    return std::ranges::count(text, '.') == 2 && allIdentifiers(text, isNumericIdentifier);
}

}  // namespace quorla::rpc_contract
