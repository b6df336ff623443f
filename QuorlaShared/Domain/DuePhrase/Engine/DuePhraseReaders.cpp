#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain::DuePhraseReaders {
namespace {

// Word lists keyed by the NFC form of their words in UTF-16, as nfcText gives a word to look up.
template <class Value>
std::map<std::u16string, Value, std::less<>> nfcMap(
    const std::vector<std::pair<std::string, Value>>& words) {
    std::map<std::u16string, Value, std::less<>> map;
    for (const auto& [word, value] : words) {
        map.emplace(toUtf16(toNfc(word)), value);
    }
    return map;
}

std::set<std::u16string, std::less<>> nfcSet(const std::vector<std::string>& words) {
    std::set<std::u16string, std::less<>> set;
    for (const auto& word : words) {
        set.insert(toUtf16(toNfc(word)));
    }
    return set;
}

// True when `text` is in NFC as it is: ASCII always, and nearly every other word of a normalised
// title by the normaliser's quick check.
bool isNfc(std::u16string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; })) {
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) &&
           nfc->quickCheck(
               icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())), status) ==
               UNORM_YES &&
           U_SUCCESS(status);
}

// `text` in NFC: itself where isNfc, else normalised into `storage`.
std::u16string_view nfcText(std::u16string_view text, std::u16string& storage) {
    if (isNfc(text)) {
        return text;
    }
    storage = toUtf16(toNfc(fromUtf16(text)));
    return storage;
}

std::optional<std::int64_t> minuteOf(const DuePhraseRuleContext& context,
                                     const NumberFallback& fallback) {
    if (groupText(context, "half")) {
        return 30;
    }
    if (groupText(context, "quarter")) {
        return 15;
    }
    if (groupText(context, "threeQuarters")) {
        return 45;
    }
    return numberParse(groupText(context, "minute").value_or(u"0"), fallback);
}

// A letter, mark or number, the scalars words are made of; ASCII without asking ICU.
bool isWordScalar(UChar32 scalar) {
    if (scalar < 0x80) {
        const UChar32 lower = scalar | 0x20;
        return (lower >= 'a' && lower <= 'z') || (scalar >= '0' && scalar <= '9');
    }
    return (U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// isTrimmableWhitespace of one unit, ASCII without a call: every whitespace scalar is one unit,
// and no surrogate half is one.
bool isWhitespaceUnit(char16_t unit) {
    if (unit < 0x80) {
        return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
    }
    return isTrimmableWhitespace(unit);
}

// Whether `trimmed` ends in `ending`, which with `wholeWord` and a first letter, mark or number
// must not follow another. Asked of every ending of a list, so the last unit, which tells most
// endings apart, is compared before the rest.
bool endsInEnding(std::u16string_view trimmed, const std::u16string& ending, bool wholeWord) {
    if (ending.empty()) {
        return true;
    }
    if (trimmed.size() < ending.size() || trimmed.back() != ending.back() ||
        !trimmed.ends_with(ending)) {
        return false;
    }
    auto before = static_cast<int32_t>(trimmed.size() - ending.size());
    if (!wholeWord || before == 0 || !isWordScalar(ending.front())) {
        return true;
    }
    UChar32 previous = 0;
    U16_PREV(trimmed.data(), 0, before, previous);
    return !isWordScalar(previous);
}

}  // namespace

EndPattern::Endings::Endings(std::vector<std::u16string> endings) : texts_(std::move(endings)) {
    for (const auto& ending : texts_) {
        if (ending.empty()) {
            hasEmpty_ = true;
        } else {
            lastLowBytes_.set(ending.back() & 0xFFU);
        }
    }
}

std::string concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const auto piece : pieces) {
        text.append(piece);
    }
    return text;
}

std::string nfcKey(std::u16string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; })) {
        return std::string(text.begin(), text.end());
    }
    return isNfc(text) ? fromUtf16(text) : toNfc(fromUtf16(text));
}

bool matches(std::string_view pattern, std::u16string_view text) {
    return DuePhrasePattern::test(pattern, text);
}

