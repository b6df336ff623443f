// What settlement hands the driver for a mutation the server rejected for good, written as one new
// row of `outbox_rejections` or `list_outbox_rejections` (columns `local_operation_id`,
// `workspace_id`, `task_id` or `list_id`, `reason` as its wire code, `rejected_at_milliseconds`
// as a real). Rejection rows are only inserted, and deleted only with their workspace's data.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "SyncContract/List/ListMutationRejectionReason.h"
#include "SyncContract/Task/TaskMutationResult.h"

namespace quorla::local_db {

// Identifiers are the plain texts of the rejected entry's mutation; the time is the settlement's,
// in milliseconds since 1970.
struct LocalTaskRejectionRecord {
    std::string localOperationId;
    sync::MutationRejectionReason reason = sync::MutationRejectionReason::unknown;
    double rejectedAtMilliseconds = 0;
    std::string taskId;
    std::string workspaceId;

    bool operator==(const LocalTaskRejectionRecord&) const = default;
};

// The same for a list mutation.
struct LocalListRejectionRecord {
    std::string listId;
    std::string localOperationId;
    sync::ListMutationRejectionReason reason = sync::ListMutationRejectionReason::unknown;
    double rejectedAtMilliseconds = 0;
    std::string workspaceId;

    bool operator==(const LocalListRejectionRecord&) const = default;
};

// One object whose keys are the field names in field order, the reason as its wire code. Reading
// requires every key with its JSON type (an unknown reason fails) and ignores any other.
void to_json(nlohmann::ordered_json& json, const LocalTaskRejectionRecord& record);
void from_json(const nlohmann::ordered_json& json, LocalTaskRejectionRecord& record);
void to_json(nlohmann::ordered_json& json, const LocalListRejectionRecord& record);
void from_json(const nlohmann::ordered_json& json, LocalListRejectionRecord& record);

}  // namespace quorla::local_db
