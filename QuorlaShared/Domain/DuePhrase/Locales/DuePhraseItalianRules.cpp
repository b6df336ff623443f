#include "Domain/DuePhrase/Locales/DuePhraseItalianRules.h"

#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseItalianRules {
namespace {

// An hour with minutes after a colon or point, or with a half or a quarter in words; a further
// clock digit (9.30.1, 9,5) makes it no time.
constexpr std::string_view kClock =
    R"((?<hour>\d{1,2})(?:[:.](?<minute>\d{2})|\s+e\s+(?:(?<half>mezz[ao])|)"
    R"((?<quarter>un\s+quarto)|(?<threeQuarters>tre\s+quarti)))?(?![:.,]\d))";
constexpr std::string_view kLead = R"((?:(?:alle|ore)\s+|all['’]\s*))";

}  // namespace

DuePhraseGrammar table() {
    using namespace DuePhraseReaders;
    const WordValues weekdayNames{{"lunedi", 1},  {"martedi", 2}, {"mercoledi", 3}, {"giovedi", 4},
                                  {"venerdi", 5}, {"sabato", 6},  {"domenica", 7}};
    const std::vector<std::string> vetoWords{"ogni",   "tutti",   "tutte",    "i",        "le",
                                             "il",     "la",      "prossimo", "prossima", "scorso",
                                             "scorsa", "passato", "passata"};
    // Keyed without spaces: "di sera" is looked up as "disera".
    const MeridiemWords meridiems{{"am", DuePhraseMeridiem::am},
                                  {"pm", DuePhraseMeridiem::pm},
                                  {"dimattina", DuePhraseMeridiem::am},
                                  {"dimattino", DuePhraseMeridiem::am},
                                  {"disera", DuePhraseMeridiem::evening},
                                  {"delpomeriggio", DuePhraseMeridiem::evening},
                                  {"dinotte", DuePhraseMeridiem::overnight}};
    const std::string lead(kLead);
    const std::string clock(kClock);

    std::vector<DuePhraseRule> rules{
        {"oggi", offsetReader(0)},
        // After an article, ogni, questo or quel (and maybe a possessive) domani is the
        // future, a noun.
        {"domani", guardedOffsetReader(
                       beforeDoesNotMatch(concat(
                           {kBoundaryStart, R"((?:il|un|del|al|dal|nel|sul|col|ogni|questo|quel))",
                            R"((?:\s+(?:mio|tuo|suo|nostro|vostro|loro))?\s*$)"})),
                       1)},
        {R"(dopo\s*domani)", offsetReader(2)},
        // "prossimo" before or after the weekday still means the coming one.
        {concat({R"((?:(?:il|la)\s+prossim[oa]\s+|prossim[oa]\s+)?)"
                 R"((?<weekday>lunedi|martedi|mercoledi|giovedi|venerdi|sabato|domenica))"
                 R"((?:\s+prossim[oa])",
                 kWordEnd, ")?"}),
         weekdayReader(weekdayNames, vetoWords,
                       afterDoesNotMatch(concat({R"(^\s+(?:scors[oa]|passat[oa]))", kWordEnd})),
                       {})},
        {lead + "?" + clock +
             R"(\s+(?<meridiem>di\s+(?:mattina|mattino|sera|notte)|del\s+pomeriggio))",
         timeReader(acceptAll(), noNumber, meridiems)},
        {lead + "?" + clock + R"(\s*(?<meridiem>a\.?\s?m\.?|p\.?\s?m\.?))",
         timeReader(acceptAll(), noNumber, meridiems)},
        {lead + clock, timeReader(acceptAll(), noNumber, {})},
        {R"((?<hour>\d{1,2}):(?<minute>\d{2}))", timeReader(acceptAll(), noNumber, {})},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseItalianRules
