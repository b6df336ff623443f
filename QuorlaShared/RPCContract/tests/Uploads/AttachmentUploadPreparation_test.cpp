/*
 * Checks the two halves of preparing an attachment upload: building the request, and reading the
 * server's response into an outcome or an error. The request tests replace randomness with a
 * counter, so the expected operation ids can be written out. The response tests start from field
 * values that are accepted and change what one case is about, so a refusal can be traced to that
 * change. A refusal sent by the server is an outcome, while a malformed or contradictory response
 * is the error INVALID_RESPONSE.
 */
#include "RPCContract/Uploads/AttachmentUploadPreparation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Uploads/UploadSamples.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

const std::string kAttachmentObjectKey = "task-attachments/" + testing::kSampleAttachmentId;

// Each call fills the bytes with the current counter and then adds one, so 0x10 is followed by
// 0x11. The counter is captured by reference: copies of the returned function share it, and the
// variable passed in must outlive them.
UuidRandomness countingRandomness(std::uint8_t& draw) {
    return [&draw] {
        UuidRandomBytes bytes{};
        bytes.fill(draw++);
        return bytes;
    };
}

// The size is a double so that tests can pass fractions, infinity and NaN.
domain::AuthorizedAttachmentUpload upload(double byteSize) {
    return {.declaredByteSize = byteSize,
            .fileName = domain::CanonicalText{"Report.pdf"},
            .mimeType = domain::AttachmentMimeType::pdf};
}

// The UUID text is the drawn bytes with the version and variant bits overwritten. With every byte
// 0x10, byte 6 becomes 0x40 (version 4) and byte 8 becomes 0x90 (top bits 10); with 0x11 they
// become 0x41 and 0x91.
TEST(AttachmentUploadPreparationTest, BuildsTheRequestWithAFreshOperationIdPerUpload) {
    std::uint8_t draw = 0x10;
    const auto random = countingRandomness(draw);

    const auto first = makePrepareAttachmentUploadRequest(
        domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, upload(2048), random);
    const auto second = makePrepareAttachmentUploadRequest(
        domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, upload(2048), random);

    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->workspace_id().value(), "w1");
    EXPECT_EQ(first->task_id().value(), "t1");
    EXPECT_EQ(first->operation_id(), "10101010-1010-4010-9010-101010101010");
    EXPECT_EQ(second->operation_id(), "11111111-1111-4111-9111-111111111111");
    EXPECT_EQ(first->file_name(), "Report.pdf");
    EXPECT_EQ(first->declared_mime_type(), v1::ATTACHMENT_MIME_TYPE_PDF);
    EXPECT_EQ(first->declared_byte_size(), 2048u);
}

// A set wrapper with an empty value is still present in the message, whereas an unset one is left
// out, so the two differ for the receiver.
TEST(AttachmentUploadPreparationTest, SetsBothIdWrappersEvenForEmptyIds) {
    std::uint8_t draw = 0;

    const auto request = makePrepareAttachmentUploadRequest(domain::WorkspaceId{}, domain::TaskId{},
                                                            upload(1), countingRandomness(draw));

    ASSERT_TRUE(request.has_value());
    EXPECT_TRUE(request->has_workspace_id());
    EXPECT_TRUE(request->has_task_id());
}

TEST(AttachmentUploadPreparationTest, MakesNoRequestForASizeOutsideOneToTheSafeMaximum) {
    // This is 2^53 - 1. Adding 1 gives 2^53, which a double still holds exactly, so the refused
    // list really contains a value just past the limit.
    constexpr double kSafeMaximum = 9'007'199'254'740'991.0;
    // NaN needs its own entry because ordered comparisons with it are false: a check for below one
    // or above the maximum would let it through.
    const double refused[] = {0,
                              -1,
                              0.5,
                              1.5,
                              kSafeMaximum + 1,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    std::uint8_t draw = 0;
    for (const double size : refused) {
        SCOPED_TRACE(size);

        EXPECT_EQ(makePrepareAttachmentUploadRequest(domain::WorkspaceId{"w"}, domain::TaskId{"t"},
                                                     upload(size), countingRandomness(draw)),
                  std::unexpected(domain::DomainError{"ATTACHMENT_BYTE_SIZE_INVALID"}));
    }
    // Both ends of the range are allowed, and both are whole numbers, so the cast to an unsigned
    // integer below loses nothing.
    for (const double size : {1.0, kSafeMaximum}) {
        SCOPED_TRACE(size);

        const auto request = makePrepareAttachmentUploadRequest(
            domain::WorkspaceId{"w"}, domain::TaskId{"t"}, upload(size), countingRandomness(draw));

        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->declared_byte_size(), static_cast<std::uint64_t>(size));
    }
}

