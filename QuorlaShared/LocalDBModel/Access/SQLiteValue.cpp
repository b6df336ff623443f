/*
 * Gives typed access to a column value and converts it to and from JSON. Both directions choose by
 * storage class, so a class survives a round trip, though `real` 7.0 comes back as `integer` 7.
 */
#include "LocalDBModel/Access/SQLiteValue.h"

#include <type_traits>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Text/Base64.h"

namespace quorla::local_db {

std::optional<std::string> SQLiteValue::text() const {
    if (const auto* string = std::get_if<std::string>(&value)) {
        return *string;
    }
    return std::nullopt;
}

std::optional<double> SQLiteValue::number() const {
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    // Above 2^53 the double may be rounded, so a large integer need not come back exactly.
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*integer);
    }
    return std::nullopt;
}

void to_json(nlohmann::ordered_json& json, const SQLiteValue& value) {
    std::visit(
        [&json]<class Payload>(const Payload& payload) {
            if constexpr (std::is_same_v<Payload, SQLiteNull>) {
                json = nullptr;
            } else if constexpr (std::is_same_v<Payload, SQLiteBlob>) {
                // The inner pair starts with a string, so the library builds an object with one
                // member, not an array.
                json = nlohmann::ordered_json{{"blob", domain::encodeBase64(payload)}};
            } else {
                json = payload;
            }
        },
        value.value);
}

void from_json(const nlohmann::ordered_json& json, SQLiteValue& value) {
    if (json.is_null()) {
        value = SQLiteValue::null();
    } else if (json.is_number()) {
        const auto integer = domain::wholeInt64(nlohmann::json(json));
        value = integer ? SQLiteValue::integer(*integer) : SQLiteValue::real(json.get<double>());
    } else if (json.is_string()) {
        value = SQLiteValue::text(json.get<std::string>());
    } else {
        // For a boolean or an array at() throws a type error, for an object without the key an
        // out-of-range error.
        const nlohmann::ordered_json& member = json.at("blob");
        auto bytes = domain::decodeBase64(member.get<std::string>());
        if (!bytes) {
            domain::throwDataCorrupted(nlohmann::json(member), "Blob is not valid base64");
        }
        value = SQLiteValue::blob(std::move(*bytes));
    }
}

}  // namespace quorla::local_db
