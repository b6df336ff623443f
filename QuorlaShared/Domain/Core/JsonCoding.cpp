/*
 * Reads numbers out of parsed JSON, with the integer readers refusing what does not fit instead of
 * rounding or wrapping it. They all end in wholeNumber, which answers with an empty optional;
 * wholeInt64 passes that on, while requireInt64 and requireUInt32 turn it into the library's type
 * error 302. requireNumber takes any JSON number.
 */
#include "Domain/Core/JsonCoding.h"

#include <limits>
#include <optional>
#include <string>

#include "Domain/Core/NumberChecks.h"

namespace quorla::domain {

namespace {

// `value` as a whole number within [minimum, maximum]. A JSON number written with a fraction part
// that is zero (12.0) is the same number as 12, as other JSON readers take it; the double is
// checked before any conversion.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value, std::int64_t minimum,
                                        std::int64_t maximum) {
    // Tested before is_number_integer, which is also true for unsigned values: read as int64_t
    // there, 2^63 would wrap to a negative number.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        const auto signedNumber = static_cast<std::int64_t>(number);
        return signedNumber >= minimum && signedNumber <= maximum ? std::optional(signedNumber)
                                                                  : std::nullopt;
    }
    // Only signed values get this far; for requireUInt32, -1 fails here against the minimum of 0.
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= minimum && number <= maximum ? std::optional(number) : std::nullopt;
    }
    if (value.is_number_float()) {
        // 2^63 is exact as a double, so `< 2^63` keeps the conversion in range.
        const double number = value.get<double>();
        constexpr double kTwoToThe63 = 9223372036854775808.0;
        // isIntegralWithin includes both bounds, so 2^63 is excluded separately, while -2^63 fits
        // int64_t and stays allowed. NaN, infinities and fractions such as 12.5 fail inside the
        // check.
        if (!isIntegralWithin(number, -kTwoToThe63, kTwoToThe63) || number == kTwoToThe63) {
            return std::nullopt;
        }
        const auto whole = static_cast<std::int64_t>(number);
        return whole >= minimum && whole <= maximum ? std::optional(whole) : std::nullopt;
    }
    return std::nullopt;
}

std::int64_t int64Member(const nlohmann::json& member, std::string_view key) {
    const auto number = wholeInt64(member);
    if (!number) {
        throw nlohmann::json::type_error::create(
            302, "member \"" + std::string(key) + "\" is not a 64-bit integer", &member);
    }
    return *number;
}

template <class Json>
double numberMember(const Json& object, std::string_view key) {
    const Json& member = object.at(key);
    // Checked ahead of get so that the error can name the key. A whole number beyond 2^53 passes
    // and may be rounded to a nearby double.
    if (!member.is_number()) {
        throw Json::type_error::create(302, "member \"" + std::string(key) + "\" is not a number",
                                       &member);
    }
    return member.template get<double>();
}

}  // namespace

std::int64_t requireInt64(const nlohmann::json& object, std::string_view key) {
    return int64Member(object.at(key), key);
}

std::int64_t requireInt64(const nlohmann::ordered_json& object, std::string_view key) {
    // The ordered member converts to a temporary nlohmann::json that lives until the call ends, so
    // its address is still valid while an error is being built.
    return int64Member(object.at(key), key);
}

std::uint32_t requireUInt32(const nlohmann::json& value) {
    // The upper bound is 4294967295, so 4294967296 gives none and the cast below cannot truncate.
    const auto number = wholeNumber(value, 0, UINT32_MAX);
    if (!number) {
        throw nlohmann::json::type_error::create(302, "value is not a 32-bit unsigned integer",
                                                 &value);
    }
    return static_cast<std::uint32_t>(*number);
}

std::optional<std::int64_t> wholeInt64(const nlohmann::json& value) {
    return wholeNumber(value, std::numeric_limits<std::int64_t>::min(),
                       std::numeric_limits<std::int64_t>::max());
}

double requireNumber(const nlohmann::json& object, std::string_view key) {
    return numberMember(object, key);
}

double requireNumber(const nlohmann::ordered_json& object, std::string_view key) {
    return numberMember(object, key);
}

// Raises other_error, not the type_error of the number readers, so a handler for type_error alone
// does not catch it.
void throwDataCorrupted(const nlohmann::json& member, std::string_view description) {
    throw nlohmann::json::other_error::create(501, std::string(description), &member);
}

}  // namespace quorla::domain