// The defaults describe a response the reader accepts, so a test names just the fields it changes.
// A case that changes the id must change the key to match, or it would be refused for the mismatch
// instead.
struct AttachmentPreparedFields {
    std::string attachmentId = testing::kSampleAttachmentId;
    std::string objectKey = kAttachmentObjectKey;
    std::string uploadUrl = "https://uploads.example.com/o?sig=abc";
    testing::SampleExpiry expiresAt = {{1'800'000'000, 7}};
    std::string ifNoneMatch = "*";
};

// Values are copied in without checks, so that malformed ones reach the reader.
v1::PrepareAttachmentUploadResponse attachmentPreparedResponse(
    const AttachmentPreparedFields& fields) {
    v1::PrepareAttachmentUploadResponse response;
    auto& prepared = *response.mutable_prepared();
    prepared.set_attachment_id(fields.attachmentId);
    prepared.set_object_key(fields.objectKey);
    testing::setSampleTarget(prepared, fields.uploadUrl, fields.expiresAt, fields.ifNoneMatch);
    return response;
}

TEST(AttachmentUploadPreparationTest, ReadsAWellFormedPreparedUpload) {
    EXPECT_EQ(readPrepareAttachmentUploadResponse(attachmentPreparedResponse({})),
              (PrepareAttachmentUploadOutcome{PreparedAttachmentUpload{
                  .identity = {.id = domain::AttachmentId{testing::kSampleAttachmentId},
                               .objectKey = domain::TaskAttachmentObjectKey{kAttachmentObjectKey}},
                  .target = {.uploadUrl = "https://uploads.example.com/o?sig=abc",
                             .expiresAt = {.seconds = 1'800'000'000, .nanoseconds = 7}}}}));
}

struct PlainHttpCase {
    const char* url;
    std::optional<std::string> localOrigin;
};

TEST(AttachmentUploadPreparationTest, TakesPlainHttpOnlyOnTheConfiguredLoopbackOrigin) {
    for (const auto& [url, localOrigin] : std::vector<PlainHttpCase>{
             {"http://127.0.0.1:8080/o?sig=abc", "http://127.0.0.1:8080"},
             {"http://localhost/o", "http://localhost"},
             {"http://[::1]:9000/o", "http://[::1]:9000"},
             {"http://0x7f.1/o", "http://127.0.0.1"},
             {"http://127.0.0.1:80/o", "http://127.0.0.1"},
             {"http://127.0.0.1:08080/o", "http://127.0.0.1:8080"},
         }) {
        SCOPED_TRACE(url);

        const auto outcome = readPrepareAttachmentUploadResponse(
            attachmentPreparedResponse({.uploadUrl = url}), localOrigin);

        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(std::get<PreparedAttachmentUpload>(*outcome).target.uploadUrl, url);
    }
    for (const auto& [url, localOrigin] : std::vector<PlainHttpCase>{
             {"http://127.0.0.1:8080/o", std::nullopt},
             {"http://127.0.0.1:8081/o", "http://127.0.0.1:8080"},
             {"http://127.0.0.2:8080/o", "http://127.0.0.1:8080"},
             {"http://localhost:8080/o", "http://127.0.0.1:8080"},
             {"http://a.example/u", "http://a.example"},
             {"http://127.0.0.1.example.com/o", "http://127.0.0.1.example.com"},
             {"http://128.0.0.1/o", "http://128.0.0.1"},
             {"http://127.0.0.1:99999/o", "http://127.0.0.1:99999"},
             {"HTTP://127.0.0.1/o", "http://127.0.0.1"},
             {"http://me@127.0.0.1/o", "http://127.0.0.1"},
             {"http://127.0.0.1/o#part", "http://127.0.0.1"},
             {"ftp://127.0.0.1/o", "http://127.0.0.1"},
         }) {
        SCOPED_TRACE(url);

        EXPECT_EQ(readPrepareAttachmentUploadResponse(
                      attachmentPreparedResponse({.uploadUrl = url}), localOrigin),
                  std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
    }
}

// Sixteen bytes take 22 base64url characters, or 132 bits, so the last four bits must be zero. The
// sample's final w is 48, binary 110000, and passes; B is 1, binary 000001, and is refused
// although its length and alphabet are right.
TEST(AttachmentUploadPreparationTest, RefusesAMalformedPreparedUploadAsInvalid) {
    struct Case {
        const char* name;
        AttachmentPreparedFields fields;
    };
    // The first case drops a character from the id and the key alike, so the key still matches. A
    // bare # with nothing after it already counts as a fragment. The last two cases step one past
    // the largest nanoseconds and seconds.
    const Case cases[] = {
        {"id of 21 characters",
         {.attachmentId = testing::kSampleAttachmentId.substr(1),
          .objectKey = "task-attachments/" + testing::kSampleAttachmentId.substr(1)}},
        {"id ending in B",
         {.attachmentId = "0123456789abcdef_-XYZB",
          .objectKey = "task-attachments/0123456789abcdef_-XYZB"}},
        {"object key of another id", {.objectKey = "task-attachments/AAAAAAAAAAAAAAAAAAAAAA"}},
        {"object key without prefix", {.objectKey = testing::kSampleAttachmentId}},
        {"empty If-None-Match", {.ifNoneMatch = ""}},
        {"no expiry", {.expiresAt = std::nullopt}},
        {"http scheme", {.uploadUrl = "http://uploads.example.com/o"}},
        {"upper-case scheme", {.uploadUrl = "HTTPS://uploads.example.com/o"}},
        {"user", {.uploadUrl = "https://me@uploads.example.com/o"}},
        {"password", {.uploadUrl = "https://me:pw@uploads.example.com/o"}},
        {"fragment", {.uploadUrl = "https://uploads.example.com/o#part"}},
        {"empty fragment", {.uploadUrl = "https://uploads.example.com/o?sig=abc#"}},
        {"empty host", {.uploadUrl = "https:///o"}},
        {"nanos of a whole second", {.expiresAt = {{1'800'000'000, 1'000'000'000}}}},
        {"seconds beyond 2^53-1", {.expiresAt = {{9'007'199'254'740'992, 0}}}},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(readPrepareAttachmentUploadResponse(attachmentPreparedResponse(fields)),
                  std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
    }
}

TEST(AttachmentUploadPreparationTest, ReadsRefusalsThroughTheUploadRejectionRules) {
    using Reason = v1::PrepareAttachmentUploadRejectionReason;
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});
    v1::PrepareAttachmentUploadResponse limit;
    limit.mutable_rejected()->set_reason(
        v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_FILE_SIZE_LIMIT_EXCEEDED);
    limit.mutable_rejected()->mutable_file_size_limit()->set_limit_bytes(10);
    limit.mutable_rejected()->mutable_file_size_limit()->set_declared_bytes(11);
    // This copy claims that 10 declared bytes exceed a limit of 10. Reaching the limit does not
    // exceed it, so the details contradict the reason.
    auto limitNotExceeded = limit;
    limitNotExceeded.mutable_rejected()->mutable_file_size_limit()->set_declared_bytes(10);
    v1::PrepareAttachmentUploadResponse unlisted;
    // The generated enum can hold a number without a listed name, and the reader passes that
    // number on.
    unlisted.mutable_rejected()->set_reason(static_cast<Reason>(99));
    v1::PrepareAttachmentUploadResponse unspecified;
    // Touching the member makes it present while its reason stays at zero.
    unspecified.mutable_rejected();

    EXPECT_EQ(readPrepareAttachmentUploadResponse(limit),
              (PrepareAttachmentUploadOutcome{PrepareAttachmentUploadRejection{
                  AttachmentFileSizeLimitExceeded{.declaredBytes = 11, .limitBytes = 10}}}));
    EXPECT_EQ(readPrepareAttachmentUploadResponse(unlisted),
              (PrepareAttachmentUploadOutcome{PrepareAttachmentUploadRejection{
                  AttachmentUploadReasonRejected<Reason>{static_cast<Reason>(99)}}}));
    EXPECT_EQ(readPrepareAttachmentUploadResponse(limitNotExceeded), invalid);
    EXPECT_EQ(readPrepareAttachmentUploadResponse(unspecified), invalid);
    EXPECT_EQ(readPrepareAttachmentUploadResponse(v1::PrepareAttachmentUploadResponse{}), invalid);
}

}  // namespace
}  // namespace quorla::rpc_contract
