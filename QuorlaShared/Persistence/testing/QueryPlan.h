// How SQLite will run a statement, for tests that pin the index a read goes through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LocalDBModel/Access/SQLiteValue.h"
#include "Persistence/Access/SqlConnectionPool.h"

namespace quorla::persistence::testing {

// The detail lines of EXPLAIN QUERY PLAN for `sql` with `arguments` bound, in SQLite's order.
[[nodiscard]] std::vector<std::string> queryPlan(
    SqlConnectionPool& pool, std::string_view sql,
    const std::vector<local_db::SQLiteValue>& arguments);

}  // namespace quorla::persistence::testing
