// ExtractTaskCandidates and CreateTasksFromAI: no model runs on this server, so both are answered
// as unavailable, never as a success.
#pragma once

#include <expected>
#include <string_view>

#include "LocalServer/Rules/RuleCall.h"
#include "LocalServer/Wire/RpcStatus.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// The text the refusals carry; the catalogs hold none for it, so it is English in every language.
inline constexpr std::string_view kAIUnavailableMessage =
    "Finding tasks with AI needs the online service; this server cannot do it.";

// `rejected` with AI_UNAVAILABLE and the text above for a member of the workspace,
// MEMBERSHIP_NOT_FOUND (without a text) for anyone else.
[[nodiscard]] taskapp::v1::ExtractTaskCandidatesResponse extractTaskCandidates(
    const RuleCall& call, const taskapp::v1::ExtractTaskCandidatesRequest& request);

// Always 14 (unavailable) with the text above: nothing is created.
[[nodiscard]] std::expected<taskapp::v1::CreateTasksFromAIResponse, RpcStatus> createTasksFromAI(
    const RuleCall& call, const taskapp::v1::CreateTasksFromAIRequest& request);

}  // namespace quorla::local_server
