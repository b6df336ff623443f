// Every end pattern a locale's readers test the text before a match with, checked against the
// regex search over the whole text the readers ran before: same answer for the prefixes of every
// corpus title and for many texts built from the pattern's own words.
#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseNormalizer.h"
#include "Domain/DuePhrase/Engine/DuePhrasePattern.h"
#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"
#include "Domain/DuePhrase/Locales/DuePhraseChineseRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseFrenchRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseGermanRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseIndonesianRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseKoreanRules.h"
#include "Domain/DuePhrase/Locales/DuePhrasePortugueseRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseThaiRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseTurkishRules.h"
#include "Domain/DuePhrase/Locales/DuePhraseVietnameseRules.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/testing/DuePhraseCorpus.h"
#include "Domain/testing/DuePhraseEngine.h"

namespace quorla::domain {
namespace {

using DuePhraseReaders::EndPattern;

// Ties one end pattern to the regex it must agree with and to the material its sample texts are
// made from. A new case needs a unique name, words that build matches as well as near misses, and
// a longest text that really matches, or the checks further down fail.
struct EndPatternCase {
    // More than a label: samples() uses it as the cache key, so two cases with one name would
    // share the first one's samples, and the whole-word test picks its cases by this text.
    const char* name;
    // Chooses how corpus titles are normalised for this case. The titles themselves come from
    // every corpus, whatever its language.
    DuePhraseLocale locale;
    // A function and not the pattern itself, so the table holds no copy and the tests look at the
    // very object that the function returns. The reference has to stay valid after the call.
    const EndPattern& (*end)();
    // The regex as the reader ran it over the whole text before.
    std::string_view formerPattern;
    // Words of the pattern and near misses, joined at random into texts.
    std::vector<std::string_view> words;
    // A text a match of as many words as the bound allows ends.
    std::string_view longest;
};

// Joins between words: spaces of every kind, commas, other scripts, marks, format characters and
// a pair of surrogates; the empty join glues two words into one.
constexpr std::string_view kJoins[] = {" ",      " ",      " ",      "  ",     ", ",     ",", "",
                                       "\u00A0", "\t",     "-",      ".",      "\u0301", "é", "日",
                                       "😀",      "\u200B", "\uFEFF", "\u3000", "x",      "5", "\n"};

// Texts of zero to eleven words with random joins, some ending in whitespace, and as many that
// end in the longest match.
std::vector<std::u16string> generatedTexts(const EndPatternCase& endCase) {
    const auto& words = endCase.words;
    // The fixed seed makes a failing text come up again on the next run. A new generator for each
    // call keeps one case's texts independent of the cases before it. The distribution's results
    // may differ between standard libraries, so the texts are repeatable only with the same one.
    std::mt19937 random(56);
    std::vector<std::u16string> texts;
    // Odd counts get the longest match appended, so 10,000 of the 20,000 texts end in it and the
    // other 10,000 end in whatever the random words give.
    for (int count = 0; count < 20000; ++count) {
        std::string text;
        // Both limits are included. Zero words leaves an empty text, or on odd counts just a join
        // and the longest match.
        const auto length = std::uniform_int_distribution<int>(0, 11)(random);
        for (int index = 0; index < length; ++index) {
            // Each word after the first gets a join, and the first one gets it about one time in
            // four. That lets a text start with a space, a mark or a letter, which matters to
            // patterns that demand the start of the text or a non-word character before the match.
            if (index > 0 || random() % 4 == 0) {
                text += kJoins[random() % std::size(kJoins)];
            }
            text += words[random() % words.size()];
        }
        // The join in front decides whether the appended text may match at all: after a space it
        // stands alone, while after "x" or "5" its first word is glued to a letter or digit and a
        // pattern with a word boundary must refuse it there.
        if (count % 2 == 1) {
            text += kJoins[random() % std::size(kJoins)];
            text += endCase.longest;
        }
        if (random() % 2 == 0) {
            // Takes only from the first six joins, which hold spaces and commas, so the order of
            // kJoins matters: another entry moved to the front would change how half of the texts
            // end. Patterns that allow trailing space or a comma get tested on it here.
            text += kJoins[random() % 6];
        }
        // Converted only after the text is complete, so the pieces are joined as whole UTF-8
        // characters. Unlike the corpus prefixes, these texts never end in half of a surrogate
        // pair.
        texts.push_back(toUtf16(text));
    }
    return texts;
}

// Every prefix, by code unit, of every normalised corpus title.
std::vector<std::u16string> corpusPrefixes(DuePhraseLocale locale) {
    std::vector<std::u16string> texts;
    for (const auto& corpus : duePhraseCorpus()) {
        for (const auto& title : corpus.titles) {
            // The readers' patterns are written for normalised text, for example without accents
            // in Portuguese, so raw titles would hardly reach their words.
            const std::u16string text = normalizeDuePhraseText(title, locale).text;
            // Runs from the empty prefix up to the full title, so a title of 5 code units gives 6
            // texts. Cutting by code unit may leave half of a surrogate pair at the end, and both
            // searches must give the same answer there too.
            for (std::size_t length = 0; length <= text.size(); ++length) {
                texts.push_back(text.substr(0, length));
            }
        }
    }
    return texts;
}

// The table is built on the first call and then shared by the tests. They get a reference, so the
// words and patterns are not copied for each test.
const std::vector<EndPatternCase>& endPatternCases() {
    // Each former pattern is one regex split over adjacent raw strings, which the compiler joins
    // without a gap. Some pieces break in the middle of a word or a character class, as in v and
    // endredi, so a space or line break added at a seam would change the regex.
    static const std::vector<EndPatternCase> cases{
        {"German time veto",
         DuePhraseLocale::de,
         DuePhraseGermanRules::timeVeto,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|letzt(?:en|em|er)|)"
         R"(vorig(?:en|em|er)|vergangen(?:en|em|er)|alle)\s+(?:montag|dienstag|mittwoch|)"
         R"(donnerstag|freitag|samstag|sonnabend|sonntag|morgen)|(?:montag|dienstag|mittwoch|)"
         R"(donnerstag|freitag|samstag|sonnabend|sonntag)(?:s|\s+(?:letzter|voriger|)"
         R"(vergangener)\s+woche)|(?:gestern|vorgestern)(?:\s+(?:morgen|abend))?)\s*,?\s*)"
         R"((?:(?:morgens|am\s+morgen|früh|vormittags|am\s+vormittag|mittags|am\s+mittag|)"
         R"(nachmittags|am\s+nachmittag|abends|am\s+abend|nachts|in\s+der\s+nacht|)"
         R"(a\.\s?m\.?|am(?!\s+[\p{L}\p{M}\p{N}])|p\.?\s?m\.?)\s+)?)"
         R"((?:(?:um|gegen|bis(?:\s+um)?)\s+)?$)",
         {"jeden",       "jedem",  "jed",     "letzten",  "letzter",   "vorigem",    "vergangenen",
          "alle",        "montag", "montags", "mittwoch", "mittwochs", "sonnabend",  "sonntags",
          "freitag",     "morgen", "morgens", "früh",     "vormittag", "vormittags", "mittag",
          "nachmittags", "abend",  "abends",  "nacht",    "nachts",    "in",         "der",
          "am",          "a.",     "m.",      "a",        "m",         "p.m.",       "pm",
          "um",          "gegen",  "bis",     "woche",    "voriger",   "gestern",    "vorgestern",
          "sport",       "15",     "x"},
         "jeden neuen montag, in der nacht bis um "},
        {"German day word refused",
         DuePhraseLocale::de,
         DuePhraseGermanRules::dayWordRefused,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:am|im|vom|zum|beim|jeden|jedem|der|den|dem|das|des|ein|)"
         R"(einem|einen|eines|dieser|diesen|diesem|guten|frühen|späten|nächsten|kommenden|)"
         R"(folgenden|heutigen|gestrigen|morgigen|gestern|vorgestern|jed(?:en|em)(?:\s+)"
         R"([\p{L}\p{M}]+)?|letzt(?:en|em|er)|vorig(?:en|em|er)|vergangen(?:en|em|er)|alle)\s*$)",
         {"am", "im", "jeden", "jedem", "der", "guten", "frühen", "gestern", "vorgestern",
          "letzten", "letzte", "alle", "vergangener", "sport", "15", "x", "ü", "heute"},
         "jeden neuen"},
        {"German recurring before a weekday",
         DuePhraseLocale::de,
         DuePhraseGermanRules::recurringBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:jed(?:en|em)(?:\s+[\p{L}\p{M}]+)?|letzt(?:en|em|er)|)"
         R"(vorig(?:en|em|er)|vergangen(?:en|em|er)|alle)\s*$)",
         {"jeden", "jedem", "jede", "letzten", "letztes", "vorigen", "vergangenem", "alle", "allen",
          "sport", "15", "x", "ü"},
         "jedem zweiten "},
        {"French determiner before demain",
         DuePhraseLocale::fr,
         DuePhraseFrenchRules::determinerBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:le|un|du|de|au|chaque|ce|notre|votre|leur)\s*$)",
         {"le", "un", "du", "de", "au", "chaque", "ce", "notre", "votre", "leur", "les", "demain",
          "lundi", "x", "15", "é"},
         "notre "},
        {"French recurring weekday before a time",
         DuePhraseLocale::fr,
         DuePhraseFrenchRules::recurringWeekdayBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:chaque|le|les)\s+(?:lundi|mardi|mercredi|jeudi|v)"
         R"(endredi|samedi|dimanche)s?|(?:lundi|mardi|mercredi|jeudi|vendredi|samedi|diman)"
         R"(che)\s+(?:dernier|pass[eé]|pr[eé]c[eé]dent))[\s,]*(?:(?:[aà]|vers)\s+)?$)",
         {"chaque",    "le",     "les",     "lundi", "lundis", "mardi",     "dimanche",
          "dimanches", "samedi", "dernier", "passé", "passe",  "précédent", "precedent",
          "à",         "a",      "vers",    "sport", "15h",    "x"},
         "chaque lundi, vers "},
        {"Turkish time veto",
         DuePhraseLocale::tr,
         DuePhraseTurkishRules::timeVeto,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:her(?:\s+hafta)?|geçen(?:\s+hafta)?|geçtiğimiz|ö)"
         R"(nceki|bir)\s+(?:pazartesi|salı|çarşamba|perşembe|cumartesi|cuma|pazar)(?:y?[ae)"
         R"(](?:\s+(?:kadar|dek)(?![\p{L}\p{M}\p{N}]))?|[dt][ae]|\s+gün(?:üne(?:\s+(?:kada)"
         R"(r|dek)(?![\p{L}\p{M}\p{N}]))?|ü|ünde)(?![\p{L}\p{M}\p{N}]))?|(?:pazartesi|salı)"
         R"(|çarşamba|perşembe|cumartesi|cuma|pazar)(?:leri|ları|\s+günleri)|(?:dün|evvels)"
         R"(i\s+gün)(?:\s+(?:gece|akşam|sabah))?)[\s,]+(?:(?:öğleden\s+sonra|öğleden\s+önc)"
         R"(e|sabah|öğlen|akşam|gece)\s+)?(?:saat\s+)?$)",
         {"her",       "hafta",       "geçen",     "geçtiğimiz",   "önceki",  "bir",
          "pazartesi", "pazartesiye", "salı",      "salıda",       "cuma",    "cumaya",
          "cumartesi", "pazar",       "pazarları", "perşembeleri", "günü",    "gününe",
          "gününde",   "günleri",     "gün",       "kadar",        "dek",     "dün",
          "evvelsi",   "gece",        "akşam",     "sabah",        "öğleden", "sonra",
          "önce",      "öğlen",       "saat",      "spor",         "3",       "x"},
         "geçen hafta pazartesi gününe kadar, öğleden sonra saat "},
        {"Turkish recurring before a day",
         DuePhraseLocale::tr,
         DuePhraseTurkishRules::recurringBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:her(?:\s+hafta)?|geçen(?:\s+hafta)?|geçtiğimiz|önce)"
         R"(ki|bir)\s+$)",
         {"her", "hafta", "geçen", "geçtiğimiz", "önceki", "bir", "iki", "yarın", "x"},
         "geçen hafta "},
        {"Portuguese determiner before a day word",
         DuePhraseLocale::ptBR,
         DuePhrasePortugueseRules::determinerBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:de|do|da|no|na|o|a|um|uma|meu|seu|nosso|este|esse)\)"
         R"(s*$)",
         {"de", "do", "da", "no", "na", "o", "a", "um", "uma", "meu", "seu", "nosso", "este",
          "esse", "hoje", "amanha", "ate", "x", "15"},
         "nosso "},
        {"Portuguese lead before a weekday",
         DuePhraseLocale::ptBR,
         DuePhrasePortugueseRules::weekdayLeadBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:cada|tod[oa]s?|ultim[oa]|passad[oa])(?:\s+[oa]s?)"
         R"()?|[oa]s|pel[oa]s)\s*$)",
         {"cada", "todo", "toda", "todos", "todas", "ultimo", "ultima", "passado", "passada", "o",
          "a", "os", "as", "pelos", "pelas", "pelo", "segunda", "x"},
         "todas as "},
        {"Portuguese recurring weekday before a time",
         DuePhraseLocale::ptBR,
         DuePhrasePortugueseRules::recurringWeekdayBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:(?:a\s+)?cada|tod[oa]s?(?:\s+[oa]s?)?|ultim[oa]|)"
         R"([oa]s|pel[oa]s)\s+(?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?(?:[- )"
         R"(]feiras?)?|(?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?(?:[- ]feiras)"
         R"(?)?\s+(?:passad[oa]s?|anterior|retrasad[oa]))\s*,?\s*$)",
         {"a",        "cada",          "todo",          "todas",     "os",
          "as",       "pelas",         "ultima",        "segunda",   "segundas",
          "terca",    "sexta",         "sabados",       "domingo",   "feira",
          "feiras",   "segunda-feira", "sextas-feiras", "passado",   "passada",
          "passadas", "anterior",      "retrasado",     "retrasada", "15h",
          "x"},
         "sextas feiras passadas, "},
        {"Portuguese duration before an hour",
         DuePhraseLocale::ptBR,
         DuePhrasePortugueseRules::durationBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:por|durante|ha|em|leva|levam|demora|demoram|durou)\)"
         R"(s*$)",
         {"por", "durante", "ha", "em", "leva", "levam", "demora", "demoram", "durou", "3", "horas",
          "x"},
         "durante "},
        {"Vietnamese time veto",
         DuePhraseLocale::vi,
         DuePhraseVietnameseRules::timeVetoBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|hàng)\s+(?:ngà)"
         R"(y|tuần)|tuần\s+(?:trước|rồi|qua)|của|về)(?:\s+vào)?\s+(?:thứ\s+(?=hai|ba|tư|bố)"
         R"(n|năm|sáu|bảy|[2-7])|chủ\s+(?=nhật))(?:hai|ba|tư|bốn|năm|sáu|bảy|nhật|[2-7])|()"
         R"(?:thứ\s+(?=hai|ba|tư|bốn|năm|sáu|bảy|[2-7])|chủ\s+(?=nhật))(?:hai|ba|tư|bốn|nă)"
         R"(m|sáu|bảy|nhật|[2-7])\s+(?:tuần\s+(?:trước|rồi|qua)|(?:hằng|hàng)\s+tuần|vừa\s)"
         R"(+rồi|trước(?!\s+(?:khi|lúc|\d))|đã\s+qua|của)|(?:ngày\s+)?hôm\s+(?:qua|kia|trư)"
         R"(ớc)|(?:hằng|hàng)\s+(?:ngày|tuần|tháng)|mỗi\s+(?:ngày|sáng|trưa|chiều|tối|đêm|)"
         R"(tuần|tháng))(?![\p{L}\p{M}\p{N}])\s*,?(?:\s+(?:vào|lúc))?\s*$)",
         {"mỗi",  "khi",   "mọi", "các", "cứ",  "hằng", "hàng", "ngày", "tuần", "trước", "rồi",
          "qua",  "của",   "về",  "vào", "thứ", "chủ",  "nhật", "hai",  "ba",   "tư",    "bốn",
          "năm",  "sáu",   "bảy", "2",   "7",   "vừa",  "đã",   "hôm",  "kia",  "tháng", "sáng",
          "trưa", "chiều", "tối", "đêm", "lúc", "9",    "giờ",  "x"},
         "mỗi khi vào thứ hai, lúc "},
        {"Vietnamese minute context",
         DuePhraseLocale::vi,
         DuePhraseVietnameseRules::minuteContextBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])\d{1,2}\s*(?:giờ\s+(?:(?:lẻ|linh|kém)\s+)?|h\s+)$)",
         {"3", "15", "giờ", "lẻ", "linh", "kém", "h", "3h", "phút", "x"},
         "15 giờ kém "},
        {"Vietnamese duration before an hour",
         DuePhraseLocale::vi,
         DuePhraseVietnameseRules::durationBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:trong|suốt|mất|sau|thêm|đủ)\s*$)",
         {"trong", "suốt", "mất", "sau", "thêm", "đủ", "3", "giờ", "x"},
         "trong "},
        {"Vietnamese waiting before an hour",
         DuePhraseLocale::vi,
         DuePhraseVietnameseRules::waitingBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:ngủ|chờ|đợi)\s*$)",
         {"ngủ", "chờ", "đợi", "3", "giờ", "x"},
         "chờ "},
        {"Vietnamese meal before noon",
         DuePhraseLocale::vi,
         DuePhraseVietnameseRules::mealBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:ăn|bữa|buổi|cơm|nghỉ|ngủ|\d{1,2}(?:\s*giờ(?:\s+(?:r)"
         R"(ưỡi|\d{1,2}(?:\s*phút)?))?)?)\s*$)",
         {"ăn", "bữa", "buổi", "cơm", "nghỉ", "ngủ", "12", "giờ", "rưỡi", "30", "phút", "trưa",
          "x"},
         "12 giờ 30 phút "},
        {"Vietnamese recurring before a day",
         DuePhraseLocale::vi,
         DuePhraseVietnameseRules::recurringBefore,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:mỗi(?:\s+khi)?|mọi|các|cứ|(?:hằng|hàng)\s+(?:ngày|t)"
         R"(uần)|tuần\s+(?:trước|rồi|qua)|của|về)(?:\s+vào)?\s*$)",
         {"mỗi", "khi", "mọi", "các", "cứ", "hằng", "hàng", "ngày", "tuần", "trước", "rồi", "qua",
          "của", "về", "vào", "mai", "x"},
         "hằng tuần vào "},
        {"Thai time veto",
         DuePhraseLocale::th,
         DuePhraseThaiRules::timeVeto,
         R"((?:ทุก(?:\s*ๆ)?\s*(?:วัน\s*)?(?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|อ)"
         R"(าทิตย์)|ทุกวัน|เมื่อวาน|(?:จันทร์|อังคาร|พุธ|พฤหัสบดี|พฤหัส|ศุกร์|เสาร์|อาทิตย)"
         R"(์)\s*(?:ที่แล้ว|ที่ผ่านมา))\s*(?:(?:ตอนเวลา|ตอน|เวลา|ก่อน)\s*)?$)",
         {"ทุก",  "ๆ",    "วัน",    "จันทร์",  "อังคาร",  "พุธ",   "พฤหัสบดี", "พฤหัส",
          "ศุกร์", "เสาร์", "อาทิตย์", "ทุกวัน",  "เมื่อวาน", "ที่แล้ว", "ที่ผ่านมา", "ตอนเวลา",
          "ตอน", "เวลา", "ก่อน",   "สองทุ่ม", "x",      "5"},
         "ทุก ๆ วัน จันทร์ ตอน "},
        {"Thai clock guard",
         DuePhraseLocale::th,
         DuePhraseThaiRules::clockGuardBefore,
         R"((?:(?:ตี|บ่าย|ซื่อสัตย์)\s*|[0-9:.a-z_])$)",
         {"ตี", "บ่าย", "ซื่อสัตย์", "สอง", "5", ":", ".", "a", "z", "_", "x", "โมง"},
         "ซื่อสัตย์ "},
        {"Thai day veto",
         DuePhraseLocale::th,
         DuePhraseThaiRules::dayVeto,
         R"((?:(?:ทุก(?:\s*ๆ|\s*วัน)?|แต่ละ(?:วัน)?|(?:ข่าว|แผน|เมนู|ตาราง|รายงาน|การประชุ)"
         R"(ม|นัดหมาย|เอกสาร|รายการ)\s*ของ|เมื่อ|ตั้งแต่|วัน(?:ที่)?)\s*|[a-z0-9_])$)",
         {"ทุก", "ๆ", "วัน", "แต่ละ", "ข่าว", "แผน", "รายงาน", "การประชุม", "ของ", "เมื่อ", "ตั้งแต่", "วันที่",
          "ที่", "a", "0", "_", "พรุ่งนี้"},
         "รายงาน ของ "},
        {"Korean time veto",
         DuePhraseLocale::ko,
         DuePhraseKoreanRules::timeVeto,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:매\s*주(?:일)?|매일|매월(?:\s*(?:첫째|둘째|셋째|넷째|다섯째))?|매|지)"
         R"(난(?:\s*주)?|저번(?:\s*주)?)(?:\s*[월화수목금토일]요일)?(?:까지[는도]?|부터[는도]?|쯤에?|경에?|중에?|에[는도])"
         R"(?|은|는|도)?|[월화수목금토일]요일마다)(?:(?:\s|,)+(?:오전|오후|아침|저녁|밤|새벽|낮))?(?:\s|,)*$)",
         {"매",   "주",   "매주",   "주일",   "매일", "매월",   "첫째",       "다섯째",
          "지난", "저번", "월요일", "금요일", "까지", "까지는", "부터도",     "쯤에",
          "경",   "중에", "에는",   "은",     "는",   "도",     "월요일마다", "오전",
          "오후", "아침", "저녁",   "밤",     "새벽", "낮",     "3시",        "x"},
         "매월 첫째 월요일까지는, 오후 "},
        {"Chinese recurring day before a time",
         DuePhraseLocale::zhHant,
         DuePhraseChineseRules::recurringDayBefore,
         R"((?:(?:每(?:逢|個)?|[上前](?:一?個)?|上上|這(?:個)?|本|隔(?:個)?)\s*(?:週|周|星期|禮拜)[一二三四五六日天]|每)"
         R"(天|每日|每週|每月|昨天|前天|大前天|大後天)[\s,、]*(?:的\s*)?(?:(?:上午|早上|早晨|清晨|凌晨|中午|下午|傍晚|晚上|夜間)\)"
         R"(s*)?$)",
         {"每",   "每逢", "上",   "前",   "上一個", "上上",   "這個",   "本", "隔個",
          "週",   "周",   "星期", "禮拜", "一",     "六",     "日",     "天", "每天",
          "每日", "每週", "每月", "昨天", "前天",   "大前天", "大後天", "的", "上午",
          "下午", "晚上", "夜間", "三點", "、",     "x"},
         "上一個 星期一, 的 下午 "},
        {"Chinese numeral before a match",
         DuePhraseLocale::zhHant,
         DuePhraseChineseRules::numeralEnd,
         "[〇零一二兩三四五六七八九十]$",
         {"〇", "零", "一", "二", "兩", "十", "三點", "週", "x", "5", "日"},
         "十"},
        {"Indonesian time veto",
         DuePhraseLocale::id,
         DuePhraseIndonesianRules::timeVeto,
         R"((?:^|[^\p{L}\p{M}\p{N}])(?:(?:setiap|tiap)\s+(?:hari\s+)?(?:senin|selasa|rabu|)"
         R"(kamis|jumat|sabtu|minggu)|(?:senin|selasa|rabu|kamis|jumat|sabtu|minggu)\s+(?:)"
         R"((?:minggu|pekan|yang)\s+)?(?:lalu|kemarin|silam|sebelumnya))[\s,]+(?:(?:pada|j)"
         R"(am|pukul|setengah|\d{1,2})\s+)*$)",
         {"setiap", "tiap",   "hari",  "senin",    "selasa", "rabu",    "kamis", "jumat",
          "sabtu",  "minggu", "pekan", "yang",     "lalu",   "kemarin", "silam", "sebelumnya",
          "pada",   "jam",    "pukul", "setengah", "9",      "10",      "x"},
         "setiap hari senin, pada jam 9 "},
    };
    return cases;
}

