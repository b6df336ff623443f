#include "Domain/Time/Instant.h"

#include "Domain/Core/JsonCoding.h"
#include "Domain/Core/NumberChecks.h"
#include "Domain/Time/TimeErrorCodes.h"

namespace quorla::domain {
namespace {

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
    return Instant{static_cast<std::int64_t>(seconds), static_cast<std::int64_t>(nanoseconds)};
}

std::expected<Instant, DomainError> InstantLogic::createInstant(const InstantInput& input) {
    return createInstant(input.seconds, input.nanoseconds);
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
