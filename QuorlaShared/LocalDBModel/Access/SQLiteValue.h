// One column value with its SQLite storage class: the raw form in which outbox rows cross the
// driver interfaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quorla::local_db {

// A NULL column value.
struct SQLiteNull {
    bool operator==(const SQLiteNull&) const = default;
};

// The bytes of a BLOB column value.
using SQLiteBlob = std::vector<std::uint8_t>;

// One of the five storage classes, in the order integer, real, text, blob, null. Equal only in the
// same class with equal payloads: `integer` 1 is not `real` 1.0, a `real` NaN equals nothing.
struct SQLiteValue {
    std::variant<std::int64_t, double, std::string, SQLiteBlob, SQLiteNull> value;

    [[nodiscard]] static SQLiteValue integer(std::int64_t number) { return {number}; }
    [[nodiscard]] static SQLiteValue real(double number) { return {number}; }
    [[nodiscard]] static SQLiteValue text(std::string text) { return {std::move(text)}; }
    [[nodiscard]] static SQLiteValue blob(SQLiteBlob bytes) { return {std::move(bytes)}; }
    [[nodiscard]] static SQLiteValue null() { return {SQLiteNull{}}; }

    // The string of a `text` value; none for every other class.
    [[nodiscard]] std::optional<std::string> text() const;
    // The payload of `real`, or of `integer` as a double; none for `text` ("5" has no number),
    // `blob` and `null`.
    [[nodiscard]] std::optional<double> number() const;

    bool operator==(const SQLiteValue&) const = default;
};

// One JSON value, not an object: a number for `integer` and `real`, a string for `text`, null,
// and {"blob": padded base64} for `blob`. Reading tries null, a whole number that fits 64 bits
// (7 and 7.0 give `integer`), any other number (`real`), a string, then the "blob" object; for
// anything else (a boolean, an array) it throws the error of that last attempt.
void to_json(nlohmann::ordered_json& json, const SQLiteValue& value);
void from_json(const nlohmann::ordered_json& json, SQLiteValue& value);

}  // namespace quorla::local_db