// The text, and the tail as well, has a match exactly when it has one of at most maxWords words.
// Such a match starts after the scalar the tail starts with, else it would hold that scalar's
// word and the words after it, one too many; and after that scalar a match sees only the tail,
// since kBoundaryStart tests the scalar before the match. So both have one or neither has.
bool endMatches(const EndPattern& end, std::u16string_view text) {
    if (!end.endings.empty()) {
        std::u16string_view trimmed = text;
        while (!trimmed.empty() && isWhitespaceUnit(trimmed.back())) {
            trimmed.remove_suffix(1);
        }
        if (!end.endings.mayEnd(trimmed) ||
            !std::ranges::any_of(end.endings.texts(), [&](const std::u16string& ending) {
                return endsInEnding(trimmed, ending, end.wholeWordEndings);
            })) {
            return false;
        }
        if (end.decidedByEndings) {
            return true;
        }
    }
    return DuePhrasePattern::test(end.pattern,
                                  end.maxWords ? lastWords(text, *end.maxWords) : text);
}

std::u16string_view lastWords(std::u16string_view text, std::size_t words) {
    std::size_t seen = 0;
    bool inWord = false;
    auto index = static_cast<int32_t>(text.size());
    while (index > 0) {
        UChar32 scalar = 0;
        U16_PREV(text.data(), 0, index, scalar);
        const bool wordScalar = isWordScalar(scalar);
        if (wordScalar && !inWord && ++seen > words) {
            return text.substr(static_cast<std::size_t>(index));
        }
        inWord = wordScalar;
    }
    return text;
}

