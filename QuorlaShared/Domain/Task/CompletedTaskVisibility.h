// The user's setting for how long a completed task stays shown with its list's open tasks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class CompletedTaskVisibility { immediately, day1, day3, day7, day14, day30, never };

// Every case in the order the settings picker shows them.
inline constexpr std::array kAllCompletedTaskVisibilities{
    CompletedTaskVisibility::immediately, CompletedTaskVisibility::day1,
    CompletedTaskVisibility::day3,        CompletedTaskVisibility::day7,
    CompletedTaskVisibility::day14,       CompletedTaskVisibility::day30,
    CompletedTaskVisibility::never};

// The setting's defaultValue, for a user who never chose one.
inline constexpr CompletedTaskVisibility defaultCompletedTaskVisibility =
    CompletedTaskVisibility::day3;

// Whole days a completion stays shown (0 for immediately); none for never, which never hides it.
std::optional<std::int64_t> days(CompletedTaskVisibility visibility);

// The raw value is the case name itself ("day14").
std::string_view toRawValue(CompletedTaskVisibility visibility);

// Case-sensitive ("Day14" gives none); none for any other text.
template <>
std::optional<CompletedTaskVisibility> fromRawValue<CompletedTaskVisibility>(
    std::string_view rawValue);

// Coded as the raw value; an unknown raw value fails to decode.
void to_json(nlohmann::json& json, CompletedTaskVisibility visibility);
void from_json(const nlohmann::json& json, CompletedTaskVisibility& visibility);

}  // namespace quorla::domain
