#include "Persistence/Access/SqlColumnCursor.h"

namespace quorla::persistence {

template <class Row>
requires std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow> std::size_t
BasicSqlColumnCursor<Row>::position(std::string_view column) {
    const std::size_t read = read_++;
    auto& kept = positions_.positions;
    if (read < kept.size() && row_.columnNames()[kept[read]] == column) {
        return kept[read];
    }
    const std::size_t position = row_.position(column);
    if (read >= kept.size()) {
        kept.resize(read + 1);
    }
    kept[read] = position;
    return position;
}

template <class Row>
requires std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow> std::string
BasicSqlColumnCursor<Row>::text(std::string_view column) {
    return row_.text(position(column), column);
}

template <class Row>
requires std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow> std::optional<std::string>
BasicSqlColumnCursor<Row>::optionalText(std::string_view column) {
    return row_.optionalText(position(column), column);
}

template <class Row>
requires std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow> std::int64_t
BasicSqlColumnCursor<Row>::integer(std::string_view column) {
    return row_.integer(position(column), column);
}

template <class Row>
requires std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow> std::optional<std::int64_t>
BasicSqlColumnCursor<Row>::optionalInteger(std::string_view column) {
    return row_.optionalInteger(position(column), column);
}

template <class Row>
requires std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow>
bool BasicSqlColumnCursor<Row>::flag(std::string_view column) {
    return row_.flag(position(column), column);
}

template class BasicSqlColumnCursor<SqlRow>;
template class BasicSqlColumnCursor<SqlStatementRow>;

}  // namespace quorla::persistence
