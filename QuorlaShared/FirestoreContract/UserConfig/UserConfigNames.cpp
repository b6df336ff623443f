/*
 * Decides whether a text is a listed name or a custom colour; the name checks scan the header's
 * arrays, so a name added there is accepted at once.
 */
#include "FirestoreContract/UserConfig/UserConfigNames.h"

#include <algorithm>

namespace quorla::firestore {
namespace {

bool isAsciiHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

bool isUserConfigAccentPresetName(std::string_view name) {
    return std::ranges::find(userConfigAccentPresetNames, name) !=
           userConfigAccentPresetNames.end();
}

bool isUserConfigSurfacePaletteName(std::string_view name) {
    return std::ranges::find(userConfigSurfacePaletteNames, name) !=
           userConfigSurfacePaletteNames.end();
}

bool isUserConfigSRGBHex(std::string_view text) {
    // The size test comes first because front() needs a non-empty text. "#12aBcF" passes, "#12a"
    // does not.
    return text.size() == 7 && text.front() == '#' &&
           std::ranges::all_of(text.substr(1), isAsciiHexDigit);
}

}  // namespace quorla::firestore
