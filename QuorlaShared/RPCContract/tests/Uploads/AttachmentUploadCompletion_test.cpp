/*
 * Pins the request that completes an upload and the reading of its answer. The request repeats the
 * preparation's fields and adds the ID and object key that the preparation yielded. Reading the
 * answer needs that same request, because a completed response counts only if it names the
 * request's own attachment. Refusals become an outcome that also says whether another attempt is
 * worthwhile, while malformed answers become INVALID_RESPONSE.
 */
#include "RPCContract/Uploads/AttachmentUploadCompletion.h"

#include <gtest/gtest.h>

#include "Uploads/UploadSamples.h"
#include "WireBytes.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Every field has a distinct short value, so a swapped or missing field is easy to spot in the
// serialized bytes.
v1::PrepareAttachmentUploadRequest preparation() {
    v1::PrepareAttachmentUploadRequest request;
    request.mutable_workspace_id()->set_value("w");
    request.mutable_task_id()->set_value("t");
    request.set_operation_id("o");
    request.set_file_name("f");
    request.set_declared_mime_type(v1::ATTACHMENT_MIME_TYPE_PNG);
    request.set_declared_byte_size(5);
    return request;
}

TEST(AttachmentUploadCompletionTest,
     RepeatsThePreparationWithThePreparedIdAndKeyAsFieldsFourAndFive) {
    const domain::TaskAttachmentIdentity identity{
        .id = domain::AttachmentId{"a"}, .objectKey = domain::TaskAttachmentObjectKey{"k"}};

    const auto request = makeCompleteAttachmentUploadRequest(preparation(), identity);

    // The bytes fix the field numbers as well as the values. A tag byte holds the field number
    // times 8 plus the wire type: 22 is field 4 with the ID "a", and 2A is field 5 with the key
    // "k". The repeated file name, type and size follow as fields 6, 7 and 8, where 40 05 is the
    // declared size of 5.
    EXPECT_EQ(testing::toHex(request.SerializeAsString()),
              "0A 03 0A 01 77 12 03 0A 01 74 1A 01 6F 22 01 61 2A 01 6B 32 01 66 38 02 40 05");
}

// Uses an ID of valid form, unlike the one-letter ID above, because the response reader refuses a
// malformed one.
v1::CompleteAttachmentUploadRequest completion() {
    return makeCompleteAttachmentUploadRequest(
        preparation(), {.id = domain::AttachmentId{testing::kSampleAttachmentId},
                        .objectKey = domain::TaskAttachmentObjectKey{
                            "task-attachments/" + testing::kSampleAttachmentId}});
}

v1::CompleteAttachmentUploadResponse completed(const std::string& id) {
    v1::CompleteAttachmentUploadResponse response;
    response.mutable_completed()->set_attachment_id(id);
    return response;
}

TEST(AttachmentUploadCompletionTest, AcceptsOnlyTheRequestsOwnIdAsCompleted) {
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});

    EXPECT_EQ(
        readCompleteAttachmentUploadResponse(completed(testing::kSampleAttachmentId), completion()),
        (CompleteAttachmentUploadOutcome{domain::AttachmentId{testing::kSampleAttachmentId}}));
    EXPECT_EQ(
        readCompleteAttachmentUploadResponse(completed("AAAAAAAAAAAAAAAAAAAAAA"), completion()),
        invalid);
    // An ID that the server left unset reads as empty and must not count as a match.
    EXPECT_EQ(readCompleteAttachmentUploadResponse(completed(""), completion()), invalid);
    // Here the response and the request agree, yet the result is still invalid: the ID must be
    // well formed as well as equal.
    auto malformedRequest = completion();
    malformedRequest.set_attachment_id("short");
    EXPECT_EQ(readCompleteAttachmentUploadResponse(completed("short"), malformedRequest), invalid);
    // A response with neither outcome set is invalid too.
    EXPECT_EQ(
        readCompleteAttachmentUploadResponse(v1::CompleteAttachmentUploadResponse{}, completion()),
        invalid);
}

TEST(AttachmentUploadCompletionTest, ReadsRefusalsWithWhetherAnotherAttemptIsWorthIt) {
    using Reason = v1::CompleteAttachmentUploadRejectionReason;
    // Builds the expected outcome for a refusal that carries only a reason, without storage
    // figures.
    const auto refused = [](int reason, bool canRetry) {
        return CompleteAttachmentUploadOutcome{AttachmentUploadCompletionRefused{
            .rejection = AttachmentUploadReasonRejected<Reason>{static_cast<Reason>(reason)},
            .canRetry = canRetry}};
    };
    struct Case {
        const char* name;
        int reason;
        std::expected<CompleteAttachmentUploadOutcome, domain::DomainError> expected;
    };
    // Of these reasons, the three failed operations allow a retry, while a missing object does
    // not. An unlisted number is still read as a refusal and keeps its value, but without a retry.
    // Reason 0 is a malformed response, not a refusal.
    const Case cases[] = {
        {"object inspection failed", 12, refused(12, true)},
        {"state read failed", 17, refused(17, true)},
        {"transaction failed", 20, refused(20, true)},
        {"object not found", 15, refused(15, false)},
        {"unlisted", 99, refused(99, false)},
        {"unspecified", 0, std::unexpected(domain::DomainError{"INVALID_RESPONSE"})},
    };
    for (const auto& [name, reason, expected] : cases) {
        SCOPED_TRACE(name);
        v1::CompleteAttachmentUploadResponse response;
        response.mutable_rejected()->set_reason(static_cast<Reason>(reason));

        EXPECT_EQ(readCompleteAttachmentUploadResponse(response, completion()), expected);
    }
}

TEST(AttachmentUploadCompletionTest, ReadsALimitRefusalWithItsFigures) {
    v1::CompleteAttachmentUploadResponse response;
    response.mutable_rejected()->set_reason(
        v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_WORKSPACE_STORAGE_LIMIT_EXCEEDED);
    // With this reason and both figures present, the outcome holds the used and allowed bytes in
    // place of a bare reason number. Another attempt is not advised, as canRetry is false.
    response.mutable_rejected()->mutable_workspace_storage_limit()->set_used_bytes(90);
    response.mutable_rejected()->mutable_workspace_storage_limit()->set_limit_bytes(100);

    EXPECT_EQ(readCompleteAttachmentUploadResponse(response, completion()),
              (CompleteAttachmentUploadOutcome{AttachmentUploadCompletionRefused{
                  .rejection =
                      AttachmentWorkspaceStorageLimitExceeded{.usedBytes = 90, .limitBytes = 100},
                  .canRetry = false}}));
}

}  // namespace
}  // namespace quorla::rpc_contract
