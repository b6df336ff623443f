// A reminder of a task: how long before the due it fires.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"

namespace quorla::domain {

// Seconds before the due instant. ReminderLogic only makes 1...4294967295; decoding keeps 0 too.
struct ReminderOffsetSeconds {
    std::uint32_t value = 0;

    bool operator==(const ReminderOffsetSeconds&) const = default;
};

struct Reminder {
    ReminderId id;
    ReminderOffsetSeconds offsetSecondsBeforeDue;

    bool operator==(const Reminder&) const = default;
};

// A reminder as it arrives, its offset not yet checked.
struct ReminderInput {
    ReminderId id;
    double offsetSecondsBeforeDue = 0;
};

// ReminderOffsetSeconds codes as a bare unsigned number; decoding takes any integer that fits 32
// bits and checks nothing else. Reminder and ReminderInput code as {"id",
// "offsetSecondsBeforeDue"}.
void to_json(nlohmann::json& json, const ReminderOffsetSeconds& offset);
void from_json(const nlohmann::json& json, ReminderOffsetSeconds& offset);
void to_json(nlohmann::json& json, const Reminder& reminder);
void from_json(const nlohmann::json& json, Reminder& reminder);
void to_json(nlohmann::json& json, const ReminderInput& input);
void from_json(const nlohmann::json& json, ReminderInput& input);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::ReminderOffsetSeconds> {
    std::size_t operator()(const quorla::domain::ReminderOffsetSeconds& offset) const noexcept {
        return std::hash<std::uint32_t>{}(offset.value);
    }
};
