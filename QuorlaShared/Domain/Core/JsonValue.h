// A general JSON value whose numbers are all doubles: the shape in which stored JSON arrives before
// a reader of its own checks it strictly.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// One JSON value. Equal only in the same case: numbers as doubles (0 equals -0, NaN equals
// nothing), strings by bytes, arrays in order, objects by key whatever their order; a number never
// equals a boolean or a string.
struct JsonValue {
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Array = std::vector<JsonValue>;
    // Sorted by key, so equality ignores the order the keys arrived in.
    using Object = std::map<std::string, JsonValue>;

    std::variant<bool, double, std::string, Array, Object, Null> value;

    bool operator==(const JsonValue&) const = default;
};

// Coded as the plain JSON value of its case (a number as a double). Decoding tries null, boolean,
// number (always read as a double, so an integer beyond 2^53 becomes the nearest double), string,
// array and object, in that order; for any other JSON value it throws the object attempt's type
// error.
void to_json(nlohmann::json& json, const JsonValue& value);
void from_json(const nlohmann::json& json, JsonValue& value);

}  // namespace quorla::domain