// Compares the text of the patterns, not their behaviour. It comes first because the later
// comparison says little if the two sides run different regexes. Whoever changes an end pattern in
// a locale's rules has to change its copy in the table as well.
TEST(DuePhraseEndPatternsTest, RunTheFormerPatterns) {
    for (const auto& endCase : endPatternCases()) {
        SCOPED_TRACE(endCase.name);
        // Only the pattern is compared here. The endings, the word bound and the two flags have no
        // former counterpart and are judged by their answers in the tests below.
        EXPECT_EQ(endCase.end().pattern, endCase.formerPattern);
    }
}

// A text and what the former search answered for it.
struct Sample {
    // Owns its text, so a pointer to a sample can be used in a failure message after the search is
    // over.
    std::u16string text;
    // True when the former regex found a match in the text. This is the answer that the end
    // pattern must repeat.
    bool former = false;
};

// The corpus prefixes and generated texts of `endCase`, each with the former answer.
const std::vector<Sample>& samples(const EndPatternCase& endCase) {
    // Building the samples means running a full regex search over each text, so the result is kept
    // for the other tests in the same process. A std::map does not move its elements when it
    // grows, which keeps references returned for earlier cases valid.
    static std::map<std::string_view, std::vector<Sample>> cache;
    // Creates an empty list for a name that is seen for the first time; an empty list therefore
    // means that the samples have not been built yet.
    auto& cached = cache[endCase.name];
    if (cached.empty()) {
        std::vector<std::u16string> texts = corpusPrefixes(endCase.locale);
        // The loop variable is a plain reference so that the texts can be moved out of the
        // temporary list, which lives until the loop ends.
        for (auto& text : generatedTexts(endCase)) {
            texts.push_back(std::move(text));
        }
        // The engine's own search, so that no shortcut of DuePhrasePattern::test is taken on trust.
        const std::unique_ptr<icu::RegexPattern> compiled = engineCompiled(endCase.formerPattern);
        // Reports the failure without stopping, since GoogleTest's fatal assertions need a
        // function that returns void. The list stays empty, so the next call for this case tries
        // again and reports again, and the comparison then fails on its minimum counts.
        if (compiled == nullptr) {
            ADD_FAILURE() << "the engine refuses " << endCase.formerPattern;
            return cached;
        }
        // ICU functions do nothing when the status they are given already holds an error, so it
        // has to start as U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        // One matcher serves all texts and is reset for each. It refers to the compiled pattern,
        // which is declared first and so destroyed last.
        const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(status));
        EXPECT_TRUE(U_SUCCESS(status));
        for (auto& text : texts) {
            // The engine keeps the string it is reset to, not a copy.
            const icu::UnicodeString subject(false, text.data(), static_cast<int32_t>(text.size()));
            // Puts the matcher back to the start with the new text. Both the subject and the
            // buffer behind it must stay unchanged until the search is done.
            matcher->reset(subject);
            // Looks for a match starting anywhere in the text; it is the $ in the pattern that
            // ties the match to the end. The start is tried position by position, which is the
            // work that an end pattern with a word bound can cut down.
            const bool former = matcher->find(status);
            // The text is moved only now that the search has finished, because the subject reads
            // from its buffer. The matcher is not used again before the next reset.
            cached.push_back({std::move(text), former});
        }
    }
    return cached;
}

