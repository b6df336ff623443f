/*
 * Checks how refusals of the two upload steps, prepare and complete, are read into typed results.
 * uploadRejected builds either message from a reason and optional size details, and the readers
 * check that the two belong together. Limit reasons become results with byte counts, other
 * accepted reasons are carried as they are, and contradictory refusals become INVALID_RESPONSE.
 * The last test covers which completion reasons allow a retry.
 */
#include "RPCContract/Reasons/AttachmentUploadRejection.h"

#include <gtest/gtest.h>

#include <optional>

#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// 2^53 - 1, the largest byte count accepted in a detail.
constexpr std::uint64_t kSafeMaximum = 9'007'199'254'740'991;

// The pairs are ordered differently: limit first for a file size, used first for storage. Mixing
// them up still compiles, because all values have the same type.
struct UploadDetail {
    std::optional<std::pair<std::uint64_t, std::uint64_t>> fileSize{};  // limit, declared
    std::optional<std::pair<std::uint64_t, std::uint64_t>> storage{};   // used, limit
};

// Serves both upload messages. The reason is cast to whatever type the message's own getter
// returns, so numbers outside the enumeration can be set too.
template <class Rejected>
Rejected uploadRejected(int reason, const UploadDetail& detail) {
    Rejected rejected;
    rejected.set_reason(static_cast<decltype(rejected.reason())>(reason));
    rejected.set_message("text");
    if (detail.fileSize) {
        // Reaching the detail through its mutable accessor makes it present even if a count is 0,
        // as in the row with limit 0.
        rejected.mutable_file_size_limit()->set_limit_bytes(detail.fileSize->first);
        rejected.mutable_file_size_limit()->set_declared_bytes(detail.fileSize->second);
    }
    if (detail.storage) {
        rejected.mutable_workspace_storage_limit()->set_used_bytes(detail.storage->first);
        rejected.mutable_workspace_storage_limit()->set_limit_bytes(detail.storage->second);
    }
    return rejected;
}

TEST(AttachmentUploadRejectionTest, ReadsPrepareRefusalsInOrder) {
    using Reason = v1::PrepareAttachmentUploadRejectionReason;
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});
    // The result for a reason that is passed on with its number and nothing else; the message
    // "text" is not part of it.
    const auto carried = [](int reason) {
        return PrepareAttachmentUploadRejection{
            AttachmentUploadReasonRejected<Reason>{static_cast<Reason>(reason)}};
    };
    struct PrepareCase {
        const char* name;
        int reason;
        UploadDetail detail;
        std::expected<PrepareAttachmentUploadRejection, domain::DomainError> expected;
    };
    // Reason 5 needs a file-size detail and 14 a storage detail. The pair {10, 20} is limit 10 and
    // declared 20, and comes out as {20, 10} because the result names the declared size first. The
    // declared size must exceed the limit, so 10 against 10 is refused. A listed reason such as 11
    // may have no detail, whereas the unlisted 3 and 99 are carried even with one.
    const PrepareCase cases[] = {
        {"file size", 5, {.fileSize = {{10, 20}}}, AttachmentFileSizeLimitExceeded{20, 10}},
        {"file size at the safe maximum",
         5,
         {.fileSize = {{0, kSafeMaximum}}},
         AttachmentFileSizeLimitExceeded{kSafeMaximum, 0}},
        {"limit not below declared", 5, {.fileSize = {{20, 10}}}, invalid},
        {"limit equal to declared", 5, {.fileSize = {{10, 10}}}, invalid},
        {"declared beyond 2^53-1", 5, {.fileSize = {{10, kSafeMaximum + 1}}}, invalid},
        {"file size with a storage detail", 5, {.storage = {{1, 2}}}, invalid},
        {"file size without detail", 5, {}, invalid},
        {"storage", 14, {.storage = {{30, 20}}}, AttachmentWorkspaceStorageLimitExceeded{30, 20}},
        {"storage used beyond 2^53-1", 14, {.storage = {{kSafeMaximum + 1, 1}}}, invalid},
        {"storage limit beyond 2^53-1", 14, {.storage = {{1, kSafeMaximum + 1}}}, invalid},
        {"storage with a file-size detail", 14, {.fileSize = {{1, 2}}}, invalid},
        {"other reason", 11, {}, carried(11)},
        {"other reason with a detail", 11, {.storage = {{1, 2}}}, invalid},
        {"unspecified", 0, {}, invalid},
        {"unassigned 3 with a detail", 3, {.fileSize = {{1, 2}}}, carried(3)},
        {"unlisted 99", 99, {.storage = {{1, 2}}}, carried(99)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);

        EXPECT_EQ(
            readPrepareAttachmentUploadRejection(
                uploadRejected<v1::PrepareAttachmentUploadRejected>(each.reason, each.detail)),
            each.expected);
    }
}

TEST(AttachmentUploadRejectionTest, CompletionUsesItsOwnLimitReasons) {
    using Reason = v1::CompleteAttachmentUploadRejectionReason;
    const auto read = [](int reason, const UploadDetail& detail) {
        return readCompleteAttachmentUploadRejection(
            uploadRejected<v1::CompleteAttachmentUploadRejected>(reason, detail));
    };

    const CompleteAttachmentUploadRejection fileSize = AttachmentFileSizeLimitExceeded{20, 10};
    const CompleteAttachmentUploadRejection storage = AttachmentWorkspaceStorageLimitExceeded{5, 6};
    const CompleteAttachmentUploadRejection carried =
        AttachmentUploadReasonRejected<Reason>{static_cast<Reason>(2)};

    // Completion has its limits at 4 and 21 instead of 5 and 14.
    EXPECT_EQ(read(4, {.fileSize = {{10, 20}}}), fileSize);
    // Used 5 is below the limit 6 and still accepted: unlike the file size, storage counts are not
    // compared with each other.
    EXPECT_EQ(read(21, {.storage = {{5, 6}}}), storage);
    // 5 is the file-size reason of a prepare refusal only, so here a file-size detail makes it
    // invalid. Number 2 is carried with that same detail.
    EXPECT_EQ(read(5, {.fileSize = {{10, 20}}}),
              std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
    EXPECT_EQ(read(2, {.fileSize = {{10, 20}}}), carried);
    EXPECT_EQ(read(0, {}), std::unexpected(domain::DomainError{"INVALID_RESPONSE"}));
}

TEST(AttachmentUploadRejectionTest, OnlyInspectionStateReadAndTransactionFailuresRetry) {
    // Walks every number from -1 to 23 instead of only the three retryable ones, so a reason that
    // became retryable by accident would show. Zero and the negative number must answer false.
    for (int number = -1; number <= 23; ++number) {
        SCOPED_TRACE(number);
        const bool retryable = number == 12 || number == 17 || number == 20;

        EXPECT_EQ(
            canRetryComplete(static_cast<v1::CompleteAttachmentUploadRejectionReason>(number)),
            retryable);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
