#include "Persistence/Access/SqlColumnCursor.h"

#include "Persistence/Access/SqlColumnReaders.h"

namespace quorla::persistence {

SqlColumnCursor::SqlColumnCursor(const SqlRow& row, SqlColumnPositions& positions)
    : row_(row), positions_(positions) {
    // Holding the names keeps their address from being reused by another run's names.
    if (positions_.names != row.sharedColumnNames()) {
        positions_.names = row.sharedColumnNames();
        positions_.positions.clear();
    }
}

const local_db::SQLiteValue& SqlColumnCursor::value(std::string_view column) {
    const std::size_t read = read_++;
    auto& kept = positions_.positions;
    if (read < kept.size() && row_.columnNames()[kept[read]] == column) {
        return row_.values()[kept[read]];
    }
    const std::size_t position = row_.position(column);
    if (read >= kept.size()) {
        kept.resize(read + 1);
    }
    kept[read] = position;
    return row_.values()[position];
}

std::string SqlColumnCursor::text(std::string_view column) {
    return readTextValue(value(column), column);
}

std::optional<std::string> SqlColumnCursor::optionalText(std::string_view column) {
    return readOptionalTextValue(value(column), column);
}

std::int64_t SqlColumnCursor::integer(std::string_view column) {
    return readIntegerValue(value(column), column);
}

std::optional<std::int64_t> SqlColumnCursor::optionalInteger(std::string_view column) {
    return readOptionalIntegerValue(value(column), column);
}

bool SqlColumnCursor::flag(std::string_view column) {
    return readFlagValue(value(column), column);
}

}  // namespace quorla::persistence
