/*
 * Converts between hexadecimal text and sixteen bytes, two digits per byte with the high half
 * first, so text order equals byte order. Parsing walks the text by character position and counts
 * output digits separately; writing walks the bytes. The two must agree on the hyphens: text
 * positions 8, 13, 18 and 23 are the gaps before bytes 4, 6, 8 and 10.
 */
#include "RPCContract/Common/Uuid.h"

namespace quorla::rpc_contract {
namespace {

constexpr std::size_t kUuidTextLength = 36;

bool isHyphenPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

std::optional<std::uint8_t> hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<std::uint8_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<std::uint8_t>(digit - 'a' + 10);
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<std::uint8_t>(digit - 'A' + 10);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Uuid> parseUuid(std::string_view text) {
    if (text.size() != kUuidTextLength) {
        return std::nullopt;
    }
    Uuid uuid;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const auto value = hexDigitValue(text[i]);
        if (!value) {
            return std::nullopt;
        }
        // The digit count skips hyphens, so 32 digits fill bytes 0 to 15 exactly. An even digit
        // overwrites the byte and the odd one is ORed in: "4f" gives 0x40, then 0x4F.
        std::uint8_t& byte = uuid.bytes[nibble / 2];
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? *value << 4 : byte | *value);
        ++nibble;
    }
    return uuid;
}

std::string uuidString(const Uuid& uuid, UuidLetterCase letterCase) {
    const char* digits =
        letterCase == UuidLetterCase::upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(kUuidTextLength);
    for (std::size_t i = 0; i < uuid.bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[uuid.bytes[i] >> 4];
        text += digits[uuid.bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace quorla::rpc_contract
