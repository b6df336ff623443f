// The JSON value in which local MCP tool arguments are read, schemas are built and results are
// assembled.
#pragma once

#include <concepts>
#include <cstddef>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

class LocalMCPJSON;
using LocalMCPJSONArray = std::vector<LocalMCPJSON>;
// Members in byte order of their keys, so a written object always has sorted keys.
using LocalMCPJSONObject = std::map<std::string, LocalMCPJSON, std::less<>>;

// Why JSON text could not be read, as the reader words it.
struct LocalMCPJSONError {
    std::string message;

    bool operator==(const LocalMCPJSONError&) const = default;
};

// One JSON value of the kinds bool, number (always a double), string, array, object and null.
// Equal values have the same kind and equal payloads: numbers as doubles (a NaN equals nothing,
// 0 equals -0), texts and object keys under canonical equivalence, arrays in order, objects
// whatever their member order.
class LocalMCPJSON {
public:
    using Storage = std::variant<bool, double, std::string, LocalMCPJSONArray, LocalMCPJSONObject,
                                 std::nullptr_t>;

    LocalMCPJSON() = default;
    LocalMCPJSON(std::nullptr_t) {}
    LocalMCPJSON(bool value) : storage_(value) {}
    LocalMCPJSON(double value) : storage_(value) {}
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) LocalMCPJSON(Integer value)
        : storage_(static_cast<double>(value)) {}
    LocalMCPJSON(std::string value) : storage_(std::move(value)) {}
    LocalMCPJSON(const char* value) : storage_(std::string(value)) {}
    LocalMCPJSON(LocalMCPJSONArray value) : storage_(std::move(value)) {}
    LocalMCPJSON(LocalMCPJSONObject value) : storage_(std::move(value)) {}

    // Reads one JSON value of any kind (scalars too) from UTF-8 text, trying null, bool, number,
    // string, array and object in that order. Fails for empty or malformed text, for a number
    // beyond the range of a double and for arrays and objects nested deeper than 512, so text
    // from another process can never exhaust the stack.
    [[nodiscard]] static std::expected<LocalMCPJSON, LocalMCPJSONError> read(std::string_view text);

    // The payload when the value is of that kind, otherwise none.
    std::optional<bool> boolean() const;
    std::optional<double> number() const;
    const std::string* string() const;
    const LocalMCPJSONArray* array() const;
    const LocalMCPJSONObject* object() const;
    bool isNull() const { return std::holds_alternative<std::nullptr_t>(storage_); }

    // The member under `key` when the value is an object holding it (keys compare under canonical
    // equivalence); none for a missing key and for every value that is not an object.
    const LocalMCPJSON* operator[](std::string_view key) const;

    // Compact JSON text: members in key order, whole numbers without a fraction ("3"), minimal
    // escaping. A NaN or an infinity anywhere makes the whole text "null".
    std::string data() const;

    const Storage& storage() const { return storage_; }

    // Hand-written: texts compare under canonical equivalence and objects ignore member order.
    bool operator==(const LocalMCPJSON& other) const;

private:
    Storage storage_ = nullptr;
};

// The member under `key` of an object payload, keys compared under canonical equivalence.
const LocalMCPJSON* findMember(const LocalMCPJSONObject& object, std::string_view key);

// True when two texts are canonically equivalent; pure ASCII texts compare by bytes alone.
bool equivalentTexts(std::string_view a, std::string_view b);

// The value as one JSON value of the library: whole numbers within 64 bits as integers, other
// finite numbers as doubles, a NaN or an infinity as null.
void to_json(nlohmann::json& json, const LocalMCPJSON& value);

}  // namespace quorla::app_logic
