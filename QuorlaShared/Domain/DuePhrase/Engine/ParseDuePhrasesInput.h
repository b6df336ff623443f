// The argument of due-phrase parsing: a title as typed, its locale, and "now" in the user's zone.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Domain/DuePhrase/Engine/DuePhraseLocale.h"
#include "Domain/DuePhrase/Engine/DuePhraseToday.h"

namespace quorla::domain {

// `nowMinutes` is hours * 60 + minutes of the current time (0...1439); nothing is checked.
struct ParseDuePhrasesInput {
    DuePhraseLocale locale = DuePhraseLocale::en;
    std::int64_t nowMinutes = 0;
    std::string text;
    DuePhraseToday today;

    bool operator==(const ParseDuePhrasesInput&) const = default;
};

// Coded as {"locale": raw value, "nowMinutes", "text", "today": {...}}.
void to_json(nlohmann::json& json, const ParseDuePhrasesInput& input);
void from_json(const nlohmann::json& json, ParseDuePhrasesInput& input);

}  // namespace quorla::domain
