#include "LocalDBModel/Search/LocalTaskSearchText.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/NameText.h"

namespace quorla::local_db {

namespace {

constexpr char16_t kKatakanaSmallA = u'\u30A1';
constexpr char16_t kKatakanaVu = u'\u30F6';
constexpr char16_t kKatakanaIterationMark = u'\u30FD';
constexpr char16_t kKatakanaVoicedIterationMark = u'\u30FE';
constexpr char16_t kKatakanaToHiraganaDistance = 0x60;

bool movesToHiragana(char16_t unit) {
    return (unit >= kKatakanaSmallA && unit <= kKatakanaVu) || unit == kKatakanaIterationMark ||
           unit == kKatakanaVoicedIterationMark;
}

const icu::Normalizer2& searchNormalizer(bool decompose) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = decompose ? icu::Normalizer2::getNFKDInstance(status)
                                                 : icu::Normalizer2::getNFCInstance(status);
    domain::requireIcuSuccess(status, "search text normaliser");
    return *instance;
}

// The folding of a text of ASCII characters only: neither normal form changes one, the root
// locale lowers only A to Z among them, and none is katakana.
std::optional<std::string> foldedAscii(std::string_view text) {
    std::string lowered(text);
    for (char& byte : lowered) {
        if (static_cast<unsigned char>(byte) >= 0x80) {
            return std::nullopt;
        }
        if (byte >= 'A' && byte <= 'Z') {
            byte = static_cast<char>(byte - 'A' + 'a');
        }
    }
    return domain::trimWhitespace(lowered);
}

}  // namespace

std::string normalizeLocalTaskSearchText(std::string_view text) {
    if (auto folded = foldedAscii(text)) {
        return std::move(*folded);
    }
    static const icu::Normalizer2& compatibilityDecomposition = searchNormalizer(true);
    static const icu::Normalizer2& canonicalComposition = searchNormalizer(false);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    const icu::UnicodeString decomposed = compatibilityDecomposition.normalize(source, status);
    icu::UnicodeString folded = canonicalComposition.normalize(decomposed, status);
    domain::requireIcuSuccess(status, "search text normalisation");
    folded.toLower(icu::Locale::getRoot());
    // Every unit moved lies in the BMP, and none is white space, so this may run before trimming.
    for (std::int32_t index = 0; index < folded.length(); ++index) {
        const char16_t unit = folded.charAt(index);
        if (movesToHiragana(unit)) {
            folded.setCharAt(index, static_cast<char16_t>(unit - kKatakanaToHiraganaDistance));
        }
    }
    std::string utf8;
    folded.toUTF8String(utf8);
    return domain::trimWhitespace(utf8);
}

std::string localTaskSearchFolding() {
    UVersionInfo unicode{};
    u_getUnicodeVersion(unicode);
    char version[U_MAX_VERSION_STRING_LENGTH] = {};
    u_versionToString(unicode, version);
    return std::string("1/unicode-") + version;
}

bool localTaskSearchReadsInPages(std::string_view normalizedQuery) {
    // UTF-8 continuation bytes are 10xxxxxx; every other byte starts a scalar.
    const auto scalars = std::ranges::count_if(normalizedQuery, [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
    });
    return scalars < 3;
}

std::string escapeLocalTaskSearchPattern(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // One pass gives the same text as the three replacements in order: each character is escaped
    // exactly once and the backslashes added for "%" and "_" are never doubled.
    for (const char byte : text) {
        if (byte == '\\' || byte == '%' || byte == '_') {
            escaped.push_back('\\');
        }
        escaped.push_back(byte);
    }
    return escaped;
}

}  // namespace quorla::local_db
