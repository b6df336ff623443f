#include "Domain/Text/UnicodeText.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#include "Domain/Text/IcuStatus.h"

namespace quorla::domain {

char32_t nextScalar(std::string_view utf8, std::size_t& offset) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    auto index = static_cast<int32_t>(offset);
    UChar32 scalar = 0;
    U8_NEXT_OR_FFFD(bytes, index, length, scalar);
    offset = static_cast<std::size_t>(index);
    return static_cast<char32_t>(scalar);
}

std::u32string toScalars(std::string_view utf8) {
    std::u32string scalars;
    scalars.reserve(utf8.size());
    for (std::size_t offset = 0; offset < utf8.size();) {
        scalars.push_back(nextScalar(utf8, offset));
    }
    return scalars;
}

void appendScalar(std::string& utf8, char32_t scalar) {
    if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        scalar = 0xFFFD;
    }
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, scalar);
    utf8.append(buffer, static_cast<std::size_t>(length));
}

std::string fromScalars(std::u32string_view scalars) {
    std::string utf8;
    utf8.reserve(scalars.size());
    for (char32_t scalar : scalars) {
        appendScalar(utf8, scalar);
    }
    return utf8;
}

std::string firstScalars(std::string_view utf8, std::size_t count) {
    const std::u32string scalars = toScalars(utf8);
    return fromScalars(std::u32string_view(scalars).substr(0, count));
}

std::size_t scalarCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < utf8.size(); ++count) {
        nextScalar(utf8, offset);
    }
    return count;
}

bool isWellFormedUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        U8_NEXT(data, index, length, scalar);
        if (scalar < 0) {
            return false;
        }
    }
    return true;
}

namespace {

bool areEightAscii(const std::uint8_t* bytes) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, bytes, sizeof eight);
    return (eight & 0x8080808080808080) == 0;
}

// A BMP scalar and how many bytes encode it; no bytes when they are not a well-formed two- or
// three-byte sequence.
struct ShortSequence {
    char16_t scalar = 0;
    std::int64_t length = 0;
};

ShortSequence shortSequence(const std::uint8_t* bytes, std::int64_t left) {
    const std::uint8_t lead = bytes[0];
    if ((lead & 0xF0) == 0xE0 && left >= 3) {
        std::uint16_t trail = 0;
        std::memcpy(&trail, bytes + 1, sizeof trail);
        const auto scalar = static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) |
                                                  (bytes[2] & 0x3F));
        // Both must be trail bytes, and overlong forms and surrogates are ill-formed.
        if ((trail & 0xC0C0) == 0x8080 && scalar >= 0x800 && (scalar & 0xF800) != 0xD800) {
            return {.scalar = scalar, .length = 3};
        }
    } else if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && (bytes[1] & 0xC0) == 0x80) {
        return {.scalar = static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[1] & 0x3F)),
                .length = 2};
    }
    return {};
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string utf16;
    toUtf16(utf8, utf16);
    return utf16;
}

void toUtf16(std::string_view utf8, std::u16string& utf16) {
    // No scalar takes more UTF-16 units than UTF-8 bytes, so the text is written in place and
    // trimmed. ASCII, most of a title in many scripts, is copied eight bytes at a time where it
    // runs on, and well-formed BMP sequences are decoded without ICU's checks for every other form.
    utf16.resize_and_overwrite(utf8.size(), [utf8](char16_t* const units, std::size_t) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
        const auto* const end = bytes + utf8.size();
        char16_t* written = units;
        while (bytes != end) {
            if (*bytes < 0x80) {
                while (end - bytes >= 8 && areEightAscii(bytes)) {
                    written = std::copy_n(bytes, 8, written);
                    bytes += 8;
                }
                while (bytes != end && *bytes < 0x80) {
                    *written++ = *bytes++;
                }
                continue;
            }
            if (const ShortSequence sequence = shortSequence(bytes, end - bytes);
                sequence.length != 0) {
                *written++ = sequence.scalar;
                bytes += sequence.length;
                continue;
            }
            std::int64_t read = 0;
            UChar32 scalar = 0;
            U8_NEXT_OR_FFFD(bytes, read, end - bytes, scalar);
            bytes += read;
            if (scalar > 0xFFFF) {
                *written++ = static_cast<char16_t>(U16_LEAD(scalar));
                *written++ = static_cast<char16_t>(U16_TRAIL(scalar));
            } else {
                *written++ = static_cast<char16_t>(scalar);
            }
        }
        return static_cast<std::size_t>(written - units);
    });
}

std::string fromUtf16(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size());
    const auto length = static_cast<int32_t>(utf16.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar = 0;
        U16_NEXT(utf16.data(), index, length, scalar);
        appendScalar(utf8, static_cast<char32_t>(scalar));
    }
    return utf8;
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < utf8.size();) {
        length += nextScalar(utf8, offset) > 0xFFFF ? 2 : 1;
    }
    return length;
}

bool utf16CodeUnitsPrecede(std::string_view a, std::string_view b) {
    // UTF-8 bytes order as their code points, and code points below U+E000 order as their UTF-16
    // units; only a first difference at or above U+E000 is converted. Order keys and identifiers
    // are compared this way in every sort, so the common case must not allocate.
    constexpr unsigned char kFirstLeadAtE000 = 0xEE;
    const auto [differsA, differsB] = std::ranges::mismatch(a, b);
    if (differsA == a.end() || differsB == b.end()) {
        return a.size() < b.size();
    }
    // Equal prefixes end on the same code point boundary, so a differing continuation byte shares
    // its lead byte with the other side.
    auto lead = static_cast<std::size_t>(differsA - a.begin());
    while (lead > 0 && (static_cast<unsigned char>(a[lead]) & 0xC0U) == 0x80U) {
        --lead;
    }
    if (static_cast<unsigned char>(a[lead]) < kFirstLeadAtE000 &&
        static_cast<unsigned char>(b[lead]) < kFirstLeadAtE000) {
        return static_cast<unsigned char>(*differsA) < static_cast<unsigned char>(*differsB);
    }
    const std::u16string left = toUtf16(a);
    const std::u16string right = toUtf16(b);
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

bool isNfc(std::string_view utf8) {
    // ASCII text is its own normal form.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        return true;
    }
    // The converter replaces what is ill-formed, so only well-formed text comes back unchanged.
    if (!isWellFormedUtf8(utf8)) {
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    requireIcuSuccess(status, "the NFC normaliser");
    const bool normalized = nfc->isNormalizedUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())), status);
    requireIcuSuccess(status, "the NFC check");
    return normalized;
}

std::string toNfc(std::string_view utf8) {
    // Most text, and all ASCII, is already in its normal form: copied without converting.
    if (isNfc(utf8)) {
        return std::string(utf8);
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    requireIcuSuccess(status, "the NFC normaliser");
    const icu::UnicodeString normalized =
        nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
    requireIcuSuccess(status, "NFC normalisation");
    std::string result;
    normalized.toUTF8String(result);
    return result;
}

bool canonicallyEquivalent(std::string_view a, std::string_view b) {
    return a == b || toNfc(a) == toNfc(b);
}

std::size_t hashCanonicalText(std::string_view utf8) {
    return std::hash<std::string>{}(toNfc(utf8));
}

}  // namespace quorla::domain
