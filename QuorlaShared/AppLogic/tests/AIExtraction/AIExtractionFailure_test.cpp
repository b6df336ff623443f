/*
 * Checks the failure type that ends an extraction and how a refusal from the service is turned
 * into it. A protobuf rejection is filled in, read by readExtractTaskCandidatesRejection and
 * passed to aiExtractionFailure, so the table covers both steps together.
 */
#include "AppLogic/AIExtraction/AIExtractionFailure.h"

#include <gtest/gtest.h>

#include "RPCContract/Reasons/AIExtractionRejection.h"
#include "taskapp/v1/ai.pb.h"

namespace quorla::app_logic {
namespace {

TEST(AIExtractionFailureTest, EqualByCaseAndRejectionMessage) {
    const AIExtractionFailure rejected(AIExtractionFailure::Rejected{"Too long"});

    EXPECT_EQ(rejected, AIExtractionFailure(AIExtractionFailure::Rejected{"Too long"}));
    EXPECT_NE(rejected, AIExtractionFailure(AIExtractionFailure::Rejected{"Too short"}));
    EXPECT_NE(rejected, AIExtractionFailure::failed());
    EXPECT_NE(AIExtractionFailure(AIExtractionFailure::LimitExceeded{}),
              AIExtractionFailure(AIExtractionFailure::AccountLinkRequired{}));
    EXPECT_TRUE(AIExtractionFailure::failed().is<AIExtractionFailure::Failed>());
    // what() names the case and not the message, so a rejection with "Too long" still reads
    // "rejected".
    EXPECT_STREQ(AIExtractionFailure::failed().what(), "failed");
    EXPECT_STREQ(rejected.what(), "rejected");
}

TEST(AIExtractionFailureTest, RefusedAnswerEndsInItsFailure) {
    struct RefusalCase {
        int reason;
        const char* message;
        AIExtractionFailure expected;
    };
    // Reasons 3 and 6 have failures of their own, and the text "used up" is dropped. For reason 4
    // the message decides: "m" gives a rejection that shows it, an empty one a plain failure.
    // Reason 42 also keeps its message as a rejection.
    const RefusalCase cases[] = {
        {3, "used up", AIExtractionFailure(AIExtractionFailure::LimitExceeded{})},
        {6, "", AIExtractionFailure(AIExtractionFailure::AccountLinkRequired{})},
        {4, "", AIExtractionFailure::failed()},
        {4, "m", AIExtractionFailure(AIExtractionFailure::Rejected{"m"})},
        {42, "new", AIExtractionFailure(AIExtractionFailure::Rejected{"new"})},
    };
    for (const RefusalCase& each : cases) {
        SCOPED_TRACE(::testing::Message() << each.reason << " '" << each.message << "'");
        taskapp::v1::ExtractTaskCandidatesRejected rejected;
        // The cast lets the table hold plain numbers, including ones for which the enum need not
        // have a name.
        rejected.set_reason(
            static_cast<taskapp::v1::ExtractTaskCandidatesRejectionReason>(each.reason));
        rejected.set_message(each.message);

        EXPECT_EQ(aiExtractionFailure(rpc_contract::readExtractTaskCandidatesRejection(rejected)),
                  each.expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
