// What reading task and list push answers shares; included by their sources only, where the
// generated messages are complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <utility>

#include "Domain/Core/DomainError.h"
#include "RPCContract/Mutations/MutationOutcome.h"
#include "RPCContract/OpenEnum.h"
#include "RPCContract/RPCContractErrorCodes.h"

namespace quorla::rpc_contract {

// True for a placement revision the client keeps: 1 to 2^53 - 1, the largest integer every peer
// reads exactly.
[[nodiscard]] constexpr bool isPlacementRevision(std::int64_t revision) {
    return revision >= 1 && revision <= 9007199254740991;
}

// True when `results` answer `mutations` one to one in order: equal counts, and each result's
// local operation id non-empty and equal to that of the mutation at its position.
template <class Mutations, class Results>
[[nodiscard]] bool resultsPairWithMutations(const Mutations& mutations, const Results& results) {
    if (mutations.size() != results.size()) {
        return false;
    }
    for (int index = 0; index < results.size(); ++index) {
        const std::string& answered = results.Get(index).local_operation_id();
        if (answered.empty() || answered != mutations.Get(index).local_operation_id()) {
            return false;
        }
    }
    return true;
}

// The results of a push read on their own: applied ones through `readApplied(index, applied)`,
// which gives none for an effect it refuses; rejected ones under their reason's code (from
// `reasons`), keeping each non-empty message; results without outcome rejected "UNKNOWN".
// "INVALID_RESPONSE" for a result with an empty local operation id or a refused effect.
template <class Answer, class Response, class ReadApplied>
[[nodiscard]] std::expected<Answer, domain::DomainError> readPushResults(
    const Response& response, const google::protobuf::EnumDescriptor& reasons,
    ReadApplied readApplied) {
    const domain::DomainError invalid{kInvalidResponse};
    Answer answer;
    answer.outcomes.reserve(static_cast<std::size_t>(response.results_size()));
    for (int index = 0; index < response.results_size(); ++index) {
        const auto& result = response.results(index);
        if (result.local_operation_id().empty()) {
            return std::unexpected(invalid);
        }
        if (result.has_applied()) {
            auto outcome = readApplied(index, result.applied());
            if (!outcome) {
                return std::unexpected(invalid);
            }
            answer.outcomes.push_back(std::move(*outcome));
        } else if (result.has_rejected()) {
            answer.outcomes.push_back(
                {Rejection{rejectionCode(reasons, result.rejected().reason())}});
            if (!result.rejected().message().empty()) {
                answer.serverMessages.push_back(result.rejected().message());
            }
        } else {
            answer.outcomes.push_back({Rejection{kUnknown}});
        }
    }
    return answer;
}

// The answer to a push, read as readPushResults reads it, and "INVALID_RESPONSE" when the results
// do not pair with the request's mutations.
template <class Answer, class Request, class Response, class ReadApplied>
[[nodiscard]] std::expected<Answer, domain::DomainError> readPushAnswer(
    const Request& request, const Response& response,
    const google::protobuf::EnumDescriptor& reasons, ReadApplied readApplied) {
    if (!resultsPairWithMutations(request.mutations(), response.results())) {
        return std::unexpected(domain::DomainError{kInvalidResponse});
    }
    return readPushResults<Answer>(response, reasons, std::move(readApplied));
}

}  // namespace quorla::rpc_contract
