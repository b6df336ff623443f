/*
 * Splits link text, and escapes or unescapes it byte by byte in a single pass.
 */
#include "RPCContract/Common/UrlPartText.h"

#include <algorithm>

#include "Domain/Text/HexDigit.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::rpc_contract {

std::vector<std::string_view> splitUrlText(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // The `<=` gives the empty piece after a trailing separator, and the one piece of an empty
    // text.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string percentEncoded(std::string_view text, std::string_view keptMarks) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            keptMarks.find(c) != std::string_view::npos) {
            encoded += c;
            continue;
        }
        // A plain char may be negative, which would make the shift below a wrong index. Byte 0xC3
        // gives 12 and 3, so "%C3".
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kHexDigits[byte >> 4];
        encoded += kHexDigits[byte & 0x0F];
    }
    return encoded;
}

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must lie inside the text; a "%" in the last two places fails.
        const auto high = i + 2 < text.size() ? domain::hexDigitValue(text[i + 1]) : std::nullopt;
        const auto low = i + 2 < text.size() ? domain::hexDigitValue(text[i + 2]) : std::nullopt;
        if (!high || !low) {
            // Drops what was already decoded: "%41%4" comes back whole, not as "A%4".
            return std::string(text);
        }
        decoded += static_cast<char>(*high * 16 + *low);
        // Decoded bytes are not read again: "%2541" gives "%41".
        i += 2;
    }
    return domain::isWellFormedUtf8(decoded) ? decoded : std::string(text);
}

}  // namespace quorla::rpc_contract
