#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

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
    static const icu::Locale turkish("tr");
    icu::UnicodeString piece = normalized(cluster, true);
    piece.toLower(locale == DuePhraseLocale::tr ? turkish : icu::Locale::getRoot());
    return localeStep(mapScalars(piece, foldedDigit), locale);
}

// A lone ASCII unit is its own NFKC form with no marks to strip and no digit to fold, so only
// its case changes; Turkish lowercases "I" to a dotless i, which the full path handles.
bool isPlainAscii(UChar32 scalar, DuePhraseLocale locale) {
    return scalar < 0x80 && !(locale == DuePhraseLocale::tr && scalar == u'I');
}

// True when normalising the one-scalar cluster `scalar` leaves it as it is: NFKC-inert, unchanged
// by lowercasing in every locale, and untouched by digit folding and the locale step. NFKC keeps
// a Hangul syllable or a kana with its voicing mark composed, but NFD, where marks are stripped,
// takes it apart, so there it must be NFD-inert as well.
bool isUnchanged(UChar32 scalar, DuePhraseLocale locale) {
    if (!normalizer(true).isInert(scalar) ||
        u_hasBinaryProperty(scalar, UCHAR_CHANGES_WHEN_LOWERCASED) ||
        foldedDigit(scalar) != scalar) {
        return false;
    }
    switch (locale) {
        case DuePhraseLocale::es:
        case DuePhraseLocale::it:
        case DuePhraseLocale::ptBR:
            return !isMark(scalar) && normalizer(false).isInert(scalar);
        case DuePhraseLocale::ar:
            return foldedArabic(scalar) == scalar;
        case DuePhraseLocale::th:
            return scalar < 0x0E50 || scalar > 0x0E59;
        default:
            return true;
    }
}

// The grapheme rules keep a unit with the next only for CR LF, or when the next extends it (an
// extending mark, a joiner, a spacing mark), which no ASCII unit does; so an ASCII unit other
// than CR before an ASCII unit or the end is a whole cluster, found without the break iterator.
bool isAsciiCluster(std::u16string_view text, std::size_t start) {
    return text[start] < 0x80 && text[start] != u'\r' &&
           (start + 1 == text.size() || text[start + 1] < 0x80);
}

// Beyond ASCII the same holds for a BMP scalar that joins with nothing after it by the grapheme
// rules (no break class of its own, or a Hangul syllable) before a BMP unit that extends nothing
// before it (no extending mark, joiner, spacing mark, nor the vowel or trailing jamo a syllable
// takes), or before the end.
bool isSimpleCluster(std::u16string_view text, std::size_t start) {
    const auto breakClass = [](char16_t unit) {
        return u_getIntPropertyValue(unit, UCHAR_GRAPHEME_CLUSTER_BREAK);
    };
    const char16_t unit = text[start];
    if (U16_IS_SURROGATE(unit)) {
        return false;
    }
    const auto own = breakClass(unit);
    if (own != U_GCB_OTHER && own != U_GCB_LV && own != U_GCB_LVT) {
        return false;
    }
    if (start + 1 == text.size()) {
        return true;
    }
    const char16_t next = text[start + 1];
    if (U16_IS_SURROGATE(next)) {
        return false;
    }
    const auto following = breakClass(next);
    return following != U_GCB_EXTEND && following != U_GCB_ZWJ && following != U_GCB_SPACING_MARK &&
           following != U_GCB_V && following != U_GCB_T;
}

void appendMapped(NormalizedDuePhraseText& result, std::size_t units, int32_t start, int32_t end) {
    for (std::size_t unit = 0; unit < units; ++unit) {
        result.startMap.push_back(start);
        result.endMap.push_back(end);
    }
}

}  // namespace

NormalizedDuePhraseText normalizeDuePhraseText(std::string_view title, DuePhraseLocale locale) {
    const std::u16string utf16 = toUtf16(title);
    const auto length = static_cast<int32_t>(utf16.size());
    const icu::UnicodeString typed(false, utf16.data(), length);
    NormalizedDuePhraseText result;
    result.text.reserve(utf16.size());
    result.startMap.reserve(utf16.size());
    result.endMap.reserve(utf16.size());
    // Set up only for a title with a cluster beyond ASCII. Where it already stands at `start` it
    // steps on, cheaper than seeking.
    icu::BreakIterator* breaks = nullptr;
    int32_t breaksAt = 0;
    for (int32_t start = 0; start < length;) {
        int32_t end = start + 1;
        if (!isAsciiCluster(utf16, static_cast<std::size_t>(start)) &&
            !isSimpleCluster(utf16, static_cast<std::size_t>(start))) {
            if (breaks == nullptr) {
                breaks = &threadCharacterBreaks();
                breaks->setText(typed);
            }
            end = breaksAt == start ? breaks->next() : breaks->following(start);
            breaksAt = end;
        }
        const UChar32 first = typed.char32At(start);
        if (start + U16_LENGTH(first) == end &&
            (isPlainAscii(first, locale) || isUnchanged(first, locale))) {
            const UChar32 scalar = first >= u'A' && first <= u'Z' ? first + (u'a' - u'A') : first;
            const auto units = static_cast<std::size_t>(end - start);
            if (units == 1) {
                result.text.push_back(static_cast<char16_t>(scalar));
            } else {
                result.text.push_back(U16_LEAD(scalar));
                result.text.push_back(U16_TRAIL(scalar));
            }
            appendMapped(result, units, start, end);
            start = end;
            continue;
        }
        const icu::UnicodeString piece =
            normalizedCluster(typed.tempSubStringBetween(start, end), locale);
        result.text.append(piece.getBuffer(), static_cast<std::size_t>(piece.length()));
        appendMapped(result, static_cast<std::size_t>(piece.length()), start, end);
        start = end;
    }
    return result;
}

}  // namespace quorla::domain
