/*
 * Has SQLite explain a statement on one of the pool's readers and gathers the text of each plan
 * step, without running the statement itself.
 */
#include "Persistence/testing/QueryPlan.h"

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence::testing {

std::vector<std::string> queryPlan(SqlConnectionPool& pool, std::string_view sql,
                                   const std::vector<local_db::SQLiteValue>& arguments) {
    return pool.read([&](SqlConnection& reader) {
        std::vector<std::string> details;
        for (const SqlRow& row :
             reader.fetchAll("EXPLAIN QUERY PLAN " + std::string(sql), arguments)) {
            // The ids that nest the steps are dropped, so a caller gets a flat list.
            details.push_back(readTextColumn(row, "detail"));
        }
        return details;
    });
}

}  // namespace quorla::persistence::testing
