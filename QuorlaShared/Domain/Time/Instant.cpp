/*
 * Builds instants from doubles and codes them as JSON. Every InstantLogic path ends in the
 * two-argument createInstant, which holds the range checks; from_json fills the struct directly
 * and bypasses them.
 */
#include "Domain/Time/Instant.h"

#include <cmath>

#include "Domain/Core/JsonCoding.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Time/TimeErrorCodes.h"

namespace quorla::domain {
namespace {

// The members' types decide the JSON number type: integers for Instant, floating point for
// InstantInput. Plain nlohmann::json sorts its keys, so the order written here shows only in
// ordered JSON.
template <class Json, class Value>
Json encodeSecondsFirst(const Value& value) {
    return Json{{"seconds", value.seconds}, {"nanoseconds", value.nanoseconds}};
}

}  // namespace

std::expected<Instant, DomainError> InstantLogic::createInstant(double seconds,
                                                                double nanoseconds) {
    if (!isIntegralWithin(seconds, -maximumSafeIntegerSeconds, maximumSafeIntegerSeconds)) {
        return std::unexpected(DomainError{kInvalidInstantSeconds});
    }
    if (!isIntegralWithin(nanoseconds, 0, static_cast<double>(maximumNanoseconds))) {
        return std::unexpected(DomainError{kInvalidInstantNanoseconds});
    }
    // Both casts are exact, as the checks above leave only whole numbers that a double and an
    // int64 both hold.
    return Instant{static_cast<std::int64_t>(seconds), static_cast<std::int64_t>(nanoseconds)};
}

std::expected<Instant, DomainError> InstantLogic::createInstant(const InstantInput& input) {
    return createInstant(input.seconds, input.nanoseconds);
}

std::expected<Instant, DomainError> InstantLogic::instantFromMilliseconds(double milliseconds) {
    // Far enough beyond the range that the rest below stays within a few seconds.
    constexpr double kBeyondRange = (maximumSafeIntegerSeconds + 2) * 1000;
    // NaN needs the explicit test, because its comparison with kBeyondRange is false.
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) > kBeyondRange) {
        return std::unexpected(DomainError{kInvalidInstantSeconds});
    }
    // Rounding down keeps the fraction forward before 1970: -1.5 ms gives -1 second and a rest of
    // 998.5 ms, so 998500000 nanoseconds.
    double seconds = std::floor(milliseconds / 1000);
    // The division may round across a whole second; the fused rest is exact, so only whole
    // seconds move between the parts.
    double nanoseconds = std::round(std::fma(-seconds, 1000, milliseconds) * 1e6);
    constexpr double kSecond = 1e9;
    while (nanoseconds < 0) {
        seconds -= 1;
        nanoseconds += kSecond;
    }
    // A rest can round up to a full second: 999.9999999 ms gives 1000000000 nanoseconds, which
    // becomes 1 second and 0.
    while (nanoseconds >= kSecond) {
        seconds += 1;
        nanoseconds -= kSecond;
    }
    // Readings just past the limit get through the coarse test above and are refused here.
    return createInstant(seconds, nanoseconds);
}

void to_json(nlohmann::json& json, const Instant& instant) {
    json = encodeSecondsFirst<nlohmann::json>(instant);
}

void to_json(nlohmann::ordered_json& json, const Instant& instant) {
    json = encodeSecondsFirst<nlohmann::ordered_json>(instant);
}

void from_json(const nlohmann::json& json, Instant& instant) {
    instant = Instant{requireInt64(json, "seconds"), requireInt64(json, "nanoseconds")};
}

void to_json(nlohmann::json& json, const InstantInput& input) {
    json = encodeSecondsFirst<nlohmann::json>(input);
}

void to_json(nlohmann::ordered_json& json, const InstantInput& input) {
    json = encodeSecondsFirst<nlohmann::ordered_json>(input);
}

void from_json(const nlohmann::json& json, InstantInput& input) {
    input = InstantInput{requireNumber(json, "seconds"), requireNumber(json, "nanoseconds")};
}

}  // namespace quorla::domain
