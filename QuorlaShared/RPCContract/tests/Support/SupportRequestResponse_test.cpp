/*
 * Checks that reading a submit response gives success, a rejected failure or an unexpected
 * failure, depending on which outcome the message carries.
 */
#include "RPCContract/Support/SupportRequestResponse.h"

#include <gtest/gtest.h>

#include "taskapp/v1/support.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

TEST(SupportRequestResponseTest, ReadsTheResponse) {
    v1::SubmitSupportRequestResponse submitted;
    submitted.mutable_submitted();
    v1::SubmitSupportRequestResponse rejected;
    rejected.mutable_rejected()->set_reason(static_cast<v1::SupportRequestRejectionReason>(3));

    EXPECT_TRUE(readSubmitSupportRequestResponse(submitted));
    EXPECT_EQ(readSubmitSupportRequestResponse(rejected),
              std::unexpected(SupportRequestFailure::rejected));
    // A message with neither outcome set must not pass for a success, nor for a refusal by the
    // server.
    EXPECT_EQ(readSubmitSupportRequestResponse(v1::SubmitSupportRequestResponse{}),
              std::unexpected(SupportRequestFailure::unexpected));
}

}  // namespace
}  // namespace quorla::rpc_contract
