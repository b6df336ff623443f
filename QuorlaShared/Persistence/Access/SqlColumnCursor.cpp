/*
 * Turns a decoder's n-th read of a row into a column position, first trying the position kept from
 * the n-th read of an earlier row. A name check decides whether that guess stands; otherwise the
 * row is searched by name and the answer replaces the guess.
 */
#include "Persistence/Access/SqlColumnCursor.h"

namespace quorla::persistence {

template <SqlReadRow Row>
std::size_t BasicSqlColumnCursor<Row>::position(std::string_view column) {
    const std::size_t read = read_++;
    auto& kept = positions_.positions;
    if (read < kept.size() && row_.columnNames()[kept[read]] == column) {
        return kept[read];
    }
    const std::size_t position = row_.position(column);
    if (read >= kept.size()) {
        // A read whose lookup threw leaves a gap here, filled with 0: merely a guess, which the
        // name check above tests before use.
        kept.resize(read + 1);
    }
    kept[read] = position;
    return position;
}

template <SqlReadRow Row>
std::string BasicSqlColumnCursor<Row>::text(std::string_view column) {
    return row_.text(position(column), column);
}

template <SqlReadRow Row>
std::optional<std::string> BasicSqlColumnCursor<Row>::optionalText(std::string_view column) {
    return row_.optionalText(position(column), column);
}

template <SqlReadRow Row>
std::int64_t BasicSqlColumnCursor<Row>::integer(std::string_view column) {
    return row_.integer(position(column), column);
}

template <SqlReadRow Row>
std::optional<std::int64_t> BasicSqlColumnCursor<Row>::optionalInteger(std::string_view column) {
    return row_.optionalInteger(position(column), column);
}

template <SqlReadRow Row>
bool BasicSqlColumnCursor<Row>::flag(std::string_view column) {
    return row_.flag(position(column), column);
}

template class BasicSqlColumnCursor<SqlRow>;
template class BasicSqlColumnCursor<SqlStatementRow>;

}  // namespace quorla::persistence
