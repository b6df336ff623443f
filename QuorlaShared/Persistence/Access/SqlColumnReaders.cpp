/*
 * Checks a stored value's type before handing it out, so a mismatch becomes an error naming the
 * column rather than a converted value. The column forms find the value in the row and pass it to
 * the value forms, which end in `columnPayload`; flags go on through `flagOf`.
 */
#include "Persistence/Access/SqlColumnReaders.h"

#include <variant>

namespace quorla::persistence {
namespace {

template <class Payload>
const Payload& columnPayload(const local_db::SQLiteValue& value, std::string_view column) {
    // `std::get_if` matches the held alternative exactly: a stored 1.0 is held as a double, so
    // asking for `std::int64_t` gives null and reaches the throw below.
    if (const auto* payload = std::get_if<Payload>(&value.value)) {
        return *payload;
    }
    throw SqlRecordError::invalidColumn(std::string(column));
}

bool isNullValue(const local_db::SQLiteValue& value) {
    return std::holds_alternative<local_db::SQLiteNull>(value.value);
}

}  // namespace

std::string readTextValue(const local_db::SQLiteValue& value, std::string_view column) {
    return columnPayload<std::string>(value, column);
}

std::optional<std::string> readOptionalTextValue(const local_db::SQLiteValue& value,
                                                 std::string_view column) {
    // Null is settled here because the plain reader would refuse it as a wrong type.
    if (isNullValue(value)) {
        return std::nullopt;
    }
    return readTextValue(value, column);
}

std::int64_t readIntegerValue(const local_db::SQLiteValue& value, std::string_view column) {
    return columnPayload<std::int64_t>(value, column);
}

std::optional<std::int64_t> readOptionalIntegerValue(const local_db::SQLiteValue& value,
                                                     std::string_view column) {
    if (isNullValue(value)) {
        return std::nullopt;
    }
    return readIntegerValue(value, column);
}

bool flagOf(std::int64_t value, std::string_view column) {
    if (value != 0 && value != 1) {
        throw SqlRecordError::invalidColumn(std::string(column));
    }
    return value == 1;
}

bool readFlagValue(const local_db::SQLiteValue& value, std::string_view column) {
    // The type check runs first, so the text "1" is refused before its number is looked at.
    return flagOf(readIntegerValue(value, column), column);
}

std::string readTextColumn(const SqlRow& row, std::string_view column) {
    return readTextValue(row.value(column), column);
}

std::optional<std::string> readOptionalTextColumn(const SqlRow& row, std::string_view column) {
    return readOptionalTextValue(row.value(column), column);
}

std::int64_t readIntegerColumn(const SqlRow& row, std::string_view column) {
    return readIntegerValue(row.value(column), column);
}

std::optional<std::int64_t> readOptionalIntegerColumn(const SqlRow& row, std::string_view column) {
    return readOptionalIntegerValue(row.value(column), column);
}

bool readFlagColumn(const SqlRow& row, std::string_view column) {
    return readFlagValue(row.value(column), column);
}

}  // namespace quorla::persistence
