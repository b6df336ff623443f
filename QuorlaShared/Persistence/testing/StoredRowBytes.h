// The size of stored rows, for the bare baselines of the benchmarks that write rows of that size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"
#include "Persistence/Access/SqlConnectionPool.h"

namespace quorla::persistence::testing {

// The bytes of every value of the rows `sql` selects: a text's or blob's length, 8 for a number,
// nothing for null.
[[nodiscard]] std::size_t storedRowBytes(SqlConnectionPool& pool, const std::string& sql,
                                         const std::vector<local_db::SQLiteValue>& arguments = {});

}  // namespace quorla::persistence::testing
