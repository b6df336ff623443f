/*
 * Turns Brazilian Portuguese phrases into day offsets, weekdays and clock times by pairing
 * patterns with readers. Four end patterns describe text that may stand before a match and spoil
 * it: determiners, weekday leads, recurring or past weekdays and duration words. Clock readers are
 * built in layers: timeReader does the reading, vetoedReader blocks it after a recurring or past
 * weekday, and bareHourGuard goes around that for hours that may be durations. Patterns are
 * assembled from string pieces, some with groups left open for table() to close. All words are
 * unaccented, so the text must be normalised before it is matched.
 */
#include "Domain/DuePhrase/Locales/DuePhrasePortugueseRules.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Domain/DuePhrase/Engine/DuePhraseReaders.h"

namespace quorla::domain::DuePhrasePortugueseRules {
namespace {

using namespace DuePhraseReaders;

// Past weekdays, and weekday words used as ordinals (segunda via, quinta serie).
const std::string kWeekdayAfterVeto =
    concat({R"(^\s+(?:passad[oa]s?|anterior|retrasad[oa]|via|dose|parcela|parte|serie|colocad[oa]|)"
            R"(feira))",
            kWordEnd});
}  // namespace

const EndPattern& determinerBefore() {
    // The pattern is a single word out of the same list as the endings, so finding the ending
    // already settles the match. A word added to one list belongs in the other as well.
    static const EndPattern determiner{
        .pattern = concat(
            {kBoundaryStart, R"((?:de|do|da|no|na|o|a|um|uma|meu|seu|nosso|este|esse)\s*$)"}),
        .endings = {u"de", u"do", u"da", u"no", u"na", u"o", u"a", u"um", u"uma", u"meu", u"seu",
                    u"nosso", u"este", u"esse"},
        .maxWords = 1,
        .wholeWordEndings = true,
        .decidedByEndings = true};
    return determiner;
}

const EndPattern& weekdayLeadBefore() {
    // An ending alone proves nothing here, so decidedByEndings is not set: "toda a" matches, while
    // a lone "a" is in the endings but not in the pattern. That keeps "a segunda" readable and
    // refuses "toda a segunda".
    static const EndPattern lead{
        .pattern =
            concat({kBoundaryStart, R"((?:(?:cada|tod[oa]s?|ultim[oa]|passad[oa])(?:\s+[oa]s?)?|)"
                                    R"([oa]s|pel[oa]s)\s*$)"}),
        .endings = {u"cada", u"todo", u"toda", u"todos", u"todas", u"ultimo", u"ultima", u"passado",
                    u"passada", u"o", u"a", u"os", u"as", u"pelos", u"pelas"},
        .maxWords = 2,
        .wholeWordEndings = true};
    return lead;
}

// Ends in a comma, a weekday, feira or a past word. A match of four words (a cada segunda feira)
// ends in one of three (cada segunda feira), the most any other holds.
const EndPattern& recurringWeekdayBefore() {
    // Two shapes match: a lead and then a weekday ("toda segunda,"), or a weekday and then a past
    // word ("sexta passada,"). A plain "segunda" has a listed ending but fits neither, so the time
    // in "segunda as 15h" is still read.
    static const EndPattern recurring{
        .pattern = concat(
            {kBoundaryStart,
             R"((?:(?:(?:a\s+)?cada|tod[oa]s?(?:\s+[oa]s?)?|ultim[oa]|[oa]s|)"
             R"(pel[oa]s)\s+(?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?(?:[- ]feiras?)?|)"
             R"((?:segunda|terca|quarta|quinta|sexta|sabado|domingo)s?(?:[- ]feiras?)?\s+)"
             R"((?:passad[oa]s?|anterior|retrasad[oa]))\s*,?\s*$)"}),
        .endings = {u",",        u"segunda", u"segundas", u"terca",    u"tercas",    u"quarta",
                    u"quartas",  u"quinta",  u"quintas",  u"sexta",    u"sextas",    u"sabado",
                    u"sabados",  u"domingo", u"domingos", u"feira",    u"feiras",    u"passado",
                    u"passados", u"passada", u"passadas", u"anterior", u"retrasado", u"retrasada"},
        .maxWords = 3,
        .wholeWordEndings = true};
    return recurring;
}

const EndPattern& durationBefore() {
    // As in determinerBefore, pattern and endings hold the same single words and must change
    // together.
    static const EndPattern duration{
        .pattern = concat(
            {kBoundaryStart, R"((?:por|durante|ha|em|leva|levam|demora|demoram|durou)\s*$)"}),
        .endings = {u"por", u"durante", u"ha", u"em", u"leva", u"levam", u"demora", u"demoram",
                    u"durou"},
        .maxWords = 1,
        .wholeWordEndings = true,
        .decidedByEndings = true};
    return duration;
}

namespace {

// The lead group does more than match: its presence tells bareHourGuard that "as 3h" is a time.
// The spaces after the lead are inside the outer group, so one "?" makes all of it optional.
constexpr std::string_view kLead = R"((?:(?<lead>as?|pelas?|cerca\s+das)\s+))";
// Order matters: "vinte e uma" stands before "vinte", or "as vinte e uma" could stop at 20. The
// single plain spaces are deliberate too, since the matched text must equal a key of kHourWords.
constexpr std::string_view kHour =
    "(?<hour>\\d{1,2}|vinte e (?:uma|duas|tres)|vinte|dezenove|dezoito|dezessete|dezesseis|"
    "quinze|quatorze|catorze|treze|doze|onze|dez|nove|oito|sete|seis|cinco|quatro|tres|duas|"
    "uma|zero)";
// An unbracketed alternation that table() puts into groups. Its three names are also the ones
// bareHourGuard checks to see whether an hour has a fraction.
constexpr std::string_view kFractions =
    R"((?<half>mei[ao])|(?<quarter>um\s+quarto)|(?<threeQuarters>tres\s+quartos))";
// Minutes after a colon or point, or a fraction after "e", maybe after "horas".
constexpr std::string_view kClockMinutes = R"((?:[:.](?<minute>\d{2})|\s+(?:horas?\s+)?e\s+(?:)";
// "horas", then maybe a fraction or minutes after "e".
constexpr std::string_view kHoursAndMinutes = R"(\s+horas?(?:\s+e\s+(?:)";
// The group takes in "da" or "de", so both forms need a key in the meridiems of table().
constexpr std::string_view kTimeOfDay =
    R"(\s+(?<meridiem>d[ae]\s+(?:manha|tarde|noite|madrugada)))";
// "15h" and "15h30", not followed by more clock digits or by another "h" or "horas".
const std::string kDigitsWithH = concat({R"((?<hour>\d{1,2})\s*h(?:(?<minute>\d{2})(?:\s*min)?)?)"
                                         R"((?![:.,]\d|\s+h(?:oras?)?)",
                                         kWordEnd, ")"});

// Holds the number words of kHour and the noon and midnight names. Those have a key with a hyphen
// and one with a space, because the pattern accepts either and the text is looked up as matched.
const std::map<std::u16string, std::int64_t, std::less<>> kHourWords{
    {u"uma", 1},        {u"duas", 2},         {u"tres", 3},          {u"quatro", 4},
    {u"cinco", 5},      {u"seis", 6},         {u"sete", 7},          {u"oito", 8},
    {u"nove", 9},       {u"dez", 10},         {u"onze", 11},         {u"doze", 12},
    {u"treze", 13},     {u"catorze", 14},     {u"quatorze", 14},     {u"quinze", 15},
    {u"dezesseis", 16}, {u"dezessete", 17},   {u"dezoito", 18},      {u"dezenove", 19},
    {u"vinte", 20},     {u"vinte e uma", 21}, {u"vinte e duas", 22}, {u"vinte e tres", 23},
    {u"zero", 0},       {u"meio-dia", 12},    {u"meia-noite", 0},    {u"meio dia", 12},
    {u"meia noite", 0}};

// Compares the text as it is, which works because the keys are unaccented ASCII. An unknown word
// gives no value rather than an hour of zero, which is a real result for "zero" and "meia-noite".
std::optional<std::int64_t> hourWord(std::u16string_view text) {
    const auto found = kHourWords.find(text);
    return found == kHourWords.end() ? std::nullopt : std::optional(found->second);
}

// Looks both ways: "cada segunda" fails on the text before the weekday, "segunda via" on the text
// after it.
bool weekdayGuard(const DuePhraseRuleContext& context) {
    return !endMatches(weekdayLeadBefore(), context.before) &&
           !DuePhrasePattern::test(kWeekdayAfterVeto, context.after);
}

// Blocked after a recurring or past weekday, so that not even a shorter time is read there.
DuePhraseReader vetoedReader(DuePhraseReader reader) {
    // The wrapped reader is moved into the closure, so the returned reader owns it and can outlive
    // this call.
    return [reader = std::move(reader)](
               const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        // Checked before the wrapped reader runs. Blocked differs from no value: in "toda segunda,
        // as 15h30" it claims the time, where no value would leave a shorter piece open to another
        // rule.
        if (endMatches(recurringWeekdayBefore(), context.before)) {
            return DuePhraseBlocked{};
        }
        return reader(context);
    };
}

// A bare "3 horas" or "3h" is a duration or a count: without a lead a time needs minutes, a
// fraction or an hour from 13 to 23, and no duration word before it.
DuePhraseReader bareHourGuard(DuePhraseReader reader) {
    // The wrapped reader is itself vetoed, so its block is reached only by times that pass here;
    // "toda segunda 3h" ends with no value, not with Blocked.
    return [reader = std::move(reader)](
               const DuePhraseRuleContext& context) -> std::optional<DuePhraseValue> {
        const auto hourText = groupText(context, "hour");
        if (!hourText) {
            return std::nullopt;
        }
        // hourWord lets "tres horas" be judged by the same range as "3 horas".
        const auto hour = numberParse(*hourText, hourWord);
        if (!hour) {
            return std::nullopt;
        }
        // A lead settles the question, so neither the range nor the duration words are checked:
        // "as 3h" goes straight to the reader.
        if (groupText(context, "lead")) {
            return reader(context);
        }
        const bool fraction = groupText(context, "minute") || groupText(context, "half") ||
                              groupText(context, "quarter") || groupText(context, "threeQuarters");
        // "3h30" passes by its minutes and "15h" by its range; "3h" and "48h" pass by neither. "em
        // 15h" is in range but stops at the duration word.
        if ((fraction || (*hour >= 13 && *hour <= 23)) &&
            !endMatches(durationBefore(), context.before)) {
            return reader(context);
        }
        return std::nullopt;
    };
}

}  // namespace

DuePhraseGrammar table() {
    const WordValues weekdayNames{{"segunda", 1}, {"terca", 2},  {"quarta", 3}, {"quinta", 4},
                                  {"sexta", 5},   {"sabado", 6}, {"domingo", 7}};
    // Gives "semana" the number of segunda, so that weekdayReader handles "proxima semana" as it
    // would a Monday.
    const WordValues nextWeek{{"semana", 1}};
    // Keys have no spaces: "da tarde" is looked up as "datarde".
    const MeridiemWords meridiems{{"am", DuePhraseMeridiem::am},
                                  {"pm", DuePhraseMeridiem::pm},
                                  {"damanha", DuePhraseMeridiem::am},
                                  {"demanha", DuePhraseMeridiem::am},
                                  {"datarde", DuePhraseMeridiem::evening},
                                  {"detarde", DuePhraseMeridiem::evening},
                                  {"danoite", DuePhraseMeridiem::brazilianNight},
                                  {"denoite", DuePhraseMeridiem::brazilianNight},
                                  {"damadrugada", DuePhraseMeridiem::am},
                                  {"demadrugada", DuePhraseMeridiem::am}};
    // Also keeps the amanha rule from reading the end of "depois de amanha" as 1: the text before
    // it ends in "de", so the rule for the whole phrase gives 2.
    const Accept notNoun = [](const DuePhraseRuleContext& context) {
        return !endMatches(determinerBefore(), context.before);
    };
    const DuePhraseReader withTimeOfDay =
        vetoedReader(timeReader(acceptAll(), hourWord, meridiems));
    // The patterns read by this one have no meridiem group, hence the empty word list.
    const DuePhraseReader plain = vetoedReader(timeReader(acceptAll(), hourWord, {}));
    const std::string optionalLead = concat({kLead, "?"});
    // kClockMinutes ends with two groups open. The brackets added here close both, and the "?"
    // makes the whole tail optional, so "as 3" still matches.
    const std::string clockMinutes = concat({kClockMinutes, kFractions, "))?"});
    // Closes the two groups left open by kHoursAndMinutes. The "?" covers just the part after "e";
    // the word "horas" stays required.
    const std::string hoursAndMinutes =
        concat({kHoursAndMinutes, kFractions, R"(|(?<minute>\d{1,2})(?:\s+minutos?)?))?)"});

    // In "as tres e meia da tarde" the lead is "as", the hour "tres", half is set and the meridiem
    // is "da tarde". "meio-dia e meia" gives hour 12 with half set. The two rules that can match a
    // bare hour, "3 horas" and "3h", go through bareHourGuard; the other clock rules demand a time
    // of day, a lead, a named noon or midnight, or minutes after a colon. A new rule with an
    // optional lead and none of these needs the guard too.
    std::vector<DuePhraseRule> rules{
        {R"((?:ate\s+)?hoje)", guardedOffsetReader(notNoun, 0)},
        {R"((?:ate\s+)?amanha)", guardedOffsetReader(notNoun, 1)},
        {R"((?:ate\s+)?depois\s+de\s+amanha)", guardedOffsetReader(notNoun, 2)},
        // "segunda-feira" and "segunda feira" whole; not a plural "feiras" nor another
        // hyphenated word (\b is the engine's simple one). No group "nextWeek": "proxima
        // segunda" is the coming Monday.
        {concat({R"((?:(?:na|no|nesta|neste|nessa|nesse|ate|para|pra|dia)\s+)?(?:proxim[oa]\s+)?)"
                 R"((?<weekday>segunda|terca|quarta|quinta|sexta|sabado|domingo))"
                 R"((?:[- ]feira|(?![- ]feiras?\b))(?!-\p{L})(?:\s+proxim[oa])",
                 kWordEnd, ")?"}),
         weekdayReader(weekdayNames, {}, weekdayGuard, {})},
        {R"((?:na\s+)?proxima\s+(?<weekday>semana))", weekdayReader(nextWeek, {}, acceptAll(), {})},
        {R"((?:na\s+)?(?<weekday>semana)\s+que\s+vem)",
         weekdayReader(nextWeek, {}, acceptAll(), {})},
        {concat({optionalLead, kDigitsWithH, kTimeOfDay}), withTimeOfDay},
        {concat({optionalLead, kHour, clockMinutes, kTimeOfDay}), withTimeOfDay},
        {concat({optionalLead, kHour, hoursAndMinutes, kTimeOfDay}), withTimeOfDay},
        {concat({optionalLead, kHour, clockMinutes, R"(\s*(?<meridiem>a\.?\s?m\.?|p\.?\s?m\.?))"}),
         withTimeOfDay},
        {concat({R"((?:ao\s+|)", kLead, R"()?(?<hour>meio[- ]dia|meia[- ]noite))",
                 R"((?:\s+e\s+(?:)", kFractions, R"(|(?<minute>\d{1,2})\s+minutos?))?)"}),
         plain},
        {concat({optionalLead, kHour, hoursAndMinutes}), bareHourGuard(plain)},
        // The lead is required; a count noun after the number (as 3 pessoas) is no time.
        {concat({kLead, kHour, clockMinutes, R"((?![:.,]\d|\s+h(?:oras?)?)", kWordEnd, ")",
                 R"((?!\s+(?:pessoas?|alunos?|criancas?|adultos?|itens?|tarefas?|membros?|)",
                 R"(convidados?|unidades?|reais|quilos?|kg|vezes))", kWordEnd, ")"}),
         plain},
        {concat({optionalLead, kDigitsWithH}), bareHourGuard(plain)},
        {R"((?<hour>\d{1,2}):(?<minute>\d{2}))", plain},
    };
    // The word boundary keeps the plural "segundas" from being read as "segunda".
    return DuePhraseGrammar{.rules = std::move(rules),
                            .suffix = std::nullopt,
                            .wordBoundary = true,
                            .excludedCalendarWeekday = std::nullopt,
                            .anchorAtWordStarts = true};
}

}  // namespace quorla::domain::DuePhrasePortugueseRules
