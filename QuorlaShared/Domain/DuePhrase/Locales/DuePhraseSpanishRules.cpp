/*
 * Reads Spanish relative days, weekdays and clock times by pairing patterns with readers. Most
 * rules use the shared readers; "manana" has its own, since it can mean tomorrow or the morning.
 * Clock hours are digits and come with a time of day, am or pm, "a las" or minutes, so a lone
 * number is no time. Words are unaccented, so the text must be normalised first.
 */
#include "Domain/DuePhrase/Locales/DuePhraseSpanishRules.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhraseSpanishRules {
namespace {

using namespace DuePhraseReaders;

// "manana" is also the morning: after these words (esta manana, toda la manana) it is not
// tomorrow. The words are ASCII, so no normalisation is needed to compare them.
DuePhraseReader tomorrowReader() {
    return [](const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        static const std::set<std::u16string, std::less<>> morningWords{u"la", u"esta", u"cada",
                                                                        u"una", u"toda"};
        // In "a las 9 de la manana" the word before is "la", so no tomorrow is read there.
        // "pasado" is not in the set: "pasado manana" gets its 2 from a rule of its own.
        if (morningWords.contains(lastWordBefore(context).value_or(u""))) {
            return std::nullopt;
        }
        return DuePhraseDate{DuePhraseOffset{1}, false};
    };
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"lunes", 1},   {"martes", 2}, {"miercoles", 3}, {"jueves", 4},
                                  {"viernes", 5}, {"sabado", 6}, {"domingo", 7}};
    const std::vector<std::string> vetoWords{"cada", "los", "todos", "proximo", "pasado", "este"};
    // Single words are enough as keys, because "de la" stays outside the meridiem group.
    const MeridiemWords meridiems{
        {"am", DuePhraseMeridiem::am},         {"pm", DuePhraseMeridiem::pm},
        {"manana", DuePhraseMeridiem::am},     {"madrugada", DuePhraseMeridiem::am},
        {"tarde", DuePhraseMeridiem::evening}, {"noche", DuePhraseMeridiem::night}};

    // "a las 9:30 de la noche" gives hour 9, minute 30 and meridiem "noche".
    std::vector<DuePhraseRule> rules{
        {"hoy", offsetReader(0)},
        {"manana", tomorrowReader()},
        {R"(pasado\s+manana)", offsetReader(2)},
        {R"((?:el\s+)?(?<weekday>lunes|martes|miercoles|jueves|viernes|sabado|domingo))",
         weekdayReader(weekdayNames, vetoWords, acceptAll(), {})},
        {R"((?:a\s+las?\s+)?(?<hour>\d{1,2})(?::(?<minute>\d{2}))?\s+de\s+la\s+)"
         R"((?<meridiem>manana|tarde|noche|madrugada))",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"((?:a\s+las?\s+)?(?<hour>\d{1,2})(?::(?<minute>\d{2}))?\s*)"
         R"((?<meridiem>a\.?\s?m\.?|p\.?\s?m\.?))",
         timeReader(acceptAll(), noNumber, meridiems)},
        {R"(a\s+las?\s+(?<hour>\d{1,2})(?::(?<minute>\d{2}))?)",
         timeReader(acceptAll(), noNumber, {})},
        {R"((?<hour>\d{1,2}):(?<minute>\d{2}))", timeReader(acceptAll(), noNumber, {})},
    };
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhraseSpanishRules
