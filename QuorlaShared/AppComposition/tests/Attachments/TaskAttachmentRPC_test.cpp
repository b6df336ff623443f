/*
 * Runs the prepare, complete and issue calls of TaskAttachmentRPC against a fake RPC client and a
 * fixed clock. A test queues an answer or a failure, runs the returned task to its end, and then
 * checks the result or error and, where it matters, the request recorded by the fake. The tests
 * separate requests refused before sending, answers that contradict themselves, refusals by the
 * server, grants that do not fit the attachment, and cancellation. An answer must be queued before
 * the call that is to consume it.
 */
#include "AppComposition/Attachments/TaskAttachmentRPC.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Attachments/TaskAttachmentRPCError.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/contract_enums.pb.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::app_composition {
namespace task_attachment_rpc_test {

namespace v1 = taskapp::v1;
using app_logic::AttachmentGrantFailure;
using app_logic::testing::FakeTaskAppRPC;
using RPCError = TaskAttachmentRPCError;
using testing::kAttachmentId;
using testing::kAttachmentObjectKey;

// This is 2^53 - 1, the largest integer up to which a double holds every whole number exactly.
constexpr std::int64_t kLargestSize = 9'007'199'254'740'991;
// 2023-11-14T22:13:20Z, before the answers' default expiry.
constexpr std::int64_t kNow = 1'700'000'000'000;
constexpr char kOrigin[] = "https://files.example.com";

// Runs the task and returns the RPCError it threw, or nothing if it succeeded. Any other exception
// passes through and fails the test, so a wrong kind of error is not mistaken for success.
template <class T>
std::optional<RPCError> rpcErrorOf(QCoro::Task<T> task) {
    try {
        (void)runtime::runToCompletion(std::move(task));
    } catch (const RPCError& error) {
        return error;
    }
    return std::nullopt;
}

// True when the task ended with a CancellationError. A normal result gives false, and another
// exception reaches the test.
template <class T>
bool endsCancelled(QCoro::Task<T> task) {
    try {
        (void)runtime::runToCompletion(std::move(task));
    } catch (const runtime::CancellationError&) {
        return true;
    }
    return false;
}

// The metadata of the attachment the default grant describes.
app_logic::AttachmentCacheMetadata grantedMetadata() {
    // These values have to agree with the default grant answer, since issue compares the two; the
    // tests for a mismatch change the answer instead.
    return {.attachmentId = domain::AttachmentId{kAttachmentId},
            .byteSize = 5,
            .contentHash = domain::AttachmentContentHash{testing::kAttachmentContentHash},
            .mimeType = domain::AttachmentMimeType::pdf};
}

// The file name starts with a space on purpose, so that trimming it before sending would be
// noticed. The size can be changed to try its limits.
CompleteTaskAttachmentUploadRequest completion(std::int64_t size = 5) {
    return {.attachmentId = domain::AttachmentId{kAttachmentId},
            .declaredByteSize = size,
            .mimeType = domain::AttachmentMimeType::png,
            .fileName = " b.png",
            .objectKey = domain::TaskAttachmentObjectKey{kAttachmentObjectKey},
            .operationId = "op-1",
            .taskId = domain::TaskId{"t1"},
            .workspaceId = domain::WorkspaceId{"w1"}};
}

class TaskAttachmentRPCTest : public ::testing::Test {
protected:
    // The two spaces before the file name show whether it is sent as given.
    QCoro::Task<PreparedTaskAttachmentUpload> prepare(std::int64_t size = 5,
                                                      runtime::CallContext context = {}) {
        return api.prepare(domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, "op-1", "  a.pdf",
                           domain::AttachmentMimeType::pdf, size, std::move(context));
    }

    // An empty origin stands for a client without a delivery origin, which is different from a
    // grant that names a wrong one.
    QCoro::Task<AuthorizedTaskAttachmentDownload> issue(
        std::optional<std::string> origin = std::string(kOrigin),
        app_logic::AttachmentCacheMetadata metadata = grantedMetadata(),
        runtime::CallContext context = {}) {
        return api.issue(domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, std::move(metadata),
                         std::move(origin), std::move(context));
    }

