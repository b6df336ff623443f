/*
 * Holds, per locale, the words and regex pieces that surround a day, a month and a year, and hands
 * them out by lookup. The rows sit in one constant map, built on the first call. Lookups return
 * copies of a row's parts, while the Korean month list is returned by reference. The pieces are
 * made to be joined: DuePhraseCalendarRules puts them in the order lead, day, daySuffix,
 * monthLead, month, year, after, with rangeWords between the two ends of a range.
 */
#include "Domain/DuePhrase/Locales/DuePhraseCalendarLocales.h"

#include <map>
#include <string_view>

#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"

namespace quorla::domain::DuePhraseCalendarLocales {
namespace {

// The text pieces of a row are regex source, except the month names, which are plain text that
// gets its dots escaped later. So "tgl\.?" escapes its own dot and "ม.ค." does not.
struct CalendarStyle {
    // An alternation without brackets of its own, since numericDateRules wraps it in a group. None
    // leaves the locale without dotted dates, as in the Thai row.
    std::optional<std::string> articleWords;
    // The months run from January to December, because the position gives the month number, and
    // "|" parts the spellings of one month. A spelling may occur only once in a row: monthNameMap
    // aborts on a repeat.
    DuePhraseGrammar::NamedCalendar calendar;
};

// Optional groups carry their own whitespace, so that an absent part leaves no space to be
// matched: with the French year piece both "15 mars" and "15 mars 2026" fit. The year group keeps
// the name `year`, which readCalendarDate asks for. Only Vietnamese sets numericMonth, which lets
// digits stand where the month name would, as in "15 tháng 3".
const std::map<DuePhraseLocale, CalendarStyle>& calendarStyles() {
    static const std::map<DuePhraseLocale, CalendarStyle> styles{
        {DuePhraseLocale::fr,
         {"le|du|au",
          {.months = {"janvier|janv|jan", "février|fevrier|févr|fevr|fév|fev", "mars|mar",
                      "avril|avr", "mai", "juin", "juillet|juill|juil", "août|aout",
                      "septembre|sept|sep", "octobre|oct", "novembre|nov",
                      "décembre|decembre|déc|dec"},
           .lead = R"((?:(?:le|du|de|au)\s+)?)",
           .monthLead = R"(\s+)",
           .rangeWords = R"(\s+(?:au|[aà])\s+)",
           .daySuffix = "(?:er)?",
           .year = R"((?:\s+(?<year>\d{4}))?)",
           .after = "",
           .numericMonth = false}}},
        {DuePhraseLocale::ptBR,
         {R"(dia|no\s+dia)",
          {.months = {"janeiro|jan", "fevereiro|fev", "marco|mar", "abril|abr", "maio|mai",
                      "junho|jun", "julho|jul", "agosto|ago", "setembro|set", "outubro|out",
                      "novembro|nov", "dezembro|dez"},
           .lead = R"((?:(?:dia|de|do\s+dia)\s+)?)",
           .monthLead = R"(\s+(?:de\s+)?)",
           .rangeWords = R"(\s+(?:a|ate|ao\s+dia)\s+)",
           .daySuffix = DuePhraseReaders::concat({R"((?:°|o)", DuePhraseReaders::kWordEnd, ")?"}),
           .year = R"((?:\s+(?:de\s+)?(?<year>\d{4}))?)",
           .after = "",
           .numericMonth = false}}},
        {DuePhraseLocale::id,
         {R"(tanggal|tgl\.?)",
          {.months = {"januari|jan", "februari|feb", "maret|mar", "april|apr", "mei", "juni|jun",
                      "juli|jul", "agustus|agu|ags|agt", "september|sep|sept", "oktober|okt",
                      "november|nov", "desember|des"},
           .lead =
               R"((?:(?:dari|pada|sampai|hingga|paling\s+lambat)\s+)?(?:(?:tanggal|tgl\.?)\s+)?)",
           .monthLead = R"(\s+)",
           .rangeWords = R"(\s+(?:sampai|hingga|s\.?\s*d\.?)\s+)",
           .daySuffix = "",
           .year = R"((?:\s+(?<year>\d{4}))?)",
           .after = "",
           .numericMonth = false}}},
        {DuePhraseLocale::de,
         {R"(am|den|zum|bis\s+zum)",
          {.months = {"januar|jan", "februar|feb", "märz|maerz|mär|mrz", "april|apr", "mai",
                      "juni|jun", "juli|jul", "august|aug", "september|sept|sep", "oktober|okt",
                      "november|nov", "dezember|dez"},
           .lead = R"((?:(?:am|den|vom|zum|bis\s+zum)\s+)?)",
           .monthLead = R"(\s*)",
           .rangeWords = R"(\s+bis(?:\s+zum)?\s+)",
           .daySuffix = R"(\.?)",
           .year = R"((?:\s+(?<year>\d{4}))?)",
           .after = "",
           .numericMonth = false}}},
        {DuePhraseLocale::vi,
         {"ngày",
          {.months = {"giêng|một", "hai", "ba", "tư|bốn", "năm", "sáu", "bảy", "tám", "chín",
                      "mười", "mười một", "mười hai|chạp"},
           .lead = R"((?:(?:từ|vào|trước|đến|tới)\s+)?(?:ngày\s+)?)",
           .monthLead = R"(\s+(?:tháng|thg\.?|th\.?|t)\s*)",
           .rangeWords = R"(\s+(?:đến|tới)\s+(?:ngày\s+)?)",
           .daySuffix = "",
           .year = R"((?:\s+(?:năm\s+)?(?<year>\d{4}))?)",
           .after = "",
           .numericMonth = true}}},
        {DuePhraseLocale::tr,
         {"tarihinde",
          {.months = {"ocak|oca", "şubat|şub", "mart|mar", "nisan|nis", "mayıs|may", "haziran|haz",
                      "temmuz|tem", "ağustos|ağu", "eylül|eyl", "ekim|eki", "kasım|kas",
                      "aralık|ara"},
           .lead = "",
           .monthLead = R"(\s+)",
           .rangeWords = R"(\s+ile\s+)",
           .daySuffix = R"(\.?)",
           .year = R"((?:\s+(?<year>\d{4}))?)",
           .after = R"((?:['’]?(?:[dt][ae](?:n)?|y?[ae]))?)",
           .numericMonth = false}}},
        {DuePhraseLocale::th,
         {std::nullopt,
          {.months = {"มกราคม|ม.ค.", "กุมภาพันธ์|ก.พ.", "มีนาคม|มี.ค.", "เมษายน|เม.ย.", "พฤษภาคม|พ.ค.",
                      "มิถุนายน|มิ.ย.", "กรกฎาคม|ก.ค.", "สิงหาคม|ส.ค.", "กันยายน|ก.ย.", "ตุลาคม|ต.ค.",
                      "พฤศจิกายน|พ.ย.", "ธันวาคม|ธ.ค."},
           .lead = R"((?:(?:ภายใน|ก่อน|ใน)\s*)?(?:วันที่\s*)?)",
           .monthLead = R"(\s*)",
           .rangeWords = R"(\s*(?:ถึง|〜)\s*(?:วันที่\s*)?)",
           .daySuffix = "",
           .year = std::string(DuePhraseCalendarRules::kThaiYear),
           .after = "",
           .numericMonth = false}}},
    };
    return styles;
}

}  // namespace

// None stands both for a locale without a row and for a row without such words.
std::optional<std::string> articleWords(DuePhraseLocale locale) {
    const auto& styles = calendarStyles();
    const auto style = styles.find(locale);
    return style == styles.end() ? std::nullopt : style->second.articleWords;
}

// Returns a copy, so the caller may change or keep it without touching the shared row.
std::optional<DuePhraseGrammar::NamedCalendar> namedCalendar(DuePhraseLocale locale) {
    const auto& styles = calendarStyles();
    const auto style = styles.find(locale);
    if (style == styles.end()) {
        return std::nullopt;
    }
    return style->second.calendar;
}

// The position gives the month number here too: 유월, in sixth place, is month 6.
const std::vector<std::string>& koreanMonths() {
    static const std::vector<std::string> months{"일월", "이월", "삼월",   "사월",
                                                 "오월", "유월", "칠월",   "팔월",
                                                 "구월", "시월", "십일월", "십이월"};
    return months;
}

}  // namespace quorla::domain::DuePhraseCalendarLocales
