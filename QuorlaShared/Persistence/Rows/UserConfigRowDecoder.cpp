/*
 * Builds a user configuration record from one stored row, taking each column by name and changing
 * nothing in the database.
 */
#include "Persistence/Rows/UserConfigRowDecoder.h"

#include <optional>

#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "Persistence/Access/SqlColumnReaders.h"

namespace quorla::persistence {

local_db::UserConfigProjectionRecord decodeUserConfigRow(const SqlRow& row) {
    // Read ahead of the other columns, so an unknown visibility ends in `queryFailed` even when
    // `version`, say, is of the wrong class too.
    const auto visibility = domain::fromRawValue<domain::CompletedTaskVisibility>(
        readTextColumn(row, "completed_task_visibility"));
    if (!visibility) {
        throw local_db::LocalRepositoryReadError::queryFailed;
    }
    const auto announcements = readOptionalTextColumn(row, "announcements_confirmed_at");
    // The initializers run in the order written: with both `uid` and `version` of the wrong class,
    // the error names `uid`. `announcements_confirmed_at` was read before them, so it would be
    // named first.
    return local_db::UserConfigProjectionRecord{
        .uid = domain::CanonicalText{readTextColumn(row, "uid")},
        .version = readIntegerColumn(row, "version"),
        .completedTaskVisibility = *visibility,
        .displayJson = domain::CanonicalText{readTextColumn(row, "display_json")},
        .workspaceDisplayJson =
            domain::CanonicalText{readTextColumn(row, "workspace_display_json")},
        .updatedAt = domain::CanonicalText{readTextColumn(row, "updated_at")},
        .taskRowDisplayJson = domain::CanonicalText{readTextColumn(row, "task_row_display_json")},
        .announcementsConfirmedAt =
            announcements ? std::optional(domain::CanonicalText{*announcements}) : std::nullopt};
}

}  // namespace quorla::persistence
