/*
 * Builds instants from untrusted numbers and codes both the checked and the raw form as JSON. Raw
 * input holds doubles, so a fraction, NaN or an out-of-range number can arrive and be refused by
 * createInstant with an error code. Decoding an Instant directly does not pass through those
 * checks.
 */
#include "Domain/Instant.h"

#include <cmath>

#include "Domain/JsonCoding.h"

namespace quorla::domain {

std::expected<Instant, DomainError> InstantLogic::createInstant(double seconds,
                                                                double nanoseconds) {
    // Written as "!(a <= b)" so that NaN fails the magnitude test.
    if (!(std::fabs(seconds) <= maximumSafeIntegerSeconds) || !std::isfinite(seconds) ||
        std::trunc(seconds) != seconds) {
        return std::unexpected(DomainError{"INVALID_INSTANT_SECONDS"});
    }
    if (!std::isfinite(nanoseconds) || nanoseconds > static_cast<double>(maximumNanoseconds) ||
        nanoseconds < 0 || std::trunc(nanoseconds) != nanoseconds) {
        return std::unexpected(DomainError{"INVALID_INSTANT_NANOSECONDS"});
    }
    // Both values are whole and in range by now, so the casts lose nothing.
    return Instant{static_cast<std::int64_t>(seconds), static_cast<std::int64_t>(nanoseconds)};
}

std::expected<Instant, DomainError> InstantLogic::createInstant(const InstantInput& input) {
    return createInstant(input.seconds, input.nanoseconds);
}

void to_json(nlohmann::json& json, const Instant& instant) {
    json = nlohmann::json{{"seconds", instant.seconds}, {"nanoseconds", instant.nanoseconds}};
}

// Only the integer type is checked: a negative nanosecond count decodes without error.
void from_json(const nlohmann::json& json, Instant& instant) {
    instant = Instant{requireInt64(json, "seconds"), requireInt64(json, "nanoseconds")};
}

void to_json(nlohmann::json& json, const InstantInput& input) {
    json = nlohmann::json{{"seconds", input.seconds}, {"nanoseconds", input.nanoseconds}};
}

// Fractions such as 1.5 decode here and are refused later, when createInstant validates the input.
void from_json(const nlohmann::json& json, InstantInput& input) {
    input = InstantInput{requireNumber(json, "seconds"), requireNumber(json, "nanoseconds")};
}

}  // namespace quorla::domain