// Scanned backwards rather than searched for: whitespace is never a letter or mark, so the word
// is the whole run of letters and marks before the trailing whitespace.
std::optional<std::u16string_view> lastWordBefore(const DuePhraseRuleContext& context) {
    const std::u16string_view before = context.before;
    auto end = static_cast<int32_t>(before.size());
    // Every whitespace scalar is a single unit, and no surrogate half is one.
    while (end > 0 && isTrimmableWhitespace(before[static_cast<std::size_t>(end) - 1])) {
        --end;
    }
    int32_t start = end;
    while (start > 0) {
        int32_t previous = start;
        UChar32 scalar = 0;
        U16_PREV(before.data(), 0, previous, scalar);
        if ((U_GET_GC_MASK(scalar) & (U_GC_L_MASK | U_GC_M_MASK)) == 0) {
            break;
        }
        start = previous;
    }
    if (start == end) {
        return std::nullopt;
    }
    return before.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::optional<std::int64_t> decimalParse(std::u16string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated negatively, so that the most negative 64-bit value parses too.
    std::int64_t value = 0;
    for (const char16_t unit : text) {
        if (unit < u'0' || unit > u'9') {
            return std::nullopt;
        }
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_sub_overflow(value, unit - u'0', &value)) {
            return std::nullopt;
        }
    }
    if (negative) {
        return value;
    }
    if (value == std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return -value;
}

std::optional<std::int64_t> numberParse(std::u16string_view text, const NumberFallback& fallback) {
    if (auto value = decimalParse(text)) {
        return value;
    }
    return fallback(text);
}

std::optional<std::int64_t> noNumber(std::u16string_view) {
    return std::nullopt;
}

std::u16string meridiemKey(std::u16string_view text) {
    std::u16string key;
    for (const char16_t unit : text) {
        if (unit != u'.' && !isTrimmableWhitespace(unit)) {
            key += unit;
        }
    }
    return key;
}

std::optional<std::int64_t> hourIn24(std::int64_t hour, DuePhraseMeridiem meridiem) {
    if (hour < 0 || hour > 12) {
        return std::nullopt;
    }
    const bool twelve = hour == 12;
    const bool zero = hour == 0;
    const std::int64_t afternoon = hour + 12;
    switch (meridiem) {
        case DuePhraseMeridiem::am:
            return twelve ? 0 : hour;
        case DuePhraseMeridiem::pm:
            return twelve || zero ? 12 : afternoon;
        case DuePhraseMeridiem::evening:
            return zero ? std::nullopt : std::optional(twelve ? 12 : afternoon);
        case DuePhraseMeridiem::noon:
            if (twelve) {
                return 12;
            }
            if (zero || (hour >= 7 && hour <= 10)) {
                return std::nullopt;
            }
            return hour == 11 ? 11 : afternoon;
        case DuePhraseMeridiem::night:
            return twelve || zero ? std::nullopt : std::optional(afternoon);
        case DuePhraseMeridiem::overnight:
            if (zero) {
                return std::nullopt;
            }
            return twelve ? 0 : (hour <= 6 ? hour : afternoon);
        case DuePhraseMeridiem::brazilianNight:
            if (zero) {
                return std::nullopt;
            }
            return twelve ? 0 : (hour <= 5 ? hour : afternoon);
    }
    return std::nullopt;
}

Accept acceptAll() {
    return [](const DuePhraseRuleContext&) { return true; };
}

Accept beforeDoesNotMatch(std::string pattern) {
    return [pattern = std::move(pattern)](const DuePhraseRuleContext& context) {
        return !DuePhrasePattern::test(pattern, context.before);
    };
}

Accept afterDoesNotMatch(std::string pattern) {
    return [pattern = std::move(pattern)](const DuePhraseRuleContext& context) {
        return !DuePhrasePattern::test(pattern, context.after);
    };
}

DuePhraseReader offsetReader(std::int64_t days) {
    return [days](const DuePhraseRuleContext&) -> std::optional<DuePhraseValue> {
        return DuePhraseDate{DuePhraseOffset{days}, false};
    };
}

DuePhraseReader guardedOffsetReader(Accept accept, std::int64_t days) {
    return [accept = std::move(accept),
            days](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (!accept(context)) {
            return std::nullopt;
        }
        return DuePhraseDate{DuePhraseOffset{days}, false};
    };
}

DuePhraseReader weekdayReader(const WordValues& names, const std::vector<std::string>& vetoWords,
                              Accept accept, const std::vector<std::string>& weakNames) {
    return [names = nfcMap(names), vetoWords = nfcSet(vetoWords), accept = std::move(accept),
            weakNames = nfcSet(weakNames)](
               const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        const auto weekdayText = groupText(context, "weekday");
        if (!weekdayText) {
            return std::nullopt;
        }
        std::u16string storage;
        const std::u16string_view weekdayKey = nfcText(*weekdayText, storage);
        const auto weekday = names.find(weekdayKey);
        if (weekday == names.end()) {
            return std::nullopt;
        }
        // Most tables veto no word and weaken no name; their hits skip both lookups.
        if (!vetoWords.empty()) {
            const std::u16string_view word = lastWordBefore(context).value_or(u"");
            std::u16string wordStorage;
            if (vetoWords.contains(nfcText(word, wordStorage))) {
                return std::nullopt;
            }
        }
        if (!accept(context)) {
            return std::nullopt;
        }
        const bool weak = !weakNames.empty() && !groupText(context, "preposition") &&
                          weakNames.contains(weekdayKey);
        if (groupText(context, "nextWeek")) {
            return DuePhraseDate{DuePhraseNextWeekday{weekday->second}, weak};
        }
        return DuePhraseDate{DuePhraseWeekday{weekday->second}, weak};
    };
}

DuePhraseReader timeReader(Accept accept, NumberFallback numberFallback,
                           const MeridiemWords& meridiems) {
    return [accept = std::move(accept), numberFallback = std::move(numberFallback),
            meridiems = nfcMap(meridiems)](
               const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        if (!accept(context)) {
            return std::nullopt;
        }
        const auto hourText = groupText(context, "hour");
        if (!hourText) {
            return std::nullopt;
        }
        std::optional<std::int64_t> hour = numberParse(*hourText, numberFallback);
        if (!hour) {
            return std::nullopt;
        }
        const auto meridiemText = groupText(context, "meridiem");
        if (meridiemText) {
            const std::u16string key = meridiemKey(*meridiemText);
            std::u16string storage;
            const auto meridiem = meridiems.find(nfcText(key, storage));
            hour = meridiem == meridiems.end() ? std::nullopt : hourIn24(*hour, meridiem->second);
        } else if (*hour >= 24) {
            hour.reset();
        }
        const auto minute = minuteOf(context, numberFallback);
        if (!hour || !minute || *minute >= 60) {
            if (meridiemText) {
                return DuePhraseBlocked{};
            }
            return std::nullopt;
        }
        return DuePhraseTime{*hour, *minute};
    };
}

}  // namespace quorla::domain::DuePhraseReaders
