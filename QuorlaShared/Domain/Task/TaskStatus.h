// Whether a task is still to be done, with its raw string values.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/RawValue.h"

namespace quorla::domain {

enum class TaskStatus { open, completed };

inline constexpr std::array kAllTaskStatuses{TaskStatus::open, TaskStatus::completed};

// "OPEN", "COMPLETED".
std::string_view toRawValue(TaskStatus status);

// Case-sensitive; none for any other text.
template <>
std::optional<TaskStatus> fromRawValue<TaskStatus>(std::string_view rawValue);

// Coded as the raw value; an unknown raw value fails to decode.
void to_json(nlohmann::json& json, TaskStatus status);
void from_json(const nlohmann::json& json, TaskStatus& status);

}  // namespace quorla::domain
