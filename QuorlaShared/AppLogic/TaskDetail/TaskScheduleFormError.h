// The error of every schedule, reminder and due-display computation of the task detail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// An upper-snake-case code, with the limit that was exceeded and the offending value where the
// producer has them. The screens map the codes to texts.
struct TaskScheduleFormError {
    std::string code;
    std::optional<std::int64_t> maximum{};
    std::optional<std::int64_t> value{};

    bool operator==(const TaskScheduleFormError&) const = default;
};

// {"code"} plus "maximum" and "value" only when present. Decoding requires "code" and reads the
// other two as absent when missing or null; it throws the JSON library's errors.
void to_json(nlohmann::json& json, const TaskScheduleFormError& error);
void from_json(const nlohmann::json& json, TaskScheduleFormError& error);

}  // namespace quorla::app_logic
