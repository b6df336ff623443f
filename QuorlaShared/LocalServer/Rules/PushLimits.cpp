/*
 * Checks a push against its limits, with one template body kept here for both the task and the
 * list request.
 */
#include "LocalServer/Rules/PushLimits.h"

#include "LocalServer/Wire/TaskAppErrors.h"
#include "SyncContract/SyncLimits.h"
#include "taskapp/v1/list_mutations.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::local_server {

template <class Push>
std::optional<RpcStatus> refusedPush(const Push& request) {
    if (request.mutations_size() > sync::SyncLimits::MAX_PUSH_MUTATIONS) {
        return invalidRequestStatus("A push carries at most 50 mutations.");
    }
    // The limit itself still passes; one byte more is refused. Measuring walks the message, so the
    // cheaper count check runs first.
    if (static_cast<std::int64_t>(request.ByteSizeLong()) >
        sync::SyncLimits::MAX_PUSH_REQUEST_BYTES) {
        return pushTooLargeStatus();
    }
    for (const auto& mutation : request.mutations()) {
        if (mutation.local_operation_id().empty()) {
            return invalidRequestStatus("Every mutation needs a local operation id.");
        }
    }
    return std::nullopt;
}

RpcStatus pushTooLargeStatus() {
    return invalidRequestStatus("A push carries at most 524288 bytes.");
}

// The template's body is not in the header, so a further push type needs its own instantiation
// here or it will not link.
template std::optional<RpcStatus> refusedPush(const taskapp::v1::PushTaskMutationsRequest&);
template std::optional<RpcStatus> refusedPush(const taskapp::v1::PushListMutationsRequest&);

}  // namespace quorla::local_server
