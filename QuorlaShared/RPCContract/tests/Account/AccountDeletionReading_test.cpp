/*
 * Builds deletion answers in memory, passes each to readDeleteAccountResponse and compares the
 * result with success or with an expected failure. A failure carries a code, whether a retry makes
 * sense and whether the server's answer calls for a notice. The tests cover both successes,
 * refusals, retryable failures and an answer with no outcome at all.
 */
#include "RPCContract/Account/AccountDeletionReading.h"

#include <gtest/gtest.h>

#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Argument order is code, retryable, withNotice; the two flags are easy to swap at a call site,
// since both are plain bools.
AccountDeletionFailure deletionFailure(const char* code, bool retryable, bool withNotice) {
    return {.code = code, .retryable = retryable, .withNotice = withNotice};
}

TEST(AccountDeletionReadingTest, DeletedAndAcceptedBothSucceed) {
    v1::DeleteAccountResponse deleted;
    // Calling the mutable accessor is enough to mark the outcome as present, even though nothing
    // is written into it.
    deleted.mutable_deleted();
    v1::DeleteAccountResponse accepted;
    accepted.mutable_accepted();

    EXPECT_TRUE(readDeleteAccountResponse(deleted));
    EXPECT_TRUE(readDeleteAccountResponse(accepted));
}

TEST(AccountDeletionReadingTest, RefusalsFailWithANotice) {
    // Reason 0 and the unlisted 9 both fall back to the retryable DATA_DELETION_FAILED, while 1
    // and 2 need the user to act first and so are not retryable.
    const std::pair<int, AccountDeletionFailure> table[] = {
        {0, deletionFailure("DATA_DELETION_FAILED", true, true)},
        {1, deletionFailure("REAUTH_REQUIRED", false, true)},
        {2, deletionFailure("SOLE_OWNER_TRANSFER_REQUIRED", false, true)},
        {9, deletionFailure("DATA_DELETION_FAILED", true, true)},
    };
    for (const auto& [number, failure] : table) {
        SCOPED_TRACE(number);
        v1::DeleteAccountResponse response;
        response.mutable_rejected()->set_reason(
            static_cast<v1::DeleteAccountRejectionReason>(number));

        EXPECT_EQ(readDeleteAccountResponse(response), std::unexpected(failure));
    }
}

TEST(AccountDeletionReadingTest, RetryableFailuresAreNamedByTheirReason) {
    const std::pair<int, const char*> table[] = {
        {0, "DATA_DELETION_FAILED"}, {1, "DATA_DELETION_FAILED"}, {2, "AUTH_DELETION_FAILED"},
        {3, "DELETION_IN_PROGRESS"}, {4, "DATA_DELETION_FAILED"},
    };
    // Numbers 0 and 4 share the code of number 1, so a reason the reader does not know still
    // yields a usable code.
    for (const auto& [number, code] : table) {
        SCOPED_TRACE(number);
        v1::DeleteAccountResponse response;
        response.mutable_retryable_failure()->set_reason(
            static_cast<v1::DeleteAccountRetryableFailureReason>(number));

        EXPECT_EQ(readDeleteAccountResponse(response),
                  std::unexpected(deletionFailure(code, true, true)));
    }
}

TEST(AccountDeletionReadingTest, AnAnswerWithoutOutcomeFailsRetryablyWithoutNotice) {
    // The fallback code is the same as for an unknown reason; only withNotice, false here, tells
    // the two apart.
    EXPECT_EQ(readDeleteAccountResponse(v1::DeleteAccountResponse{}),
              std::unexpected(deletionFailure("DATA_DELETION_FAILED", true, false)));
}

}  // namespace
}  // namespace quorla::rpc_contract
