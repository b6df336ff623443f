// How the answers of the workspace, sharing and membership calls read: a success value, or the
// reason the call did not succeed.
#pragma once

#include <expected>
#include <string>
#include <type_traits>
#include <variant>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "RPCContract/Reasons/RejectionReason.h"

namespace quorla::rpc_contract {

// A refusal by the server: the reason number as sent, named or not, and the server's text, which
// the client passes on as the call's server message and never interprets.
template <class Reason>
struct SharingRejection {
    Reason reason{};
    std::string message;

    bool operator==(const SharingRejection&) const = default;
};

// Why an answer is no success: "INVALID_RESPONSE" (or the failing check's code) when it breaks the
// contract, or the server's refusal.
template <class Reason>
using SharingFailure = std::variant<domain::DomainError, SharingRejection<Reason>>;

template <class Value, class Reason>
using SharingAnswer = std::expected<Value, SharingFailure<Reason>>;

// The `workspace_id` of a success message: present, its value neither empty nor holding "/", and
// a valid domain id; anything else is "INVALID_RESPONSE".
template <class Success>
[[nodiscard]] std::expected<domain::WorkspaceId, domain::DomainError> readAnsweredWorkspaceId(
    const Success& success) {
    const std::string& value = success.workspace_id().value();
    if (!success.has_workspace_id() || value.empty() || value.contains('/')) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    auto workspaceId = domain::Identifiers::createWorkspaceId(value);
    if (!workspaceId) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    return workspaceId;
}

// The reading of a success member that carries no data.
[[nodiscard]] inline std::expected<void, domain::DomainError> emptySuccess() {
    return {};
}

// A response whose oneof `result` holds a success or `rejected`: no member is an invalid response;
// a rejection with reason 0 is one too, except for the reasons that pass 0 on (leave, delete);
// any other reason is a refusal. A success is what `readSuccess()` makes of it, an
// `std::expected<Value, domain::DomainError>`.
template <class Response, class ReadSuccess>
[[nodiscard]] auto readSharingResult(const Response& response, ReadSuccess readSuccess) {
    using Reason = std::remove_cvref_t<decltype(response.rejected().reason())>;
    using Value = typename std::invoke_result_t<ReadSuccess>::value_type;
    using Answer = SharingAnswer<Value, Reason>;
    using Failure = SharingFailure<Reason>;
    if (response.result_case() == Response::RESULT_NOT_SET) {
        return Answer(std::unexpect, Failure{domain::DomainError{kInvalidResponse}});
    }
    if (response.result_case() == Response::kRejected) {
        const auto& rejected = response.rejected();
        if constexpr (ReasonRequiringSpecifiedValue<Reason>) {
            if (auto reason = requireSpecifiedReason(rejected.reason()); !reason) {
                return Answer(std::unexpect, Failure{reason.error()});
            }
        }
        return Answer(std::unexpect,
                      Failure{SharingRejection<Reason>{rejected.reason(), rejected.message()}});
    }
    auto success = readSuccess();
    if (!success) {
        return Answer(std::unexpect, Failure{success.error()});
    }
    if constexpr (std::is_void_v<Value>) {
        return Answer();
    } else {
        return Answer(std::move(*success));
    }
}

}  // namespace quorla::rpc_contract
