// The locales whose due-phrase rules exist, identified by their raw language tags.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class DuePhraseLocale {
    ja,
    en,
    zhHans,
    hi,
    es,
    ar,
    it,
    zhHant,
    fr,
    ptBR,
    id,
    de,
    vi,
    tr,
    ko,
    th
};

inline constexpr std::array kAllDuePhraseLocales{
    DuePhraseLocale::ja, DuePhraseLocale::en,   DuePhraseLocale::zhHans, DuePhraseLocale::hi,
    DuePhraseLocale::es, DuePhraseLocale::ar,   DuePhraseLocale::it,     DuePhraseLocale::zhHant,
    DuePhraseLocale::fr, DuePhraseLocale::ptBR, DuePhraseLocale::id,     DuePhraseLocale::de,
    DuePhraseLocale::vi, DuePhraseLocale::tr,   DuePhraseLocale::ko,     DuePhraseLocale::th};

// "ja", "en", "zh-Hans", "hi", "es", "ar", "it", "zh-Hant", "fr", "pt-BR", "id", "de", "vi", "tr",
// "ko", "th".
std::string_view toRawValue(DuePhraseLocale locale);

// Case-sensitive and exact: "pt-br", "zh" or "en-US" give none.
template <>
std::optional<DuePhraseLocale> fromRawValue<DuePhraseLocale>(std::string_view rawValue);

// Coded as the raw value; any other string fails to decode.
void to_json(nlohmann::json& json, DuePhraseLocale locale);
void from_json(const nlohmann::json& json, DuePhraseLocale& locale);

}  // namespace quorla::domain
