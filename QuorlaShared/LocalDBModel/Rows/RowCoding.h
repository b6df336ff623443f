// Keyed-form helpers shared by the row types. Include from .cpp files only: it pulls
// in the whole JSON library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Text/CanonicalText.h"

namespace quorla::local_db::row_coding {

// Presence decides, not the value: an optional holding 0 or an empty text is written as that
// value, and only an empty optional becomes null. Both arms are spelled out as ordered_json
// because the conditional needs one common type.
template <class T>
nlohmann::ordered_json valueOrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// at() throws when the key is missing, and get<std::string>() throws on null or a number, so
// neither is taken for an empty text.
inline domain::CanonicalText requireText(const nlohmann::json& json, const char* key) {
    return domain::CanonicalText{json.at(key).get<std::string>()};
}

inline std::int64_t requireInteger(const nlohmann::json& json, const char* key) {
    return domain::requireInt64(json, key);
}

// Only a JSON true or false passes; the numbers 0 and 1 throw, since the library does not turn
// numbers into booleans here.
inline bool requireFlag(const nlohmann::json& json, const char* key) {
    return json.at(key).get<bool>();
}

// The member is read as a plain string first and made canonical afterwards, so absence passes
// through both steps as an empty optional.
inline std::optional<domain::CanonicalText> optionalText(const nlohmann::json& json,
                                                         const char* key) {
    return domain::toCanonicalText(domain::optionalMember<std::string>(json, key));
}

inline std::optional<std::int64_t> optionalInteger(const nlohmann::json& json, const char* key) {
    // find() is used because at() would throw on a missing key, which is allowed here.
    const auto member = json.find(key);
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    // Only absence is lenient. A present value meets the same check as a required integer, so null
    // gives no value, 0 gives 0, and a value of the wrong type is an error rather than an absent
    // one.
    return domain::requireInt64(json, key);
}

}  // namespace quorla::local_db::row_coding
