// The unit in which a completion-based rule counts its interval.
#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class RecurrenceUnit { days, weeks, months };

inline constexpr std::array kAllRecurrenceUnits{RecurrenceUnit::days, RecurrenceUnit::weeks,
                                                RecurrenceUnit::months};

// "DAYS", "WEEKS", "MONTHS".
std::string_view toRawValue(RecurrenceUnit unit);

template <>
std::optional<RecurrenceUnit> fromRawValue<RecurrenceUnit>(std::string_view rawValue);

// Coded as its raw value; any other string fails decoding.
void to_json(nlohmann::json& json, RecurrenceUnit unit);
void from_json(const nlohmann::json& json, RecurrenceUnit& unit);

}  // namespace quorla::domain