// The first sample on which `end` answers otherwise than the former search, if any.
const Sample* firstDifference(const EndPatternCase& endCase, const EndPattern& end) {
    // Takes the pattern apart from the case, so a test can pass a variant with a changed bound or
    // flag and still compare it with the same samples.
    for (const auto& sample : samples(endCase)) {
        // A difference in either direction counts, a match that is missed as well as one that is
        // invented.
        if (DuePhraseReaders::endMatches(end, sample.text) != sample.former) {
            // Points into the cached list, which no longer changes once it is filled, so the
            // pointer stays valid for the caller.
            return &sample;
        }
    }
    // Null means that the pattern agreed on each sample. It is also the result for an empty list,
    // which is why the main comparison counts its samples as well.
    return nullptr;
}

// The central check: the shortcuts of an end pattern, its endings, bound and flags, must not
// change a single answer compared with the plain regex.
TEST(DuePhraseEndPatternsTest, AnswerAsTheFormerSearchOverTheWholeText) {
    for (const auto& endCase : endPatternCases()) {
        SCOPED_TRACE(endCase.name);
        // Only the first differing text is reported for a pattern, and the loop goes on, so one
        // run shows which patterns are affected.
        if (const Sample* sample = firstDifference(endCase, endCase.end())) {
            ADD_FAILURE() << "differs on \"" << fromUtf16(sample->text) << "\"";
        }
        // Enough texts on both sides for the comparison to mean something.
        const auto& all = samples(endCase);
        // Counts the texts that the former search matched. Without matches, a pattern that refuses
        // everything would pass; without refusals, one that accepts everything would.
        const auto found = std::count_if(all.begin(), all.end(),
                                         [](const Sample& sample) { return sample.former; });
        EXPECT_GE(found, 200);
        // std::ssize gives a signed size, so the subtraction and the comparison stay in signed
        // numbers like the count itself.
        EXPECT_GE(std::ssize(all) - found, 200);
    }
}

