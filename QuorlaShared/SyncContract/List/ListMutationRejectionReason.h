// Why the server refused a list mutation for good: the wire codes of list rejections.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Domain/Core/RawValue.h"

namespace quorla::sync {

// `unknown` is the server's own "UNKNOWN" code, not a stand-in for codes this client lacks.
enum class ListMutationRejectionReason {
    unknown,
    workspaceAccessRevoked,
    listNotFound,
    listAlreadyExists,
    listLimitExceeded,
    listNameRequired,
    listNameTooLong,
    listOrderInvalid,
    lastListDeleteForbidden,
    destinationListNotFound,
    destinationListInvalid,
    listTaskMoveLimitExceeded,
    listTaskDeleteLimitExceeded,
    listNotEmpty,
    listTaskAttachmentStateInvalid,
};

}  // namespace quorla::sync

template <>
struct quorla::domain::RawValues<quorla::sync::ListMutationRejectionReason> {
    using enum quorla::sync::ListMutationRejectionReason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::sync::ListMutationRejectionReason>>({
            {unknown, "UNKNOWN"},
            {workspaceAccessRevoked, "WORKSPACE_ACCESS_REVOKED"},
            {listNotFound, "LIST_NOT_FOUND"},
            {listAlreadyExists, "LIST_ALREADY_EXISTS"},
            {listLimitExceeded, "LIST_LIMIT_EXCEEDED"},
            {listNameRequired, "LIST_NAME_REQUIRED"},
            {listNameTooLong, "LIST_NAME_TOO_LONG"},
            {listOrderInvalid, "LIST_ORDER_INVALID"},
            {lastListDeleteForbidden, "LAST_LIST_DELETE_FORBIDDEN"},
            {destinationListNotFound, "DESTINATION_LIST_NOT_FOUND"},
            {destinationListInvalid, "DESTINATION_LIST_INVALID"},
            {listTaskMoveLimitExceeded, "LIST_TASK_MOVE_LIMIT_EXCEEDED"},
            {listTaskDeleteLimitExceeded, "LIST_TASK_DELETE_LIMIT_EXCEEDED"},
            {listNotEmpty, "LIST_NOT_EMPTY"},
            {listTaskAttachmentStateInvalid, "LIST_TASK_ATTACHMENT_STATE_INVALID"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::sync {

inline constexpr auto kAllListMutationRejectionReasons =
    domain::allCases<ListMutationRejectionReason>();

namespace ListMutationResultLogic {

// The codes of every list rejection reason, in declaration order; built once on first use.
[[nodiscard]] const std::vector<std::string>& listMutationRejectionReasons();

}  // namespace ListMutationResultLogic
}  // namespace quorla::sync
