// Reading a decoder's columns by their positions: each column is found by name on the first row of
// a statement run, not again for every row after it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Persistence/Access/SqlRow.h"
#include "Persistence/Access/SqlStatementRow.h"

namespace quorla::persistence {

// The two kinds of row a decoder reads: fetched, or the statement's current row in place.
template <class Row>
concept SqlReadRow = std::same_as<Row, SqlRow> || std::same_as<Row, SqlStatementRow>;

// The positions one decoder's reads found in the rows of the last statement run it decoded.
// Every decoder keeps its own, one per thread (`thread_local`), so no lock is needed.
struct SqlColumnPositions {
    std::shared_ptr<const std::vector<std::string>> names;
    std::vector<std::size_t> positions;
};

// Reads one row's columns in the order the decoder asks for them. The n-th read takes the position
// that the n-th read of the last row of the same run took, after checking that the column there
// has the name asked for; any other read (another run, other columns, another order) finds the
// column by name and keeps its position for the rows after it. Results and errors are those of
// `SqlColumnReaders` by name, whether the row is a fetched `SqlRow` or a `SqlStatementRow` read in
// place.
template <SqlReadRow Row>
class BasicSqlColumnCursor {
public:
    BasicSqlColumnCursor(const Row& row, SqlColumnPositions& positions)
        : row_(row), positions_(positions) {
        // Holding the names keeps their address from being reused by another run's names.
        if (positions_.names != row.sharedColumnNames()) {
            positions_.names = row.sharedColumnNames();
            positions_.positions.clear();
        }
    }

    [[nodiscard]] const local_db::SQLiteValue& value(
        std::string_view column) requires std::same_as<Row, SqlRow> {
        return row_.values()[position(column)];
    }
    [[nodiscard]] std::string text(std::string_view column);
    [[nodiscard]] std::optional<std::string> optionalText(std::string_view column);
    [[nodiscard]] std::int64_t integer(std::string_view column);
    [[nodiscard]] std::optional<std::int64_t> optionalInteger(std::string_view column);
    [[nodiscard]] bool flag(std::string_view column);

private:
    std::size_t position(std::string_view column);

    const Row& row_;
    SqlColumnPositions& positions_;
    std::size_t read_ = 0;
};

using SqlColumnCursor = BasicSqlColumnCursor<SqlRow>;
using SqlStatementColumnCursor = BasicSqlColumnCursor<SqlStatementRow>;

extern template class BasicSqlColumnCursor<SqlRow>;
extern template class BasicSqlColumnCursor<SqlStatementRow>;

}  // namespace quorla::persistence
