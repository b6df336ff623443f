/*
 * Builds the two AI requests, extraction and task creation, from domain values. The `make…` and
 * `encode…` functions first look for a reason to refuse and return it as a `DomainError`; the
 * `build…` functions just fill in the message and check nothing. A caller that uses a `build…`
 * function directly must therefore keep to the image limit and the permitted origins itself.
 */
#include "RPCContract/AI/AIRequests.h"

#include <optional>
#include <utility>

#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Any value other than `photo` is sent as `FILE`, so a source added to the enum later needs its
// own branch here.
v1::TaskCandidateImageSource wireImageSource(AIExtractionImageSource source) {
    return source == AIExtractionImageSource::photo ? v1::TASK_CANDIDATE_IMAGE_SOURCE_PHOTO
                                                    : v1::TASK_CANDIDATE_IMAGE_SOURCE_FILE;
}

// Ten images pass and eleven are refused. A text of any length and an empty set of images pass as
// well.
std::optional<domain::DomainError> inputRefusal(const AIExtractionInput& input) {
    const auto* images = std::get_if<AIExtractionImages>(&input);
    if (images != nullptr && images->jpegImages.size() > kMaxAIExtractionImages) {
        return domain::DomainError{kAIImageLimitExceeded};
    }
    return std::nullopt;
}

// The input is checked before the origin: a submission with eleven images and a forbidden origin
// reports the image limit.
std::optional<domain::DomainError> submissionRefusal(const AITaskCreationSubmission& submission) {
    if (auto refusal = inputRefusal(submission.input)) {
        return refusal;
    }
    // A protobuf enum can hold numbers that have no enumerator; these reach `default` and are
    // refused like the known origins not listed here.
    switch (static_cast<int>(submission.origin)) {
        case v1::TASK_CREATION_ORIGIN_AI:
        case v1::TASK_CREATION_ORIGIN_SHARE_AI:
            return std::nullopt;
        default:
            return domain::DomainError{kAITaskCreationOriginNotAllowed};
    }
}

// Both requests hold the same oneof `input`, under different field numbers.
template <class Request>
void writeInput(const AIExtractionInput& input, Request& request) {
    if (const auto* text = std::get_if<AIExtractionText>(&input)) {
        // Setting the text selects the `text` case of the oneof even when the string is empty, so
        // the server can tell an empty text from a missing input.
        request.set_text(text->text);
        return;
    }
    const auto& images = std::get<AIExtractionImages>(input);
    // `mutable_images()` selects the `images` case before any image is added, so an empty set is
    // still sent as images with its source.
    auto& wireImages = *request.mutable_images();
    for (const auto& jpeg : images.jpegImages) {
        wireImages.add_jpeg_images(jpeg);
    }
    wireImages.set_source(wireImageSource(images.source));
}

}  // namespace

v1::CreateTasksFromAIRequest buildCreateTasksFromAIRequest(const domain::WorkspaceId& workspaceId,
                                                           const domain::ListId& listId,
                                                           const AIExtractionInput& input,
                                                           std::string language,
                                                           v1::TaskCreationOrigin origin,
                                                           std::string requestId) {
    v1::CreateTasksFromAIRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    request.mutable_list_id()->set_value(listId.value);
    writeInput(input, request);
    request.set_language(std::move(language));
    request.set_origin(origin);
    request.set_request_id(std::move(requestId));
    return request;
}

v1::ExtractTaskCandidatesRequest buildExtractTaskCandidatesRequest(
    const domain::WorkspaceId& workspaceId, const AIExtractionInput& input, std::string language) {
    v1::ExtractTaskCandidatesRequest request;
    request.mutable_workspace_id()->set_value(workspaceId.value);
    writeInput(input, request);
    request.set_language(std::move(language));
    return request;
}

std::expected<v1::ExtractTaskCandidatesRequest, domain::DomainError>
makeExtractTaskCandidatesRequest(const domain::WorkspaceId& workspaceId,
                                 const AIExtractionInput& input, BootstrapLocale language) {
    if (auto refusal = inputRefusal(input)) {
        return std::unexpected(std::move(*refusal));
    }
    return buildExtractTaskCandidatesRequest(workspaceId, input,
                                             std::string(domain::toRawValue(language)));
}

// The request id comes from the caller, who can pass the same one again to build the same request
// a second time.
std::expected<v1::CreateTasksFromAIRequest, domain::DomainError> makeCreateTasksFromAIRequest(
    const AITaskCreationSubmission& submission, std::string requestId) {
    if (auto refusal = submissionRefusal(submission)) {
        return std::unexpected(std::move(*refusal));
    }
    return buildCreateTasksFromAIRequest(submission.workspaceId, submission.listId,
                                         submission.input,
                                         std::string(domain::toRawValue(submission.language)),
                                         submission.origin, std::move(requestId));
}

// Returns the bare protobuf bytes, without gRPC framing. Unlike `makeCreateTasksFromAIRequest`, it
// draws the request id itself on each call, so a caller that wants to repeat a request under the
// same id must keep the returned bytes and not encode the submission again.
std::expected<std::string, domain::DomainError> encodeCreateTasksFromAIBody(
    const AITaskCreationSubmission& submission, const UuidRandomness& random) {
    // The check comes before the UUID is made, so a refused submission uses no randomness.
    if (auto refusal = submissionRefusal(submission)) {
        return std::unexpected(std::move(*refusal));
    }
    return buildCreateTasksFromAIRequest(
               submission.workspaceId, submission.listId, submission.input,
               std::string(domain::toRawValue(submission.language)), submission.origin,
               makeUuidV4(random, UuidLetterCase::upper))
        .SerializeAsString();
}

}  // namespace quorla::rpc_contract
