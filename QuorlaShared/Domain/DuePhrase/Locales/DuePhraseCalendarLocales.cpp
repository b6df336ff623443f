#include "Domain/DuePhrase/Locales/DuePhraseCalendarLocales.h"

#include <map>
#include <string_view>

#include "Domain/DuePhrase/Locales/DuePhraseCalendarRules.h"

namespace quorla::domain::DuePhraseCalendarLocales {
namespace {

struct CalendarStyle {
    std::optional<std::string> articleWords;
    DuePhraseGrammar::NamedCalendar calendar;
};

const std::map<DuePhraseLocale, CalendarStyle>& calendarStyles() {
    static const std::map<DuePhraseLocale, CalendarStyle> styles{
        {DuePhraseLocale::fr,
         {"le|du|au",
          {{"janvier|janv|jan", "février|fevrier|févr|fevr|fév|fev", "mars|mar", "avril|avr", "mai",
            "juin", "juillet|juill|juil", "août|aout", "septembre|sept|sep", "octobre|oct",
            "novembre|nov", "décembre|decembre|déc|dec"},
           R"((?:(?:le|du|de|au)\s+)?)",
           R"(\s+)",
           R"(\s+(?:au|[aà])\s+)",
           "(?:er)?",
           R"((?:\s+(?<year>\d{4}))?)",
           "",
           false}}},
        {DuePhraseLocale::ptBR,
         {R"(dia|no\s+dia)",
          {{"janeiro|jan", "fevereiro|fev", "marco|mar", "abril|abr", "maio|mai", "junho|jun",
            "julho|jul", "agosto|ago", "setembro|set", "outubro|out", "novembro|nov",
            "dezembro|dez"},
           R"((?:(?:dia|de|do\s+dia)\s+)?)",
           R"(\s+(?:de\s+)?)",
           R"(\s+(?:a|ate|ao\s+dia)\s+)",
           R"((?:°|o(?![\p{L}\p{M}\p{N}]))?)",
           R"((?:\s+(?:de\s+)?(?<year>\d{4}))?)",
           "",
           false}}},
        {DuePhraseLocale::id,
         {R"(tanggal|tgl\.?)",
          {{"januari|jan", "februari|feb", "maret|mar", "april|apr", "mei", "juni|jun", "juli|jul",
            "agustus|agu|ags|agt", "september|sep|sept", "oktober|okt", "november|nov",
            "desember|des"},
           R"((?:(?:dari|pada|sampai|hingga|paling\s+lambat)\s+)?(?:(?:tanggal|tgl\.?)\s+)?)",
           R"(\s+)",
           R"(\s+(?:sampai|hingga|s\.?\s*d\.?)\s+)",
           "",
           R"((?:\s+(?<year>\d{4}))?)",
           "",
           false}}},
        {DuePhraseLocale::de,
         {R"(am|den|zum|bis\s+zum)",
          {{"januar|jan", "februar|feb", "märz|maerz|mär|mrz", "april|apr", "mai", "juni|jun",
            "juli|jul", "august|aug", "september|sept|sep", "oktober|okt", "november|nov",
            "dezember|dez"},
           R"((?:(?:am|den|vom|zum|bis\s+zum)\s+)?)",
           R"(\s*)",
           R"(\s+bis(?:\s+zum)?\s+)",
           R"(\.?)",
           R"((?:\s+(?<year>\d{4}))?)",
           "",
           false}}},
        {DuePhraseLocale::vi,
         {"ngày",
          {{"giêng|một", "hai", "ba", "tư|bốn", "năm", "sáu", "bảy", "tám", "chín", "mười",
            "mười một", "mười hai|chạp"},
           R"((?:(?:từ|vào|trước|đến|tới)\s+)?(?:ngày\s+)?)",
           R"(\s+(?:tháng|thg\.?|th\.?|t)\s*)",
           R"(\s+(?:đến|tới)\s+(?:ngày\s+)?)",
           "",
           R"((?:\s+(?:năm\s+)?(?<year>\d{4}))?)",
           "",
           true}}},
        {DuePhraseLocale::tr,
         {"tarihinde",
          {{"ocak|oca", "şubat|şub", "mart|mar", "nisan|nis", "mayıs|may", "haziran|haz",
            "temmuz|tem", "ağustos|ağu", "eylül|eyl", "ekim|eki", "kasım|kas", "aralık|ara"},
           "",
           R"(\s+)",
           R"(\s+ile\s+)",
           R"(\.?)",
           R"((?:\s+(?<year>\d{4}))?)",
           R"((?:['’]?(?:[dt][ae](?:n)?|y?[ae]))?)",
           false}}},
        {DuePhraseLocale::th,
         {std::nullopt,
          {{"มกราคม|ม.ค.", "กุมภาพันธ์|ก.พ.", "มีนาคม|มี.ค.", "เมษายน|เม.ย.", "พฤษภาคม|พ.ค.",
            "มิถุนายน|มิ.ย.", "กรกฎาคม|ก.ค.", "สิงหาคม|ส.ค.", "กันยายน|ก.ย.", "ตุลาคม|ต.ค.",
            "พฤศจิกายน|พ.ย.", "ธันวาคม|ธ.ค."},
           R"((?:(?:ภายใน|ก่อน|ใน)\s*)?(?:วันที่\s*)?)",
           R"(\s*)",
           R"(\s*(?:ถึง|〜)\s*(?:วันที่\s*)?)",
           "",
           std::string(DuePhraseCalendarRules::kThaiYear),
           "",
           false}}},
    };
    return styles;
}

}  // namespace

std::optional<std::string> articleWords(DuePhraseLocale locale) {
    const auto& styles = calendarStyles();
    const auto style = styles.find(locale);
    return style == styles.end() ? std::nullopt : style->second.articleWords;
}

std::optional<DuePhraseGrammar::NamedCalendar> namedCalendar(DuePhraseLocale locale) {
    const auto& styles = calendarStyles();
    const auto style = styles.find(locale);
    if (style == styles.end()) {
        return std::nullopt;
    }
    return style->second.calendar;
}

const std::vector<std::string>& koreanMonths() {
    static const std::vector<std::string> months{"일월", "이월", "삼월",   "사월",
                                                 "오월", "유월", "칠월",   "팔월",
                                                 "구월", "시월", "십일월", "십이월"};
    return months;
}

}  // namespace quorla::domain::DuePhraseCalendarLocales
