// What the completed-task purge asks about one task: its state, the retention period and the time.
#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Task/TaskStatus.h"
#include "Domain/Time/Instant.h"

namespace quorla::domain {

// How long a workspace keeps completed tasks: a number of days (which may be 0 or negative), or
// unlimited when `finiteDays` is none.
struct RetentionDaysLimit {
    std::optional<std::int64_t> finiteDays;

    static constexpr RetentionDaysLimit finite(std::int64_t days) { return {days}; }
    static constexpr RetentionDaysLimit unlimited() { return {std::nullopt}; }

    bool operator==(const RetentionDaysLimit&) const = default;
};

struct CompletedTaskExpirationInput {
    TaskStatus status = TaskStatus::open;
    bool hasRecurrence = false;
    std::optional<Instant> completedAt;
    RetentionDaysLimit retentionDays;
    Instant now;

    bool operator==(const CompletedTaskExpirationInput&) const = default;
};

// Coded as the number of days, or the string "unlimited".
void to_json(nlohmann::json& json, const RetentionDaysLimit& limit);
void from_json(const nlohmann::json& json, RetentionDaysLimit& limit);

// Coded as {"status", "hasRecurrence", "completedAt", "retentionDays", "now"}, in that order in
// ordered JSON; "completedAt" is left out when none, and reads as none when missing or null. Every
// other member is required.
void to_json(nlohmann::json& json, const CompletedTaskExpirationInput& input);
void to_json(nlohmann::ordered_json& json, const CompletedTaskExpirationInput& input);
void from_json(const nlohmann::json& json, CompletedTaskExpirationInput& input);

}  // namespace quorla::domain
