/*
 * Looks columns up by name and hands the value found there to the shared column readers, which
 * check and convert nothing here. A caller with many rows of one query can resolve a name once
 * with `position` and then read by number, since the rows share their names.
 */
#include "Persistence/Access/SqlRow.h"

#include <algorithm>
#include <utility>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlRecordError.h"

namespace quorla::persistence {

SqlRow::SqlRow(std::shared_ptr<const std::vector<std::string>> columnNames,
               std::vector<local_db::SQLiteValue> values)
    : columnNames_(std::move(columnNames)), values_(std::move(values)) {}

// Searches from the front, so of two columns with one name the first wins: "id" in {"id", "name",
// "id"} gives 0.
std::size_t columnPosition(const std::vector<std::string>& names, std::string_view column) {
    const auto found = std::ranges::find(names, column);
    if (found == names.end()) {
        throw SqlRecordError::invalidColumn(std::string(column));
    }
    return static_cast<std::size_t>(found - names.begin());
}

std::size_t SqlRow::position(std::string_view column) const {
    return columnPosition(*columnNames_, column);
}

const local_db::SQLiteValue& SqlRow::value(std::string_view column) const {
    // Relies on the row holding a value for each of its names.
    return values_[position(column)];
}

std::string SqlRow::text(std::size_t position, std::string_view column) const {
    // The position is not checked against the row's size; it must come from `position` or the same
    // column list.
    return readTextValue(values_[position], column);
}

std::optional<std::string> SqlRow::optionalText(std::size_t position,
                                                std::string_view column) const {
    return readOptionalTextValue(values_[position], column);
}

std::int64_t SqlRow::integer(std::size_t position, std::string_view column) const {
    return readIntegerValue(values_[position], column);
}

std::optional<std::int64_t> SqlRow::optionalInteger(std::size_t position,
                                                    std::string_view column) const {
    return readOptionalIntegerValue(values_[position], column);
}

bool SqlRow::flag(std::size_t position, std::string_view column) const {
    return readFlagValue(values_[position], column);
}

}  // namespace quorla::persistence
