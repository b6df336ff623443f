/*
 * Converts the parsing argument to and from JSON, leaving the locale and the date to their own
 * conversions and adding no range checks.
 */
#include "Domain/DuePhrase/Engine/ParseDuePhrasesInput.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const ParseDuePhrasesInput& input) {
    json = nlohmann::json{{"locale", input.locale},
                          {"nowMinutes", input.nowMinutes},
                          {"text", input.text},
                          {"today", input.today}};
}

void from_json(const nlohmann::json& json, ParseDuePhrasesInput& input) {
    // A missing key makes at() throw before the assignment, so `input` keeps its old value on
    // failure.
    input = ParseDuePhrasesInput{.locale = json.at("locale").get<DuePhraseLocale>(),
                                 .nowMinutes = requireInt64(json, "nowMinutes"),
                                 .text = json.at("text").get<std::string>(),
                                 .today = json.at("today").get<DuePhraseToday>()};
}

}  // namespace quorla::domain
