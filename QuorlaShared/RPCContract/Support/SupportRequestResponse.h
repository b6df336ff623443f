// How the support request's answer reads.
#pragma once

#include <expected>

namespace taskapp::v1 {
class SubmitSupportRequestResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

enum class SupportRequestFailure {
    // Refused: the rejection's message is the call's server message, already handled.
    rejected,
    // No result at all.
    unexpected,
};

// Success for `submitted`; a failure for `rejected`, whatever its reason, and for no result.
[[nodiscard]] std::expected<void, SupportRequestFailure> readSubmitSupportRequestResponse(
    const taskapp::v1::SubmitSupportRequestResponse& response);

}  // namespace quorla::rpc_contract
