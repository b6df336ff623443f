/*
 * Ties each locale to its text form, with the spellings written only in toRawValue's switch.
 * Writing JSON goes through that switch, while reading text or JSON is left to the shared
 * raw-value helpers.
 */
#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quorla::domain {

std::string_view toRawValue(DuePhraseLocale locale) {
    switch (locale) {
        case DuePhraseLocale::ja:
            return "ja";
        case DuePhraseLocale::en:
            return "en";
        // The text has a hyphen the enumerator cannot carry, so zhHans gives "zh-Hans", not its
        // own name.
        case DuePhraseLocale::zhHans:
            return "zh-Hans";
        case DuePhraseLocale::hi:
            return "hi";
        case DuePhraseLocale::es:
            return "es";
        case DuePhraseLocale::ar:
            return "ar";
        case DuePhraseLocale::it:
            return "it";
        case DuePhraseLocale::zhHant:
            return "zh-Hant";
        case DuePhraseLocale::fr:
            return "fr";
        case DuePhraseLocale::ptBR:
            return "pt-BR";
        case DuePhraseLocale::id:
            return "id";
        case DuePhraseLocale::de:
            return "de";
        case DuePhraseLocale::vi:
            return "vi";
        case DuePhraseLocale::tr:
            return "tr";
        case DuePhraseLocale::ko:
            return "ko";
        case DuePhraseLocale::th:
            return "th";
    }
    // Reached only by a value outside the cases above, such as a cast integer; the result is then
    // an empty view.
    return {};
}

template <>
std::optional<DuePhraseLocale> fromRawValue<DuePhraseLocale>(std::string_view rawValue) {
    return findByRawValue<DuePhraseLocale>(kAllDuePhraseLocales, rawValue);
}

void to_json(nlohmann::json& json, DuePhraseLocale locale) {
    json = std::string(toRawValue(locale));
}

void from_json(const nlohmann::json& json, DuePhraseLocale& locale) {
    // Assigned only once the helper returns, so if it throws, `locale` keeps its earlier value.
    locale = rawValueFromJson<DuePhraseLocale>(json);
}

}  // namespace quorla::domain
