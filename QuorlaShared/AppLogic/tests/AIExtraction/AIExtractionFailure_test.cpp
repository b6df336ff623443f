#include "AppLogic/AIExtraction/AIExtractionFailure.h"

#include <gtest/gtest.h>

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
    EXPECT_STREQ(AIExtractionFailure::failed().what(), "failed");
    EXPECT_STREQ(rejected.what(), "rejected");
}

}  // namespace
}  // namespace quorla::app_logic
