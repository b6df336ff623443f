/*
 * Reads JSON numbers with the range checks that the library's own conversions leave out. Failures
 * are raised as the library's exception types, so a caller can catch them together with its other
 * decoding errors.
 */
#include "Domain/JsonCoding.h"

#include <limits>
#include <string>

namespace quorla::domain {

std::int64_t requireInt64(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& member = object.at(key);
    // Unsigned values need their own test: 9223372036854775808 is an integer but would turn
    // negative in the conversion. A float such as 1.0 is refused too.
    const bool fits = member.is_number_integer() &&
                      (!member.is_number_unsigned() ||
                       member.get<std::uint64_t>() <=
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!fits) {
        throw nlohmann::json::type_error::create(
            302, "member \"" + std::string(key) + "\" is not a 64-bit integer", &member);
    }
    return member.get<std::int64_t>();
}

std::uint32_t requireUInt32(const nlohmann::json& value) {
    // The stored signedness picks the comparison, so -1 is tested as a signed number and cannot
    // pass as a huge unsigned one. 4294967296 fails instead of being cut to 0.
    const bool fits = value.is_number_integer() &&
                      (value.is_number_unsigned() ? value.get<std::uint64_t>() <= UINT32_MAX
                                                  : value.get<std::int64_t>() >= 0 &&
                                                        value.get<std::int64_t>() <= UINT32_MAX);
    if (!fits) {
        throw nlohmann::json::type_error::create(302, "value is not a 32-bit unsigned integer",
                                                 &value);
    }
    return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

double requireNumber(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& member = object.at(key);
    if (!member.is_number()) {
        throw nlohmann::json::type_error::create(
            302, "member \"" + std::string(key) + "\" is not a number", &member);
    }
    // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    return member.get<double>();
}

void throwDataCorrupted(const nlohmann::json& member, std::string_view description) {
    throw nlohmann::json::other_error::create(501, std::string(description), &member);
}

}  // namespace quorla::domain
