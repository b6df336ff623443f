// A general JSON-like value, the shape in which a stored attachment-cache eviction ledger arrives
// before it is read strictly.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::sync {

// One JSON value. Equal only in the same case: numbers as doubles (0 equals -0, NaN equals
// nothing), strings by bytes, arrays in order, objects by key whatever their order; a number never
// equals a boolean or a string.
struct AttachmentCacheEvictionValue {
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using Array = std::vector<AttachmentCacheEvictionValue>;
    // Sorted by key, so equality ignores the order the keys arrived in.
    using Object = std::map<std::string, AttachmentCacheEvictionValue>;

    std::variant<bool, double, std::string, Array, Object, Null> value;

    bool operator==(const AttachmentCacheEvictionValue&) const = default;
};

// Coded as the plain JSON value of its case. Decoding tries null, boolean, number (always read as a
// double), string, array and object, in that order; for any other JSON value it throws the object
// attempt's type error.
void to_json(nlohmann::json& json, const AttachmentCacheEvictionValue& value);
void from_json(const nlohmann::json& json, AttachmentCacheEvictionValue& value);

}  // namespace quorla::sync
