// Typed reads of one column of a row, checking the storage class itself: SQLite's own conversions
// would turn a stored 1.0 into 1 or "7" into 7 without a word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Domain/Core/RawValue.h"
#include "Persistence/Access/SqlRecordError.h"
#include "Persistence/Access/SqlRow.h"

namespace quorla::persistence {

// Each reader throws `SqlRecordError::invalidColumn(column)` for a value of another storage class,
// for a null where none is admitted, and for a column the row lacks. The `...Value` forms check a
// value already found, `column` naming it.

// A TEXT value.
[[nodiscard]] std::string readTextColumn(const SqlRow& row, std::string_view column);
// NULL as none, else a TEXT value.
[[nodiscard]] std::optional<std::string> readOptionalTextColumn(const SqlRow& row,
                                                                std::string_view column);
// An INTEGER value (a REAL is refused even when whole).
[[nodiscard]] std::int64_t readIntegerColumn(const SqlRow& row, std::string_view column);
// NULL as none, else an INTEGER value.
[[nodiscard]] std::optional<std::int64_t> readOptionalIntegerColumn(const SqlRow& row,
                                                                    std::string_view column);
// The INTEGER 0 as false, 1 as true; any other value is refused.
[[nodiscard]] bool readFlagColumn(const SqlRow& row, std::string_view column);

[[nodiscard]] std::string readTextValue(const local_db::SQLiteValue& value,
                                        std::string_view column);
[[nodiscard]] std::optional<std::string> readOptionalTextValue(const local_db::SQLiteValue& value,
                                                               std::string_view column);
[[nodiscard]] std::int64_t readIntegerValue(const local_db::SQLiteValue& value,
                                            std::string_view column);
[[nodiscard]] std::optional<std::int64_t> readOptionalIntegerValue(
    const local_db::SQLiteValue& value, std::string_view column);
[[nodiscard]] bool readFlagValue(const local_db::SQLiteValue& value, std::string_view column);
// 0 as false, 1 as true; any other integer is refused as `column`'s value.
[[nodiscard]] bool flagOf(std::int64_t value, std::string_view column);

// A TEXT value equal to one of the enum's raw values (exact bytes), as that case.
template <class Enum>
[[nodiscard]] Enum readChoiceColumn(const SqlRow& row, std::string_view column) {
    if (auto choice = domain::fromRawValue<Enum>(readTextColumn(row, column))) {
        return *choice;
    }
    throw SqlRecordError::invalidColumn(std::string(column));
}

}  // namespace quorla::persistence
