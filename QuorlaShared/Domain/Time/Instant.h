// The domain's point in time and the rules that accept one from outside numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Hashing.h"

namespace quorla::domain {

// Whole seconds since 1970-01-01T00:00:00Z plus a forward fraction in nanoseconds. Built through
// InstantLogic it satisfies |seconds| <= 2^53-1 and 0 <= nanoseconds <= 999999999; the plain
// constructor and decoding do not check. No ordering and no arithmetic, on purpose.
struct Instant {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    bool operator==(const Instant&) const = default;
};

// Raw input as two doubles, as they arrive in JSON numbers or document timestamps.
struct InstantInput {
    double seconds = 0;
    double nanoseconds = 0;

    bool operator==(const InstantInput&) const = default;
};

namespace InstantLogic {

inline constexpr double maximumSafeIntegerSeconds = 9007199254740991.0;
inline constexpr std::int64_t maximumNanoseconds = 999999999;

// Seconds are checked first ("INVALID_INSTANT_SECONDS": beyond 2^53-1 in magnitude, NaN, infinite
// or fractional), then nanoseconds ("INVALID_INSTANT_NANOSECONDS": not finite, outside
// 0...999999999 or fractional). -0.0 is accepted as 0.
[[nodiscard]] std::expected<Instant, DomainError> createInstant(double seconds, double nanoseconds);
[[nodiscard]] std::expected<Instant, DomainError> createInstant(const InstantInput& input);

// A clock's reading in milliseconds since 1970 as an instant: the seconds rounded down, the rest
// rounded to the nearest nanosecond (halves away from zero; a rest that rounds to a whole second
// carries into the seconds). "INVALID_INSTANT_SECONDS" for a reading that is not finite or whose
// seconds lie beyond 2^53-1 in magnitude.
[[nodiscard]] std::expected<Instant, DomainError> instantFromMilliseconds(double milliseconds);

}  // namespace InstantLogic

// Coded as {"seconds": <integer>, "nanoseconds": <integer>}, "seconds" first in ordered JSON;
// decoding fails when a member is missing or not an integer, and keeps out-of-range values as
// they are.
void to_json(nlohmann::json& json, const Instant& instant);
void to_json(nlohmann::ordered_json& json, const Instant& instant);
void from_json(const nlohmann::json& json, Instant& instant);

// Coded as {"seconds": <number>, "nanoseconds": <number>}, in that order in ordered JSON.
void to_json(nlohmann::json& json, const InstantInput& input);
void to_json(nlohmann::ordered_json& json, const InstantInput& input);
void from_json(const nlohmann::json& json, InstantInput& input);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::Instant> {
    std::size_t operator()(const quorla::domain::Instant& instant) const noexcept {
        return quorla::domain::hashCombine(std::hash<std::int64_t>{}(instant.seconds),
                                           std::hash<std::int64_t>{}(instant.nanoseconds));
    }
};

template <>
struct std::hash<quorla::domain::InstantInput> {
    std::size_t operator()(const quorla::domain::InstantInput& input) const noexcept {
        return quorla::domain::hashCombine(quorla::domain::hashNumber(input.seconds),
                                           quorla::domain::hashNumber(input.nanoseconds));
    }
};