    std::shared_ptr<FakeTaskAppRPC> rpc = std::make_shared<FakeTaskAppRPC>();
    std::int64_t now = kNow;
    // The client reads the clock through this callback, and both rpc and now are declared before
    // it, so they exist for its whole life.
    TaskAttachmentRPC api{rpc, [this] { return now; }};
};

TEST_F(TaskAttachmentRPCTest, PrepareSendsTheCallersRequestAndTakesAPastExpiry) {
    // Both ends of the allowed range are tried, so a check that is off by one at either end would
    // show.
    for (const std::int64_t size : {std::int64_t{1}, kLargestSize}) {
        SCOPED_TRACE(size);
        // This expiry lies 100,000,000 seconds before the clock's 1,700,000,000, yet prepare
        // accepts it. Unlike a grant, a prepared upload is not checked against the local clock.
        rpc->answer(testing::preparedAnswer(
            {.uploadURL = "https://a.example/u?sig=1", .expiresAtSeconds = 1'600'000'000}));

        const auto prepared = runtime::runToCompletion(prepare(size));

        EXPECT_EQ(prepared, (PreparedTaskAttachmentUpload{
                                .attachmentId = domain::AttachmentId{kAttachmentId},
                                .objectKey = domain::TaskAttachmentObjectKey{kAttachmentObjectKey},
                                .uploadURL = "https://a.example/u?sig=1",
                                .expiresAt = {.seconds = 1'600'000'000, .nanoseconds = 0},
                                .uploadIfNoneMatch = "*"}));
        // The fake keeps requests by their base message type. The static cast is unchecked, so the
        // last call must really be a prepare call.
        const auto& sent =
            static_cast<const v1::PrepareAttachmentUploadRequest&>(*rpc->calls().back().request);
        EXPECT_EQ(sent.workspace_id().value(), "w1");
        EXPECT_EQ(sent.task_id().value(), "t1");
        EXPECT_EQ(sent.operation_id(), "op-1");
        EXPECT_EQ(sent.file_name(), "  a.pdf");
        EXPECT_EQ(sent.declared_mime_type(), v1::ATTACHMENT_MIME_TYPE_PDF);
        EXPECT_EQ(sent.declared_byte_size(), static_cast<std::uint64_t>(size));
    }
}

TEST_F(TaskAttachmentRPCTest, SizesOutsideOneToTheLargestSafeIntegerAreRefusedUnsent) {
    // The last value is 2^53, one above the limit. Zero and negative sizes are refused as well, by
    // prepare and complete alike.
    for (const std::int64_t size : {std::int64_t{0}, std::int64_t{-1}, kLargestSize + 1}) {
        SCOPED_TRACE(size);

        EXPECT_EQ(rpcErrorOf(prepare(size)), RPCError(RPCError::InvalidRequest{}));
        EXPECT_EQ(rpcErrorOf(api.complete(completion(size), {})),
                  RPCError(RPCError::InvalidRequest{}));
    }
    // No call reached the fake, so the size is checked before anything is sent; that is also why
    // no answer is queued.
    EXPECT_TRUE(rpc->calls().empty());
    EXPECT_FALSE(RPCError(RPCError::InvalidRequest{}).rpcNoticeHandled());
}

TEST_F(TaskAttachmentRPCTest, PreparedAnswersThatDoNotHoldTogetherAreInvalid) {
    struct Case {
        const char* name;
        v1::PrepareAttachmentUploadResponse answer;
    };
    // Each answer breaks one rule. For the malformed id the object key is changed along with it,
    // so that the key matches the id and the id's form is the one thing wrong.
    const Case cases[] = {
        {"no result", v1::PrepareAttachmentUploadResponse{}},
        {"empty If-None-Match", testing::preparedAnswer({.uploadIfNoneMatch = ""})},
        {"object key of another id",
         testing::preparedAnswer({.objectKey = "task-attachments/OTHER"})},
        {"id not of the attachment form",
         testing::preparedAnswer({.attachmentId = "OTHER", .objectKey = "task-attachments/OTHER"})},
        {"plain http to another host",
         testing::preparedAnswer({.uploadURL = "http://a.example/u"})},
        {"fragment", testing::preparedAnswer({.uploadURL = "https://a.example/u#f"})},
        {"no expiry", testing::preparedAnswer({.expiresAtSeconds = std::nullopt})},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        rpc->answer(answer);

        const auto error = rpcErrorOf(prepare());

        EXPECT_EQ(error, RPCError(RPCError::InvalidResponse{}));
        // The check for a present error comes first, because reading an empty optional would be
        // undefined. The expectation above already fails if there was no error.
        EXPECT_FALSE(error && error->rpcNoticeHandled());
    }
}

TEST_F(TaskAttachmentRPCTest, PlainHttpUploadsGoOnlyToTheLocalServersOrigin) {
    // The third argument is the local server's origin, the one place to which plain http uploads
    // may go. The fixture's api has none.
    const TaskAttachmentRPC local(
        rpc, [this] { return now; }, "http://127.0.0.1:8080");
    const auto prepareWith = [](const TaskAttachmentRPC& calls) {
        return calls.prepare(domain::WorkspaceId{"w1"}, domain::TaskId{"t1"}, "op-1", "a.pdf",
                             domain::AttachmentMimeType::pdf, 5, {});
    };
    rpc->answer(testing::preparedAnswer({.uploadURL = "http://127.0.0.1:8080/u?sig=1"}));

    EXPECT_EQ(runtime::runToCompletion(prepareWith(local)).uploadURL,
              "http://127.0.0.1:8080/u?sig=1");

    // The first address differs in its port and the second in its host name. A name that usually
    // leads to the same machine still counts as another origin.
    for (const char* url : {"http://127.0.0.1:9090/u", "http://localhost:8080/u"}) {
        SCOPED_TRACE(url);
        rpc->answer(testing::preparedAnswer({.uploadURL = url}));

        EXPECT_EQ(rpcErrorOf(prepareWith(local)), RPCError(RPCError::InvalidResponse{}));
    }
    // The address that the local client accepted is refused by a client without a local origin.
    rpc->answer(testing::preparedAnswer({.uploadURL = "http://127.0.0.1:8080/u"}));

    EXPECT_EQ(rpcErrorOf(prepareWith(api)), RPCError(RPCError::InvalidResponse{}));
}

TEST_F(TaskAttachmentRPCTest, RefusalsBecomeTheirCaseWhenTheirDetailsFitTheReason) {
    using testing::FileSizeDetails;
    using testing::StorageDetails;
    // Stands for a refusal whose details do not fit its reason; such an answer is treated as
    // unreadable, not as a refusal.
    const RPCError invalid(RPCError::InvalidResponse{});
    struct Case {
        const char* name;
        testing::RejectionFields refusal;
        RPCError expected;
    };
    // A size refusal needs figures that prove it: 11 declared bytes over a limit of 10 is
    // accepted, but 11 against 11 is not. Storage figures may not exceed 2^53 - 1, so 2^53 is
    // invalid. A listed reason without figures of its own must come without details, while an
    // unlisted one such as 99 is passed on and its details are ignored. Reason 0 is invalid.
    const Case prepareCases[] = {
        {"file size over its limit",
         {.reason = 5, .fileSize = FileSizeDetails{.limitBytes = 10, .declaredBytes = 11}},
         RPCError(RPCError::FileSizeLimitExceeded{.declaredBytes = 11, .limitBytes = 10})},
        {"file size at its limit",
         {.reason = 5, .fileSize = FileSizeDetails{.limitBytes = 11, .declaredBytes = 11}},
         invalid},
        {"file size without details", {.reason = 5}, invalid},
        {"file size with storage details",
         {.reason = 5, .storage = StorageDetails{.usedBytes = 5, .limitBytes = 3}},
         invalid},
        {"storage used above its limit",
         {.reason = 14, .storage = StorageDetails{.usedBytes = 5, .limitBytes = 3}},
         RPCError(RPCError::WorkspaceStorageLimitExceeded{.usedBytes = 5, .limitBytes = 3})},
        {"storage figure above 2^53 - 1",
         {.reason = 14, .storage = StorageDetails{.usedBytes = 1ULL << 53, .limitBytes = 3}},
         invalid},
        {"storage with file size details",
         {.reason = 14, .fileSize = FileSizeDetails{.limitBytes = 10, .declaredBytes = 11}},
         invalid},
        {"listed reason",
         {.reason = 17},
         RPCError(RPCError::PrepareRejected{
             v1::PREPARE_ATTACHMENT_UPLOAD_REJECTION_REASON_LIST_LOCKED})},
        {"listed reason with details",
         {.reason = 17, .storage = StorageDetails{.usedBytes = 1, .limitBytes = 1}},
         invalid},
        {"unlisted reason with details",
         {.reason = 99, .storage = StorageDetails{.usedBytes = 1, .limitBytes = 1}},
         RPCError(RPCError::PrepareRejected{
             static_cast<v1::PrepareAttachmentUploadRejectionReason>(99)})},
        {"reason 0", {.reason = 0}, invalid},
    };
    for (const auto& [name, refusal, expected] : prepareCases) {
        SCOPED_TRACE(name);
        rpc->answer(testing::prepareRejectedAnswer(refusal));

        // The request declares 11 bytes, the same figure that the file size refusals report.
        const auto error = rpcErrorOf(prepare(11));

        EXPECT_EQ(error, expected);
        // The flag is true for refusals that were understood and false for invalid answers, so the
        // two groups must stay apart.
        EXPECT_EQ(error && error->rpcNoticeHandled(), !(expected == invalid));
    }

    // Complete numbers its reasons differently from prepare: the file size is 4 here and 5 there,
    // storage 21 here and 14 there. The numbers must not be shared between the two calls, although
    // both lead to the same two limit errors.
    const Case completeCases[] = {
        {"file size over its limit",
         {.reason = 4, .fileSize = FileSizeDetails{.limitBytes = 10, .declaredBytes = 11}},
         RPCError(RPCError::FileSizeLimitExceeded{.declaredBytes = 11, .limitBytes = 10})},
        {"storage",
         {.reason = 21, .storage = StorageDetails{.usedBytes = 5, .limitBytes = 3}},
         RPCError(RPCError::WorkspaceStorageLimitExceeded{.usedBytes = 5, .limitBytes = 3})},
        {"listed reason",
         {.reason = 20},
         RPCError(RPCError::CompleteRejected{
             v1::COMPLETE_ATTACHMENT_UPLOAD_REJECTION_REASON_TRANSACTION_FAILED})},
        {"unlisted reason",
         {.reason = 99},
         RPCError(RPCError::CompleteRejected{
             static_cast<v1::CompleteAttachmentUploadRejectionReason>(99)})},
        {"reason 0", {.reason = 0}, invalid},
    };
    for (const auto& [name, refusal, expected] : completeCases) {
        SCOPED_TRACE(name);
        rpc->answer(testing::completeRejectedAnswer(refusal));

        // The request declares 5 bytes while the size refusal speaks of 11, and it is still
        // accepted. The figures have to agree with each other, not with the request.
        EXPECT_EQ(rpcErrorOf(api.complete(completion(), {})), expected);
    }
}

TEST_F(TaskAttachmentRPCTest, CompleteSendsTheRequestAsGivenAndWantsItsOwnIdentifierBack) {
    rpc->answer(testing::completedAnswer());

    EXPECT_EQ(runtime::runToCompletion(api.complete(completion(), {})),
              domain::AttachmentId{kAttachmentId});

    // The whole request is compared field by field, so that a swapped id or a trimmed file name is
    // noticed.
    const auto& sent =
        static_cast<const v1::CompleteAttachmentUploadRequest&>(*rpc->calls().back().request);
    EXPECT_EQ(sent.workspace_id().value(), "w1");
    EXPECT_EQ(sent.task_id().value(), "t1");
    EXPECT_EQ(sent.operation_id(), "op-1");
    EXPECT_EQ(sent.attachment_id(), kAttachmentId);
    EXPECT_EQ(sent.object_key(), kAttachmentObjectKey);
    EXPECT_EQ(sent.file_name(), " b.png");
    EXPECT_EQ(sent.declared_mime_type(), v1::ATTACHMENT_MIME_TYPE_PNG);
    EXPECT_EQ(sent.declared_byte_size(), 5U);

    // A different id, a text that is no id and an empty one are all refused: complete succeeds
    // just when the answer names the attachment it asked about.
    for (const char* answered : {"zyxwvutsrqponmlkjihgfA", "not an id", ""}) {
        SCOPED_TRACE(answered);
        rpc->answer(testing::completedAnswer(answered));

        EXPECT_EQ(rpcErrorOf(api.complete(completion(), {})),
                  RPCError(RPCError::InvalidResponse{}));
    }
}

TEST_F(TaskAttachmentRPCTest, AValidGrantBecomesAnAuthorisedGet) {
    rpc->answer(testing::grantAnswer());

    const auto download = runtime::runToCompletion(issue());

    // The address is made of the delivery origin, the workspace and the attachment; the task is
    // named in the RPC request but not in the path.
    const std::string url = std::string(kOrigin) + "/workspaces/w1/attachments/" + kAttachmentId;
    // The grant token follows the scheme in the Authorization header, and the resource token
    // travels in a header of its own. Swapping them would break the download.
    EXPECT_EQ(download.request,
              (files::AttachmentHTTPRequest{
                  .url = url,
                  .method = "GET",
                  .headers = {{"Authorization", "Bearer grant.token.one"},
                              {"X-Task-App-Attachment-Resource", "resource.token.one"}},
                  .timeoutSeconds = 60}));
    // The expiry of 1,800,000,000 seconds is later than the clock's 1,700,000,000, so this grant
    // is still valid.
    EXPECT_EQ(download.grant, (app_logic::IssuedWorkspaceAttachmentGrant{
                                  .metadata = grantedMetadata(),
                                  .authorizationScheme = "Bearer",
                                  .downloadURL = url,
                                  .expiresAt = {.seconds = 1'800'000'000, .nanoseconds = 0},
                                  .grantToken = "grant.token.one",
                                  .resourceToken = "resource.token.one"}));
    const auto& sent =
        static_cast<const v1::IssueWorkspaceAttachmentGrantRequest&>(*rpc->calls().back().request);
    EXPECT_EQ(sent.workspace_id().value(), "w1");
    EXPECT_EQ(sent.task_id().value(), "t1");
    EXPECT_EQ(sent.attachment_id(), kAttachmentId);
}

TEST_F(TaskAttachmentRPCTest, GrantsAreReadThenCheckedAgainstTheAttachmentAndTheClock) {
    struct Case {
        const char* name;
        v1::IssueWorkspaceAttachmentGrantResponse answer;
        std::optional<std::string> origin;
        RPCError expected;
    };
    const RPCError invalid(RPCError::InvalidResponse{});
    std::string upperHash = testing::kAttachmentContentHash;
    // The first seven characters, "sha256:", are left alone, so the digits alone are in upper case
    // and the hash is wrong in form, not in value.
    std::transform(upperHash.begin() + 7, upperHash.end(), upperHash.begin() + 7,
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Answers that cannot be read give InvalidResponse, and readable grants that fail a check give
    // InvalidGrant with the cause. An expiry of 0 belongs to the first kind, although it also lies
    // in the past. The expired grant ends at 1,700,000,000,000 / 1000 = 1,700,000,000 seconds,
    // exactly the current time, so a grant is already expired in the second it names.
    const Case cases[] = {
        {"upper-case hash", testing::grantAnswer({.contentHash = upperHash}), kOrigin, invalid},
        {"expiry seconds 0", testing::grantAnswer({.expiresAtSeconds = 0}), kOrigin, invalid},
        {"no result", v1::IssueWorkspaceAttachmentGrantResponse{}, kOrigin, invalid},
        {"refusal with reason 0", testing::grantRejectedAnswer(0), kOrigin, invalid},
        {"refusal", testing::grantRejectedAnswer(6), kOrigin,
         RPCError(RPCError::GrantRejected{
             v1::ISSUE_WORKSPACE_ATTACHMENT_GRANT_REJECTION_REASON_MEMBERSHIP_NOT_FOUND})},
        {"expired", testing::grantAnswer({.expiresAtSeconds = kNow / 1000}), kOrigin,
         RPCError(RPCError::InvalidGrant{AttachmentGrantFailure::grantExpired})},
        {"no delivery origin", testing::grantAnswer(), std::nullopt,
         RPCError(RPCError::InvalidGrant{AttachmentGrantFailure::configuration})},
        {"another size", testing::grantAnswer({.byteSize = 6}), kOrigin,
         RPCError(RPCError::InvalidGrant{AttachmentGrantFailure::serverMetadataMismatch})},
        {"another origin", testing::grantAnswer({.origin = "https://elsewhere.example.com"}),
         kOrigin, RPCError(RPCError::InvalidGrant{AttachmentGrantFailure::unexpected})},
    };
    for (const auto& [name, answer, origin, expected] : cases) {
        SCOPED_TRACE(name);
        rpc->answer(answer);

        const auto error = rpcErrorOf(issue(origin));

        EXPECT_EQ(error, expected);
        // Only a refusal by the server sets this flag; a grant that failed the client's own checks
        // does not.
        EXPECT_EQ(error && error->rpcNoticeHandled(),
                  std::holds_alternative<RPCError::GrantRejected>(expected.value()));
    }
}

TEST_F(TaskAttachmentRPCTest, ACallerCancelledMeanwhileGetsCancellationForAnAnswerThatWorked) {
    runtime::CancellationSource source;
    // Cancelling from inside the call means that the request has gone out and a good answer is
    // waiting when the caller is already cancelled. The source is captured by reference, so the
    // later replacements are cancelled too.
    rpc->onCall = [&source](const FakeTaskAppRPC::Call&) { source.cancel(); };
    rpc->answer(testing::preparedAnswer());
    rpc->answer(testing::completedAnswer());
    rpc->answer(testing::grantAnswer());
    const runtime::CallContext context{.cancellation = source.token()};

    EXPECT_TRUE(endsCancelled(prepare(5, context)));
    // A cancelled source stays cancelled, so the next call needs a new one; otherwise it would
    // stop before sending.
    source = {};
    EXPECT_TRUE(endsCancelled(api.complete(completion(), {.cancellation = source.token()})));
    source = {};
    EXPECT_TRUE(endsCancelled(issue(kOrigin, grantedMetadata(), {.cancellation = source.token()})));

    EXPECT_EQ(rpc->calls().size(), 3U);
    // Already cancelled: nothing is sent.
    EXPECT_TRUE(endsCancelled(issue(kOrigin, grantedMetadata(), {.cancellation = source.token()})));
    // The source was not replaced after the third call, so the fourth began cancelled and the
    // count stays at three.
    EXPECT_EQ(rpc->calls().size(), 3U);
}

TEST_F(TaskAttachmentRPCTest, FailuresOfTheCallPassUnchanged) {
    // One exception object is queued for all three calls. Comparing exception pointers asks for
    // this same object, so an error that was caught and wrapped or rebuilt on the way would not
    // pass.
    const auto offline =
        std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{}));
    // The failures are registered by method name, so the string has to match the call that the
    // client makes.
    rpc->fail("PrepareAttachmentUpload", offline);
    rpc->fail("CompleteAttachmentUpload", offline);
    rpc->fail("IssueWorkspaceAttachmentGrant", offline);

    EXPECT_EQ(app_logic::testing::thrownException(prepare()), offline);
    EXPECT_EQ(app_logic::testing::thrownException(api.complete(completion(), {})), offline);
    EXPECT_EQ(app_logic::testing::thrownException(issue()), offline);
}

}  // namespace task_attachment_rpc_test
}  // namespace quorla::app_composition
