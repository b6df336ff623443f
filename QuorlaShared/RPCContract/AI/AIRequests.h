// The two requests that hand user input to the server's AI: extraction of task candidates, and
// task creation without review.
#pragma once

#include <expected>
#include <string>

#include "Domain/Core/DomainError.h"
#include "Domain/Core/Identifiers.h"
#include "RPCContract/AI/AIExtractionInput.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"
#include "RPCContract/Common/UuidV4.h"

namespace taskapp::v1 {
class CreateTasksFromAIRequest;
class ExtractTaskCandidatesRequest;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// The extraction request: the workspace, exactly one input and the display language's tag
// (`en` for the pseudo-language, as `resolveBootstrapLocale` gives it). More than
// `kMaxAIExtractionImages` images are refused with "AI_IMAGE_LIMIT_EXCEEDED".
[[nodiscard]] std::expected<taskapp::v1::ExtractTaskCandidatesRequest, domain::DomainError>
makeExtractTaskCandidatesRequest(const domain::WorkspaceId& workspaceId,
                                 const AIExtractionInput& input, BootstrapLocale language);

// The extraction request exactly as given, nothing refused: `language` is sent as passed.
[[nodiscard]] taskapp::v1::ExtractTaskCandidatesRequest buildExtractTaskCandidatesRequest(
    const domain::WorkspaceId& workspaceId, const AIExtractionInput& input, std::string language);

// One submission of input from which the server creates tasks in a list, unreviewed.
struct AITaskCreationSubmission {
    domain::WorkspaceId workspaceId{};
    domain::ListId listId{};
    AIExtractionInput input{};
    BootstrapLocale language = BootstrapLocale::en;
    // Only the application's and the share extension's AI origins may be sent.
    taskapp::v1::TaskCreationOrigin origin{};

    bool operator==(const AITaskCreationSubmission&) const = default;
};

// The creation request with the given `request_id`. Refused before anything is built: more than
// `kMaxAIExtractionImages` images ("AI_IMAGE_LIMIT_EXCEEDED"), then an origin other than AI or
// SHARE_AI ("AI_TASK_CREATION_ORIGIN_NOT_ALLOWED").
[[nodiscard]] std::expected<taskapp::v1::CreateTasksFromAIRequest, domain::DomainError>
makeCreateTasksFromAIRequest(const AITaskCreationSubmission& submission, std::string requestId);

// The creation request exactly as given, nothing refused: a caller with rules of its own for the
// origin and the input applies them first.
[[nodiscard]] taskapp::v1::CreateTasksFromAIRequest buildCreateTasksFromAIRequest(
    const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
    const AIExtractionInput& input, std::string language, taskapp::v1::TaskCreationOrigin origin,
    std::string requestId);

// The body of the submission's one upload: its request with a new upper-case UUID of one draw of
// `random` as `request_id`, encoded once. Refused as `makeCreateTasksFromAIRequest` refuses.
[[nodiscard]] std::expected<std::string, domain::DomainError> encodeCreateTasksFromAIBody(
    const AITaskCreationSubmission& submission, const UuidRandomness& random);

}  // namespace quorla::rpc_contract
