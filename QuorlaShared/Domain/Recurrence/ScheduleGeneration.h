// The generation counter of a task's schedule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// 0 is the first generation; ReminderLogic steps it and never wraps.
struct ScheduleGeneration {
    std::uint32_t value = 0;

    bool operator==(const ScheduleGeneration&) const = default;
};

// Coded as a bare unsigned number; decoding takes any integer that fits 32 bits.
void to_json(nlohmann::json& json, const ScheduleGeneration& generation);
void from_json(const nlohmann::json& json, ScheduleGeneration& generation);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::ScheduleGeneration> {
    std::size_t operator()(const quorla::domain::ScheduleGeneration& generation) const noexcept {
        return std::hash<std::uint32_t>{}(generation.value);
    }
};
