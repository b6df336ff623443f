// What the account driver records of the projection's freshness.
#include <string_view>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

// Reads and writes the one row, id 1, that holds a projection version and a search folding. The
// read is an empty optional while that row is absent, so a caller can tell a database never marked
// fresh from one marked with other values. Marking stores both values and clears the list of stale
// documents in the same write.
constexpr std::string_view kFreshnessKeyColumns[] = {"id"};
constexpr SqlTableKey kFreshnessTable{"projection_freshness", kFreshnessKeyColumns};

}  // namespace

std::optional<SqlAccountDriver::ProjectionFreshness> SqlAccountDriver::readProjectionFreshness() {
    return pool_->read([this](SqlConnection& reader) {
        return readableRowIfAny(
            reader.fetchOne("SELECT * FROM projection_freshness WHERE id = 1"), kFreshnessTable,
            *unreadable_, [](const SqlRow& row) {
                return ProjectionFreshness{
                    .projectionVersion = readIntegerColumn(row, "projection_version"),
                    .searchFolding = readTextColumn(row, "search_folding")};
            });
    });
}

void SqlAccountDriver::markProjectionFresh(const ProjectionFreshness& freshness) {
    write([&freshness](SqlConnection& writer, SqlTaskCommentCountChanges&) {
        // With the id fixed at 1, the first call inserts and later calls overwrite both columns,
        // so the table gains no second row.
        writer.execute(
            "INSERT INTO projection_freshness (id, projection_version, search_folding) VALUES "
            "(1, ?, ?) ON CONFLICT(id) DO UPDATE SET projection_version = "
            "excluded.projection_version, search_folding = excluded.search_folding",
            {boundInteger(freshness.projectionVersion), boundText(freshness.searchFolding)});
        // No condition narrows this, so call it only once nothing still needs the list.
        writer.execute("DELETE FROM projection_stale_documents");
    });
}

}  // namespace quorla::persistence