// A bound one word smaller answers otherwise somewhere: the samples reach the bound.
TEST(DuePhraseEndPatternsTest, SamplesCatchABoundTooSmall) {
    for (const auto& endCase : endPatternCases()) {
        SCOPED_TRACE(endCase.name);
        const EndPattern& end = endCase.end();
        // Makes sure that the longest text is a real match under the current bound. If it were
        // not, a difference found with the smaller bound would prove nothing about the bound.
        EXPECT_TRUE(DuePhraseReaders::endMatches(end, toUtf16(endCase.longest)));
        // A pattern without a bound has nothing to make smaller, so only its longest text is
        // checked.
        if (end.maxWords) {
            // Only the bound is lowered; the flags are left out and keep their defaults. Half of
            // the generated texts end in a match that needs the full bound, so a bound of one less
            // has to give a wrong answer on some of them. If none is found, either the bound is
            // larger than needed or the longest text is too short.
            EXPECT_NE(firstDifference(endCase, {.pattern = end.pattern,
                                                .endings = end.endings,
                                                .maxWords = *end.maxWords - 1}),
                      nullptr);
        }
    }
}

// Where an ending can follow a letter or digit in a match, claiming whole-word endings answers
// otherwise somewhere: the samples reach endings glued to what comes before them.
TEST(DuePhraseEndPatternsTest, SamplesCatchAWholeWordClaimThatDoesNotHold) {
    for (const auto& endCase : endPatternCases()) {
        // Held as a string view so that the comparisons below look at the characters; comparing
        // the plain pointers would compare addresses.
        const std::string_view name = endCase.name;
        // The cases where a match may have an ending directly behind a letter or digit. In the
        // Vietnamese minute context "3h " matches although h follows the digit 3 without a gap, so
        // looking only for h as a whole word would miss it.
        if (name != "Vietnamese minute context" && name != "German time veto" &&
            name != "Indonesian time veto") {
            continue;
        }
        SCOPED_TRACE(endCase.name);
        const EndPattern& end = endCase.end();
        // The variant below differs from the real pattern by this one flag. If the pattern already
        // set it, both would be the same and no difference could be found.
        ASSERT_FALSE(end.wholeWordEndings);
        // Keeps the pattern, endings and bound, so a difference can come only from the whole-word
        // claim.
        EXPECT_NE(firstDifference(endCase, {.pattern = end.pattern,
                                            .endings = end.endings,
                                            .maxWords = end.maxWords,
                                            .wholeWordEndings = true}),
                  nullptr);
    }
}

// Where more than a whole-word ending makes a match, claiming the endings decide answers otherwise
// somewhere: the samples end in such endings without the rest of a match.
TEST(DuePhraseEndPatternsTest, SamplesCatchEndingsThatDoNotDecide) {
    for (const auto& endCase : endPatternCases()) {
        const EndPattern& end = endCase.end();
        // Leaves out patterns that make no whole-word claim, and those that already let the
        // endings decide, for which the variant would equal the real pattern. The latter are
        // covered by the comparison with the former search.
        if (!end.wholeWordEndings || end.decidedByEndings) {
            continue;
        }
        SCOPED_TRACE(endCase.name);
        // With this flag the endings alone settle the answer, so the samples must contain a text
        // that has the ending but not the words needed before it. In the Turkish recurring
        // pattern, for instance, "her hafta " matches and "hafta " alone does not, though both end
        // in the same word.
        EXPECT_NE(firstDifference(endCase, {.pattern = end.pattern,
                                            .endings = end.endings,
                                            .maxWords = end.maxWords,
                                            .wholeWordEndings = true,
                                            .decidedByEndings = true}),
                  nullptr);
    }
}

}  // namespace
}  // namespace quorla::domain
