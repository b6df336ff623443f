/*
 * Decides from length, alphabet and last digit alone, without decoding to bytes.
 */
#include "Domain/Text/Base64Url.h"

#include <algorithm>

namespace quorla::domain {
namespace {

constexpr std::size_t kBitsPerDigit = 6;
constexpr std::size_t kBitsPerByte = 8;

// The six-bit value of a digit already known to be one.
unsigned digitValue(char digit) {
    if (digit >= 'A' && digit <= 'Z') {
        return static_cast<unsigned>(digit - 'A');
    }
    if (digit >= 'a' && digit <= 'z') {
        return static_cast<unsigned>(digit - 'a') + 26;
    }
    if (digit >= '0' && digit <= '9') {
        return static_cast<unsigned>(digit - '0') + 52;
    }
    // Any other character would also give 63, so the alphabet check must come first.
    return digit == '-' ? 62 : 63;
}

}  // namespace

bool isCanonicalUnpaddedBase64Url(std::string_view text, std::size_t byteCount) {
    const std::size_t bits = byteCount * kBitsPerByte;
    const std::size_t digits = (bits + kBitsPerDigit - 1) / kBitsPerDigit;
    if (text.size() != digits || !std::ranges::all_of(text, isBase64UrlDigit)) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    // For 16 bytes, 22 digits hold 132 bits, so the last digit's low 4 must be zero; with no spare
    // bits the mask is 0 and any digit passes.
    const std::size_t spareBits = digits * kBitsPerDigit - bits;
    return (digitValue(text.back()) & ((1U << spareBits) - 1)) == 0;
}

}  // namespace quorla::domain
