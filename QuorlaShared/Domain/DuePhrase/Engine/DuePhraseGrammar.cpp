/*
 * Builds the grammar of each locale and finds a grammar by locale or a locale by grammar. For each
 * locale, assemble takes the locale's own table and, where an excluded-weekday pattern exists,
 * adds the shared calendar rules and the wrapped pattern. The results sit in one static array, in
 * the order of kAllDuePhraseLocales, built on the first call of grammar() or localeOf(). Both
 * lookups depend on that order, and localeOf also on the array staying at one address.
 */
#include "Domain/DuePhrase/Engine/DuePhraseGrammar.h"

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/DuePhrase/Locales/DuePhraseArabicRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseChineseRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseEnglishRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseFrenchRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseGermanRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseHindiRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseIndonesianRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseItalianRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseJapaneseRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseKoreanRules.h"
#include "Domain/DuePhrase/Locales/DuePhrasePortugueseRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseSpanishRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseThaiRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseTurkishRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseVietnameseRules.h"

namespace quorla::domain {
namespace {

// Patterns recognising a recurring or past weekday phrase, for the locales that write explicit
// dates after one. Built once, on first use; magic statics make that thread-safe.
const std::map<DuePhraseLocale, std::string>& excludedWeekdayPatterns() {
    // An entry here does two things in assemble: it sets the excluded-weekday pattern and it
    // brings in the shared calendar rules. The locales ja, en, zhHans, hi, ar, es and it have no
    // entry and keep their table as it is. Several patterns have a "|" at the top level, as in
    // French, where one side takes "chaque lundi" and the other "lundi dernier", so a pattern must
    // be grouped before anything is joined to it.
    static const std::map<DuePhraseLocale, std::string> patterns{
        {DuePhraseLocale::zhHant,
         R"((?:每(?:逢|個)?|[上前](?:一?個)?|上上|這(?:個)?|本|隔(?:個)?)\s*(?:週|周|星期|禮拜)[一二三四五六日天])"},
        {DuePhraseLocale::fr,
         R"((?:chaque|le|les)\s+(?:lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche)s?|)"
         R"((?:lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche)\s+)"
         R"((?:dernier|pass[eé]|pr[eé]c[eé]dent))"},
        {DuePhraseLocale::ptBR,
         R"((?:(?:a\s+)?cada|tod[oa]s?(?:\s+[oa]s?)?|ultim[oa]|[oa]s|pel[oa]s)\s+)"
         R"((?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?(?:[- ]feiras?)?|)"
         R"((?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?(?:[- ]feiras?)?\s+)"
         R"((?:passad[oa]s?|anterior|retrasad[oa]))"},
        {DuePhraseLocale::id,
         R"((?:setiap|tiap)\s+(?:hari\s+)?(?:senin|selasa|rabu|kamis|jumat|sabtu|minggu)|)"
         R"((?:senin|selasa|rabu|kamis|jumat|sabtu|minggu)\s+(?:(?:minggu|pekan|yang)\s+)?)"
         R"((?:lalu|kemarin|silam|sebelumnya))"},
        {DuePhraseLocale::de,
         R"((?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|letzt(?:en|em|er)|vorig(?:en|em|er)|)"
         R"(vergangen(?:en|em|er)|alle)\s+)"
         R"((?:montag|dienstag|mittwoch|donnerstag|freitag|samstag|sonnabend|sonntag)|)"
         R"((?:montag|dienstag|mittwoch|donnerstag|freitag|samstag|sonnabend|sonntag))"
         R"((?:s|\s+(?:letzter|voriger|vergangener)\s+woche))"},
        {DuePhraseLocale::vi,
         R"((?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|hàng)\s+(?:ngày|tuần)|tuần\s+(?:trước|rồi|qua)))"
         R"(\s+(?:vào\s+)?(?:thứ\s+(?:hai|ba|tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+nhật)|)"
         R"((?:thứ\s+(?:hai|ba|tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+nhật)\s+)"
         R"((?:tuần\s+(?:trước|rồi|qua)|(?:hằng|hàng)\s+tuần|vừa\s+rồi|trước|đã\s+qua))"},
        {DuePhraseLocale::tr,
         R"((?:her(?:\s+hafta)?|geçen(?:\s+hafta)?|geçtiğimiz|önceki)\s+)"
         R"((?:pazartesi|salı|çarşamba|perşembe|cuma|cumartesi|pazar)|)"
         R"((?:pazartesi|salı|çarşamba|perşembe|cuma|cumartesi|pazar)(?:leri|ları|\s+günleri))"},
        {DuePhraseLocale::ko,
         R"((?:매\s*주(?:일)?|매일|매월(?:\s*(?:첫째|둘째|셋째|넷째|다섯째))?|매|지난(?:\s*주)?|)"
         R"(저번(?:\s*주)?)\s*[월화수목금토일]요일|[월화수목금토일]요일마다)"},
        {DuePhraseLocale::th,
         R"((?:(?:ทุก(?:\s*ๆ)?|แต่ละ)\s*(?:วัน\s*)?(?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|อาทิตย์)|)"
         R"((?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|อาทิตย์)\s*(?:ที่แล้ว|ที่ผ่านมา)))"},
    };
    return patterns;
}

// Each locale's own table: rules, suffix and word boundaries. Adding a locale is adding its
// table here.
DuePhraseGrammar table(DuePhraseLocale locale) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a locale without a table.
    switch (locale) {
        case DuePhraseLocale::ja:
            return DuePhraseJapaneseRules::table();
        case DuePhraseLocale::en:
            return DuePhraseEnglishRules::table();
        case DuePhraseLocale::zhHans:
            return DuePhraseChineseRules::simplifiedTable();
        case DuePhraseLocale::zhHant:
            return DuePhraseChineseRules::traditionalTable();
        case DuePhraseLocale::hi:
            return DuePhraseHindiRules::table();
        case DuePhraseLocale::ar:
            return DuePhraseArabicRules::table();
        case DuePhraseLocale::es:
            return DuePhraseSpanishRules::table();
        case DuePhraseLocale::it:
            return DuePhraseItalianRules::table();
        case DuePhraseLocale::fr:
            return DuePhraseFrenchRules::table();
        case DuePhraseLocale::ptBR:
            return DuePhrasePortugueseRules::table();
        case DuePhraseLocale::id:
            return DuePhraseIndonesianRules::table();
        case DuePhraseLocale::de:
            return DuePhraseGermanRules::table();
        case DuePhraseLocale::vi:
            return DuePhraseVietnameseRules::table();
        case DuePhraseLocale::tr:
            return DuePhraseTurkishRules::table();
        case DuePhraseLocale::ko:
            return DuePhraseKoreanRules::table();
        case DuePhraseLocale::th:
            return DuePhraseThaiRules::table();
    }
    // Reached only when no case matches; the grammar is then empty, with no rules at all.
    return {};
}

// The table of `locale` with the shared calendar rules put first where the locale has an
// excluded-weekday pattern.
DuePhraseGrammar assemble(DuePhraseLocale locale) {
    DuePhraseGrammar grammar = table(locale);
    const auto& patterns = excludedWeekdayPatterns();
    if (const auto excluded = patterns.find(locale); excluded != patterns.end()) {
        // Starting from the shared rules puts them ahead of the locale's own, and since rule order
        // breaks ties, they win a tie against them.
        std::vector<DuePhraseRule> rules = DuePhraseCalendarRules::calendarRules(locale);
        // The locale's rules are moved, not copied, which leaves husks in `grammar.rules`; the
        // assignment below replaces them.
        rules.insert(rules.end(), std::make_move_iterator(grammar.rules.begin()),
                     std::make_move_iterator(grammar.rules.end()));
        grammar.rules = std::move(rules);
        // The group keeps the alternatives together: without it the boundary would bind to the
        // first one only and the tail to the last. The tail lets whitespace, commas and an opening
        // bracket stand between the weekday phrase and the end of the text, so "chaque lundi, ("
        // still matches in French. The boundary is added only for locales whose table asks for it,
        // in line with their other matches.
        grammar.excludedCalendarWeekday =
            std::string(grammar.wordBoundary ? DuePhraseReaders::kBoundaryStart : "") +
            "(?:" + excluded->second + R"()[\s,、(]*$)";
    }
    return grammar;
}

// A locale's grammar sits at the place the enumeration gives it, so that finding it is an index.
static_assert([] {
    // Reordering the enumeration or the list without the other stops the build here; otherwise a
    // locale would be served the grammar of another.
    for (std::size_t index = 0; index < kAllDuePhraseLocales.size(); ++index) {
        if (static_cast<std::size_t>(kAllDuePhraseLocales[index]) != index) {
            return false;
        }
    }
    return true;
}());

// Assembling builds every rule and reader of a locale; titles are parsed far more often than
// that, so all grammars are assembled once, on first use, and shared read-only, by locale.
const std::array<DuePhraseGrammar, kAllDuePhraseLocales.size()>& assembledGrammars() {
    // The lambda fills a local array and the static is set from its result, so no caller sees a
    // half-built one. The first caller pays for all locales while concurrent callers wait, and if
    // assembling throws, the next call starts again. Afterwards the elements never move, which the
    // references given out rely on.
    static const std::array<DuePhraseGrammar, kAllDuePhraseLocales.size()> grammars = [] {
        std::array<DuePhraseGrammar, kAllDuePhraseLocales.size()> assembled;
        for (std::size_t index = 0; index < assembled.size(); ++index) {
            assembled[index] = assemble(kAllDuePhraseLocales[index]);
        }
        return assembled;
    }();
    return grammars;
}

}  // namespace

