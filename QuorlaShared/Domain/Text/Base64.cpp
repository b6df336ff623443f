/*
 * Converts bytes to padded base64 and back through one alphabet string, from which the reverse
 * table is built at compile time. The strict decoder runs the lenient one and encodes its result
 * again, so it depends on both directions agreeing.
 */
#include "Domain/Text/Base64.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quorla::domain {

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each byte, or -1 for a byte outside the alphabet.
constexpr std::array<int, 256> kBase64Values = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
        values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int>(i);
    }
    return values;
}();

}  // namespace

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16U;
        if (count > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8U;
        }
        if (count > 2) {
            group |= bytes[i + 2];
        }
        for (std::size_t digit = 0; digit < 4; ++digit) {
            // `count` bytes fill count + 1 digits and "=" takes the rest: a single byte gives two
            // digits, then "==".
            text += digit <= count ? kBase64Alphabet[(group >> (18U - 6U * digit)) & 0x3FU] : '=';
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // Stops at two, so a third "=" stays in the decoded part and is refused there, having no value
    // in the table.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    unsigned bitCount = 0;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        const int value = kBase64Values[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            return std::nullopt;
        }
        // Bits already written out are not cleared; they drift upwards and the 0xFF mask below
        // drops them.
        bits = (bits << 6U) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xFFU));
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> decodeStrictBase64(std::string_view text) {
    auto bytes = decodeBase64(text);
    // "QQ==" and "QR==" both decode to the byte 0x41, which encodes to "QQ==", so the second is
    // refused.
    if (!bytes || encodeBase64(*bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace quorla::domain
