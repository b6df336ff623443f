#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucpmap.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <optional>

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

// The normalised form of the one-scalar cluster `scalar`, found without ICU's normalisers where
// that is certain to change nothing but ASCII case.
icu::UnicodeString normalizedScalar(UChar32 scalar, DuePhraseLocale locale) {
    if (isPlainAscii(scalar, locale) || isUnchanged(scalar, locale)) {
        return icu::UnicodeString(scalar >= u'A' && scalar <= u'Z' ? scalar + (u'a' - u'A')
                                                                   : scalar);
    }
    return normalizedCluster(icu::UnicodeString(scalar), locale);
}

std::u16string_view unitsOf(const icu::UnicodeString& text) {
    return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

// What a BMP unit tells about the grapheme rules on its own. A unit that stands alone (no break
// class of its own, or a Hangul syllable) joins what follows only when that extends it; a unit
// that may extend joins what comes before it (an extending mark, a joiner, a spacing mark, the
// vowel or trailing jamo a syllable takes) or is a surrogate, whose scalar's class one unit does
// not tell. So wherever in a title a unit that stands alone meets one that does not extend, a
// cluster ends between them.
constexpr std::uint8_t kStandsAlone = 1;
constexpr std::uint8_t kMayExtend = 2;
// Finer, for stretches made only of them: a unit of no break class of its own, and an extending
// or spacing mark that is no virama (combining class 9), across which the break iterator joins
// consonants into one cluster.
constexpr std::uint8_t kOther = 8;
constexpr std::uint8_t kMark = 16;
constexpr std::uint8_t kViramaClass = 9;

std::uint8_t breakFacts(uint32_t breakClass) {
    switch (breakClass) {
        case U_GCB_OTHER:
            return kStandsAlone | kOther;
        case U_GCB_LV:
        case U_GCB_LVT:
            return kStandsAlone;
        case U_GCB_EXTEND:
        case U_GCB_SPACING_MARK:
            return kMayExtend | kMark;
        case U_GCB_ZWJ:
        case U_GCB_V:
        case U_GCB_T:
            return kMayExtend;
        default:
            return 0;
    }
}

using UnitBreakFacts = std::array<std::uint8_t, 0x10000>;

// Filled once from ICU's break classes, range by range.
const UnitBreakFacts& unitBreakFacts() {
    static const UnitBreakFacts facts = [] {
        UErrorCode status = U_ZERO_ERROR;
        const UCPMap* classes = u_getIntPropertyMap(UCHAR_GRAPHEME_CLUSTER_BREAK, &status);
        requireIcuSuccess(status, "the grapheme break classes");
        UnitBreakFacts result{};
        for (UChar32 first = 0; first <= 0xFFFF;) {
            uint32_t breakClass = 0;
            const UChar32 last =
                std::min<UChar32>(ucpmap_getRange(classes, first, UCPMAP_RANGE_NORMAL, 0, nullptr,
                                                  nullptr, &breakClass),
                                  0xFFFF);
            std::fill(result.begin() + first, result.begin() + last + 1, breakFacts(breakClass));
            first = last + 1;
        }
        std::fill(result.begin() + 0xD800, result.begin() + 0xE000, kMayExtend);
        for (UChar32 unit = 0; unit <= 0xFFFF; ++unit) {
            if (u_getCombiningClass(unit) == kViramaClass) {
                result[static_cast<std::size_t>(unit)] &= static_cast<std::uint8_t>(~kMark);
            }
        }
        return result;
    }();
    return facts;
}

// What a BMP unit gives as a cluster of its own in one locale: its break facts, with kOneUnit
// when it stands alone and its normalised form is the one unit `unit`.
constexpr std::uint8_t kOneUnit = 4;

struct OneUnitCluster {
    char16_t unit = 0;
    std::uint8_t facts = 0;
};

// The normalised forms of the one-unit clusters of 256 consecutive BMP units in one locale:
// unit `low` gives units[bounds[low], bounds[low + 1]). A unit that never stands alone as a
// cluster gives no units here.
struct OneUnitClusterPage {
    std::array<OneUnitCluster, 256> clusters{};
    std::array<std::uint16_t, 257> bounds{};
    std::u16string units;
};

using PageSlot = std::atomic<const OneUnitClusterPage*>;
using LocalePages = std::array<PageSlot, 256>;

// Built the first time a title needs it and shared by every thread; a thread that loses the race
// to publish a page drops its own copy. Pages live as long as the process.
const OneUnitClusterPage& publishedPage(PageSlot& slot, char16_t first, DuePhraseLocale locale) {
    const UnitBreakFacts& facts = unitBreakFacts();
    auto page = std::make_unique<OneUnitClusterPage>();
    for (std::size_t low = 0; low < 256; ++low) {
        const auto unit = static_cast<char16_t>(first + low);
        page->bounds[low] = static_cast<std::uint16_t>(page->units.size());
        page->clusters[low].facts = facts[unit];
        if ((facts[unit] & kStandsAlone) == 0) {
            continue;
        }
        const icu::UnicodeString normalizedText =
            normalizedScalar(static_cast<UChar32>(unit), locale);
        const std::u16string_view normalized = unitsOf(normalizedText);
        page->units.append(normalized);
        if (normalized.size() == 1) {
            page->clusters[low] = {.unit = normalized.front(),
                                   .facts = static_cast<std::uint8_t>(facts[unit] | kOneUnit)};
        }
    }
    page->bounds[256] = static_cast<std::uint16_t>(page->units.size());
    const OneUnitClusterPage* published = nullptr;
    if (slot.compare_exchange_strong(published, page.get(), std::memory_order_acq_rel,
                                     std::memory_order_acquire)) {
        published = page.release();
    }
    return *published;
}

const OneUnitClusterPage& pageOf(LocalePages& pages, char16_t unit, DuePhraseLocale locale) {
    PageSlot& slot = pages[unit >> 8];
    const OneUnitClusterPage* page = slot.load(std::memory_order_acquire);
    return page != nullptr ? *page
                           : publishedPage(slot, static_cast<char16_t>(unit & 0xFF00), locale);
}

OneUnitCluster oneUnitCluster(LocalePages& pages, char16_t unit, DuePhraseLocale locale) {
    return pageOf(pages, unit, locale).clusters[unit & 0xFF];
}

std::u16string_view oneUnitClusterUnits(LocalePages& pages, char16_t unit, DuePhraseLocale locale) {
    const OneUnitClusterPage& page = pageOf(pages, unit, locale);
    const std::size_t low = unit & 0xFF;
    return std::u16string_view(page.units)
        .substr(page.bounds[low], page.bounds[low + 1] - page.bounds[low]);
}

LocalePages& localePages(DuePhraseLocale locale) {
    static auto* const pages = new std::array<LocalePages, kAllDuePhraseLocales.size()>{};
    return (*pages)[static_cast<std::size_t>(locale)];
}

void appendUnits(NormalizedDuePhraseText& result, std::u16string_view units, int32_t start,
                 int32_t end) {
    result.text.append(units);
    result.startMap.insert(result.startMap.end(), units.size(), start);
    result.endMap.insert(result.endMap.end(), units.size(), end);
}

// Nearly every cluster gives one unit, which takes no call.
void appendCluster(NormalizedDuePhraseText& result, std::u16string_view units, int32_t start,
                   int32_t end) {
    if (units.size() == 1) {
        result.text.push_back(units.front());
        result.startMap.push_back(start);
        result.endMap.push_back(end);
    } else {
        appendUnits(result, units, start, end);
    }
}

// True when normalising `cluster` leaves it as it is: it is in NFKC already, and none of its
// scalars changes when lowercased (no context rule of the root or Turkish lowercasing applies to
// one that does not), when folded as a digit or in the locale step.
bool isUnchangedCluster(const icu::UnicodeString& cluster, DuePhraseLocale locale) {
    UErrorCode status = U_ZERO_ERROR;
    if (normalizer(true).quickCheck(cluster, status) != UNORM_YES || U_FAILURE(status)) {
        return false;
    }
    const bool marksStripped = locale == DuePhraseLocale::es || locale == DuePhraseLocale::it ||
                               locale == DuePhraseLocale::ptBR;
    if (marksStripped &&
        (normalizer(false).quickCheck(cluster, status) != UNORM_YES || U_FAILURE(status))) {
        return false;
    }
    for (int32_t index = 0; index < cluster.length();) {
        const UChar32 scalar = cluster.char32At(index);
        index += U16_LENGTH(scalar);
        if (u_hasBinaryProperty(scalar, UCHAR_CHANGES_WHEN_LOWERCASED) ||
            foldedDigit(scalar) != scalar || (marksStripped && isMark(scalar)) ||
            (locale == DuePhraseLocale::ar && foldedArabic(scalar) != scalar) ||
            (locale == DuePhraseLocale::th && scalar >= 0x0E50 && scalar <= 0x0E59)) {
            return false;
        }
    }
    return true;
}

// True when the grapheme rules break `text` before each of its units of no break class of its
// own and nowhere else: every unit is one of those or an extending or spacing mark, none a virama.
bool breaksBeforeEveryOther(std::u16string_view text, const UnitBreakFacts& facts) {
    return std::all_of(text.begin(), text.end(),
                       [&](char16_t unit) { return (facts[unit] & (kOther | kMark)) != 0; });
}

// Fills `result` with `text` as a title of its own: every cluster from the break iterator, each
// through the whole normalisation, or, with `shortcuts`, from breaksBeforeEveryOther where it
// holds and kept as it is where isUnchangedCluster tells so.
void normalizeByClusters(std::u16string_view text, DuePhraseLocale locale, bool shortcuts,
                         NormalizedDuePhraseText& result) {
    result.text.clear();
    result.startMap.clear();
    result.endMap.clear();
    const icu::UnicodeString typed(false, text.data(), static_cast<int32_t>(text.size()));
    const auto take = [&](int32_t start, int32_t end) {
        const icu::UnicodeString cluster = typed.tempSubStringBetween(start, end);
        if (shortcuts && isUnchangedCluster(cluster, locale)) {
            appendCluster(result, unitsOf(cluster), start, end);
        } else {
            appendCluster(result, unitsOf(normalizedCluster(cluster, locale)), start, end);
        }
    };
    const UnitBreakFacts& facts = unitBreakFacts();
    if (shortcuts && breaksBeforeEveryOther(text, facts)) {
        int32_t start = 0;
        for (int32_t end = 1; end <= typed.length(); ++end) {
            if (end == typed.length() ||
                (facts[text[static_cast<std::size_t>(end)]] & kOther) != 0) {
                take(start, end);
                start = end;
            }
        }
        return;
    }
    icu::BreakIterator& breaks = threadCharacterBreaks();
    breaks.setText(typed);
    for (int32_t start = breaks.first(), end = breaks.next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks.next()) {
        take(start, end);
    }
}

// The long way: every cluster through the whole normalisation.
NormalizedDuePhraseText normalizedWithoutShortcuts(std::u16string_view text,
                                                   DuePhraseLocale locale) {
    NormalizedDuePhraseText result;
    normalizeByClusters(text, locale, false, result);
    return result;
}

// A stretch of a title from one certain cluster end to the next normalises as it would as a
// title of its own: the iterator walks on from a cluster end with nothing before it in mind. A
// title's words with marks recur as it is edited, so each thread keeps the last short stretches
// it normalised, one per slot picked by a hash and checked against the stretch itself.
class RecentStretches {
public:
    const NormalizedDuePhraseText& normalized(std::u16string_view stretch, DuePhraseLocale locale) {
        if (stretch.size() > kUnits) {
            normalizeByClusters(stretch, locale, true, longStretch_);
            return longStretch_;
        }
        std::uint64_t hash = static_cast<std::uint64_t>(locale);
        for (const char16_t unit : stretch) {
            hash = hash * 31 + unit;
        }
        Slot& slot = slots_[(hash * 0x9E3779B97F4A7C15) >> 56];
        if (slot.locale != locale ||
            std::u16string_view(slot.units.data(), slot.length) != stretch) {
            std::copy(stretch.begin(), stretch.end(), slot.units.begin());
            slot.length = stretch.size();
            slot.locale = locale;
            normalizeByClusters(stretch, locale, true, slot.normalized);
        }
        return slot.normalized;
    }

private:
    static constexpr std::size_t kUnits = 12;

    // An empty slot has no units, which no stretch has.
    struct Slot {
        std::array<char16_t, kUnits> units{};
        std::size_t length = 0;
        DuePhraseLocale locale{};
        NormalizedDuePhraseText normalized;
    };

    std::array<Slot, 256> slots_{};
    NormalizedDuePhraseText longStretch_;
};

// Where the units of a result and their maps are written.
struct ResultUnits {
    char16_t* text;
    std::int64_t* startMap;
    std::int64_t* endMap;
};

ResultUnits resized(NormalizedDuePhraseText& result, std::size_t size) {
    result.text.resize(size);
    result.startMap.resize(size);
    result.endMap.resize(size);
    return {.text = result.text.data(),
            .startMap = result.startMap.data(),
            .endMap = result.endMap.data()};
}

}  // namespace

