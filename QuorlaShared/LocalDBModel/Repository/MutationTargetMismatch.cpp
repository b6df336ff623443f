/*
 * Writes and reads the two target mismatches as standalone objects without a "code". The task and
 * list forms differ only in their target id keys, so an object of one kind cannot be read as the
 * other.
 */
#include "LocalDBModel/Repository/MutationTargetMismatch.h"

#include <utility>

#include "Domain/Core/Json.h"
#include "SyncContract/OrderedMembers.h"

namespace quorla::local_db {

using sync::requiredMember;

// Starting from a fresh object drops anything `json` held before; the keys then keep the order of
// these assignments.
void to_json(nlohmann::ordered_json& json, const TaskMutationTargetMismatch& mismatch) {
    json = nlohmann::ordered_json::object();
    json["actualTaskId"] = mismatch.actualTaskId;
    json["actualWorkspaceId"] = mismatch.actualWorkspaceId;
    json["expectedTaskId"] = mismatch.expectedTaskId;
    json["expectedWorkspaceId"] = mismatch.expectedWorkspaceId;
    json["localOperationId"] = mismatch.localOperationId;
}

void from_json(const nlohmann::ordered_json& json, TaskMutationTargetMismatch& mismatch) {
    // Assigned in one step once all five members are read, so a failure leaves `mismatch`
    // untouched. The initializers must follow the field order of the struct to compile, which also
    // makes "actualTaskId" the first member read.
    mismatch = TaskMutationTargetMismatch{
        .actualTaskId = requiredMember<domain::TaskId>(json, "actualTaskId"),
        .actualWorkspaceId = requiredMember<domain::WorkspaceId>(json, "actualWorkspaceId"),
        .expectedTaskId = requiredMember<domain::TaskId>(json, "expectedTaskId"),
        .expectedWorkspaceId = requiredMember<domain::WorkspaceId>(json, "expectedWorkspaceId"),
        .localOperationId = requiredMember<sync::LocalOperationId>(json, "localOperationId")};
}

void to_json(nlohmann::ordered_json& json, const ListMutationTargetMismatch& mismatch) {
    json = nlohmann::ordered_json::object();
    json["actualListId"] = mismatch.actualListId;
    json["actualWorkspaceId"] = mismatch.actualWorkspaceId;
    json["expectedListId"] = mismatch.expectedListId;
    json["expectedWorkspaceId"] = mismatch.expectedWorkspaceId;
    json["localOperationId"] = mismatch.localOperationId;
}

// Works as the task reader does, and likewise does not compare the actual target with the expected
// one.
void from_json(const nlohmann::ordered_json& json, ListMutationTargetMismatch& mismatch) {
    mismatch = ListMutationTargetMismatch{
        .actualListId = requiredMember<domain::ListId>(json, "actualListId"),
        .actualWorkspaceId = requiredMember<domain::WorkspaceId>(json, "actualWorkspaceId"),
        .expectedListId = requiredMember<domain::ListId>(json, "expectedListId"),
        .expectedWorkspaceId = requiredMember<domain::WorkspaceId>(json, "expectedWorkspaceId"),
        .localOperationId = requiredMember<sync::LocalOperationId>(json, "localOperationId")};
}

}  // namespace quorla::local_db
