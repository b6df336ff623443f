#include "Domain/JsonCoding.h"

#include <limits>
#include <string>

namespace quorla::domain {

std::int64_t requireInt64(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& member = object.at(key);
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

double requireNumber(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& member = object.at(key);
    if (!member.is_number()) {
        throw nlohmann::json::type_error::create(
            302, "member \"" + std::string(key) + "\" is not a number", &member);
    }
    return member.get<double>();
}

}  // namespace quorla::domain