void normalizeDuePhraseText(std::string_view title, DuePhraseLocale locale,
                            NormalizedDuePhraseText& result) {
    thread_local std::u16string typed;
    thread_local RecentStretches stretches;
    toUtf16(title, typed);
    const std::size_t length = typed.size();
    // A line feed extends nothing and is no cluster of one unit: after the title it ends the last
    // cluster as the title's end does and ends a run of such clusters, so the loops below read the
    // units after the current one without a check.
    typed.append(u"\n\n");
    const char16_t* const units = typed.data();
    const UnitBreakFacts& facts = unitBreakFacts();
    LocalePages& pages = localePages(locale);
    const auto endsCluster = [&](std::size_t at) {
        return (facts[units[at - 1]] & kStandsAlone) != 0 && (facts[units[at]] & kMayExtend) == 0;
    };
    // The result keeps room for one more unit per typed unit still to read, so a cluster of one
    // unit that gives one unit is written without a check.
    ResultUnits out = resized(result, length);
    std::size_t written = 0;
    const auto makeRoom = [&](std::size_t count, std::size_t typedLeft) {
        if (const std::size_t needed = written + count + typedLeft; needed > result.text.size()) {
            out = resized(result, std::max(needed, 2 * result.text.size()));
        }
    };
    const auto put = [&](char16_t unit, std::int64_t start, std::int64_t end) {
        out.text[written] = unit;
        out.startMap[written] = start;
        out.endMap[written] = end;
        ++written;
    };
    // Clusters of one unit come from the pages; between them, each stretch of the title up to the
    // next certain cluster end is left to the break iterator. The page of the units below U+0100,
    // which most titles are mostly made of, is looked up once.
    const OneUnitClusterPage& firstPage = pageOf(pages, 0, locale);
    const auto clusterOf = [&](char16_t unit) {
        return unit < 0x100 ? firstPage.clusters[unit] : oneUnitCluster(pages, unit, locale);
    };
    OneUnitCluster current = clusterOf(units[0]);
    for (std::size_t start = 0; start < length;) {
        // A run of clusters of one unit that each give one unit, written at a fixed distance
        // from where they are typed (the difference wraps when earlier clusters vanished).
        const std::size_t shift = written - start;
        OneUnitCluster next = clusterOf(units[start + 1]);
        while ((current.facts & kOneUnit) != 0 && (next.facts & kMayExtend) == 0) {
            out.text[shift + start] = current.unit;
            out.startMap[shift + start] = static_cast<std::int64_t>(start);
            out.endMap[shift + start] = static_cast<std::int64_t>(start + 1);
            current = next;
            ++start;
            next = clusterOf(units[start + 1]);
        }
        written = shift + start;
        if (start == length) {
            break;
        }
        // A cluster of one unit that gives none or several.
        if ((current.facts & kStandsAlone) != 0 && (next.facts & kMayExtend) == 0) {
            const auto clusterStart = static_cast<std::int64_t>(start);
            const std::u16string_view normalized = oneUnitClusterUnits(pages, units[start], locale);
            makeRoom(normalized.size(), length - start - 1);
            for (const char16_t unit : normalized) {
                put(unit, clusterStart, clusterStart + 1);
            }
            ++start;
            current = next;
            continue;
        }
        std::size_t end = std::min(start + 2, length);
        while (end < length && !endsCluster(end)) {
            ++end;
        }
        const NormalizedDuePhraseText& stretch =
            stretches.normalized(std::u16string_view(units + start, end - start), locale);
        makeRoom(stretch.text.size(), length - end);
        const auto offset = static_cast<std::int64_t>(start);
        for (std::size_t unit = 0; unit < stretch.text.size(); ++unit) {
            put(stretch.text[unit], stretch.startMap[unit] + offset, stretch.endMap[unit] + offset);
        }
        start = end;
        current = clusterOf(units[start]);
    }
    resized(result, written);
}

NormalizedDuePhraseText normalizeDuePhraseText(std::string_view title, DuePhraseLocale locale) {
    NormalizedDuePhraseText result;
    normalizeDuePhraseText(title, locale, result);
    return result;
}

NormalizedDuePhraseText normalizeDuePhraseTextWithoutShortcuts(std::string_view title,
                                                               DuePhraseLocale locale) {
    return normalizedWithoutShortcuts(toUtf16(title), locale);
}

}  // namespace quorla::domain