// An outside value ends in std::out_of_range. Callers that later need localeOf must hold on to the
// reference, since a copy lives at another address and is not recognised.
const DuePhraseGrammar& DuePhraseGrammar::grammar(DuePhraseLocale locale) {
    // at(), as a value outside the enumeration is refused rather than read past the array.
    return assembledGrammars().at(static_cast<std::size_t>(locale));
}

std::optional<DuePhraseLocale> DuePhraseGrammar::localeOf(const DuePhraseGrammar& grammar) {
    // Asking about a foreign grammar also assembles all locales if that has not happened yet.
    const auto& grammars = assembledGrammars();
    // Ordered as pointers are, so that any other grammar compares outside the array.
    const std::less<const DuePhraseGrammar*> before;
    // The start of the array is included and its end is not. The built-in comparison gives no
    // dependable order for pointers to unrelated objects, while std::less does.
    if (before(&grammar, grammars.data()) || !before(&grammar, grammars.data() + grammars.size())) {
        return std::nullopt;
    }
    // Subtracting the pointers is defined only within one array, so this must follow the range
    // check. The distance is the element's index, and the same index in the list names its locale.
    return kAllDuePhraseLocales[static_cast<std::size_t>(&grammar - grammars.data())];
}

}  // namespace quorla::domain
