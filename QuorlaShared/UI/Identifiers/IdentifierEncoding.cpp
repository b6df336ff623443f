/*
 * Turns arbitrary text into plain ASCII, one byte at a time.
 */
#include "UI/Identifiers/IdentifierEncoding.h"

namespace quorla::ui {
namespace {

constexpr std::string_view kUnescapedIdentifierCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()";
constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

}  // namespace

std::string encodeIdentifierComponent(std::string_view component) {
    std::string encoded;
    // This is a lower bound, since an escaped byte takes three characters.
    encoded.reserve(component.size());
    for (const char character : component) {
        if (kUnescapedIdentifierCharacters.find(character) != std::string_view::npos) {
            encoded.push_back(character);
            continue;
        }
        // Where `char` is signed, a byte above 0x7F would be negative and index outside the
        // digits; 0xE3 gives "%E3".
        const auto byte = static_cast<unsigned char>(character);
        encoded.push_back('%');
        encoded.push_back(kUpperHexDigits[byte >> 4U]);
        encoded.push_back(kUpperHexDigits[byte & 0x0FU]);
    }
    return encoded;
}

}  // namespace quorla::ui
