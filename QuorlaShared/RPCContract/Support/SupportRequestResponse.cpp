/*
 * Maps the result case to success or one of two failures. A refusal's reason and message are not
 * carried further, and a response without a result leaves the switch and ends as `unexpected`.
 */
#include "RPCContract/Support/SupportRequestResponse.h"

#include "taskapp/v1/support.pb.h"

namespace quorla::rpc_contract {

std::expected<void, SupportRequestFailure> readSubmitSupportRequestResponse(
    const taskapp::v1::SubmitSupportRequestResponse& response) {
    using taskapp::v1::SubmitSupportRequestResponse;
    switch (response.result_case()) {
        case SubmitSupportRequestResponse::kSubmitted:
            return {};
        case SubmitSupportRequestResponse::kRejected:
            return std::unexpected(SupportRequestFailure::rejected);
        case SubmitSupportRequestResponse::RESULT_NOT_SET:
            break;
    }
    return std::unexpected(SupportRequestFailure::unexpected);
}

}  // namespace quorla::rpc_contract
