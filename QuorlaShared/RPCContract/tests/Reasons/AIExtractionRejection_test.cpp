/*
 * Checks how a refused extraction is sorted by its reason first and its message second. Reasons 3
 * and 6 have results of their own, and the rest depend on whether there is a text to show.
 */
#include "RPCContract/Reasons/AIExtractionRejection.h"

#include <gtest/gtest.h>

#include "taskapp/v1/ai.pb.h"

namespace quorla::rpc_contract {
namespace {

TEST(AIExtractionRejectionTest, EndsByReasonAndText) {
    struct ExtractionCase {
        int reason;
        const char* message;
        AIExtractionRejection expected;
    };
    // Reason 3 ignores its text, even "used up". For 4, 0 and the unlisted 42, a message is
    // carried along in AIExtractionRejected, and an empty one gives the plain AIExtractionFailed.
    const ExtractionCase cases[] = {
        {3, "", AIExtractionLimitExceeded{}},
        {3, "used up", AIExtractionLimitExceeded{}},
        {6, "link", AIExtractionAccountLinkRequired{}},
        {4, "", AIExtractionFailed{}},
        {4, "busy", AIExtractionRejected{"busy"}},
        {0, "why", AIExtractionRejected{"why"}},
        {0, "", AIExtractionFailed{}},
        {42, "new", AIExtractionRejected{"new"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.reason << " '" << each.message << "'");
        taskapp::v1::ExtractTaskCandidatesRejected rejected;
        rejected.set_reason(
            static_cast<taskapp::v1::ExtractTaskCandidatesRejectionReason>(each.reason));
        rejected.set_message(each.message);

        EXPECT_EQ(readExtractTaskCandidatesRejection(rejected), each.expected);
    }
}

}  // namespace
}  // namespace quorla::rpc_contract
