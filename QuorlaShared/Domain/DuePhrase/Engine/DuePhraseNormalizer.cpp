#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Domain/Text/CharacterBreaks.h"
#include "Domain/Text/IcuStatus.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {
namespace {

const icu::Normalizer2& normalizer(bool compatibilityComposed) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = compatibilityComposed
                                           ? icu::Normalizer2::getNFKCInstance(status)
                                           : icu::Normalizer2::getNFDInstance(status);
    requireIcuSuccess(status, compatibilityComposed ? "the NFKC normaliser" : "the NFD normaliser");
    return *instance;
}

icu::UnicodeString normalized(const icu::UnicodeString& text, bool compatibilityComposed) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer(compatibilityComposed).normalize(text, status);
    requireIcuSuccess(status, "normalising a due phrase");
    return result;
}

// Maps each scalar to a replacement scalar, or to U_SENTINEL to delete it.
template <class Map>
icu::UnicodeString mapScalars(const icu::UnicodeString& text, Map map) {
    icu::UnicodeString result;
    for (int32_t index = 0; index < text.length();) {
        const UChar32 scalar = text.char32At(index);
        index += U16_LENGTH(scalar);
        if (const UChar32 mapped = map(scalar); mapped != U_SENTINEL) {
            result.append(mapped);
        }
    }
    return result;
}

UChar32 foldedDigit(UChar32 scalar) {
    if (scalar >= 0x0660 && scalar <= 0x0669) {
        return u'0' + (scalar - 0x0660);
    }
    if (scalar >= 0x06F0 && scalar <= 0x06F9) {
        return u'0' + (scalar - 0x06F0);
    }
    if (scalar >= 0x0966 && scalar <= 0x096F) {
        return u'0' + (scalar - 0x0966);
    }
    return scalar;
}

bool isMark(UChar32 scalar) {
    const auto category = static_cast<UCharCategory>(u_charType(scalar));
    return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
           category == U_ENCLOSING_MARK;
}

UChar32 foldedArabic(UChar32 scalar) {
    if ((scalar >= 0x064B && scalar <= 0x065F) || scalar == 0x0640 || scalar == 0x0670) {
        return U_SENTINEL;
    }
    if (scalar == 0x0622 || scalar == 0x0623 || scalar == 0x0625) {
        return 0x0627;
    }
    return scalar;
}

icu::UnicodeString localeStep(const icu::UnicodeString& piece, DuePhraseLocale locale) {
    switch (locale) {
        case DuePhraseLocale::es:
        case DuePhraseLocale::it:
        case DuePhraseLocale::ptBR:
            return mapScalars(normalized(piece, false),
                              [](UChar32 scalar) { return isMark(scalar) ? U_SENTINEL : scalar; });
        case DuePhraseLocale::ar:
            return mapScalars(piece, foldedArabic);
        case DuePhraseLocale::th:
            return mapScalars(piece, [](UChar32 scalar) {
                return scalar >= 0x0E50 && scalar <= 0x0E59 ? u'0' + (scalar - 0x0E50) : scalar;
            });
        default:
            return piece;
    }
}

icu::UnicodeString normalizedCluster(const icu::UnicodeString& cluster, DuePhraseLocale locale) {
    icu::UnicodeString piece = normalized(cluster, true);
    piece.toLower(locale == DuePhraseLocale::tr ? icu::Locale("tr") : icu::Locale::getRoot());
    return localeStep(mapScalars(piece, foldedDigit), locale);
}

}  // namespace

NormalizedDuePhraseText normalizeDuePhraseText(std::string_view title, DuePhraseLocale locale) {
    const icu::UnicodeString typed = [&] {
        const std::u16string utf16 = toUtf16(title);
        return icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size()));
    }();
    NormalizedDuePhraseText result;
    icu::BreakIterator& breaks = threadCharacterBreaks();
    breaks.setText(typed);
    int32_t start = breaks.first();
    for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; end = breaks.next()) {
        const icu::UnicodeString piece =
            normalizedCluster(typed.tempSubStringBetween(start, end), locale);
        result.text.append(piece.getBuffer(), static_cast<std::size_t>(piece.length()));
        result.startMap.insert(result.startMap.end(), piece.length(), start);
        result.endMap.insert(result.endMap.end(), piece.length(), end);
        start = end;
    }
    return result;
}

}  // namespace quorla::domain
