/*
 * Pins the text keys that migration errors and rejections turn into, which rejections may be tried
 * again with the same link, and how a preview rejection converts to an execute rejection. The
 * first two tests compare against literal tables, while the last walks the enum itself.
 * SCOPED_TRACE adds the raw value to a failure, since the loops share their assertions.
 */
#include "AppLogic/LegacyMigration/LegacyMigrationOutcomes.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quorla::app_logic {
namespace legacy_migration_outcomes_test {

TEST(LegacyMigrationOutcomesTest, NoticeKeysOfFailures) {
    using enum LegacyMigrationClientError;
    const std::vector<std::pair<LegacyMigrationClientError, std::string_view>> cases = {
        {authentication, "authenticationFailed"},
        {configuration, "configurationFailed"},
        {network, "networkFailed"},
        {unavailable, "unavailable"},
        {unexpected, "unexpected"},
    };
    for (const auto& [error, key] : cases) {
        SCOPED_TRACE(domain::toRawValue(error));

        EXPECT_EQ(noticeKey(error), key);
    }
}

TEST(LegacyMigrationOutcomesTest, RejectionsTheirKeysAndWhetherTheSameLinkCanRetry) {
    using enum LegacyMigrationExecuteRejection;
    struct Case {
        LegacyMigrationExecuteRejection rejection;
        std::string_view key;
        bool retryable;
    };
    // grantReplayed is the one row whose key, "grantReplay", differs from its enumerator. The
    // three grant rows are final for a link; groupBusy and selectionInvalid are not.
    const std::vector<Case> cases = {
        {grantExpired, "grantExpired", false},        {grantInvalid, "grantInvalid", false},
        {grantReplayed, "grantReplay", false},        {groupBusy, "groupBusy", true},
        {selectionInvalid, "selectionInvalid", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(domain::toRawValue(each.rejection));

        EXPECT_EQ(noticeKey(each.rejection), each.key);
        EXPECT_EQ(retryable(each.rejection), each.retryable);
    }
}

TEST(LegacyMigrationOutcomesTest, APreviewRejectionIsTheExecuteRejectionOfTheSameName) {
    // Walking allCases brings a newly listed preview rejection under this check without an edit
    // here.
    for (const auto rejection : domain::allCases<LegacyMigrationPreviewRejection>()) {
        SCOPED_TRACE(domain::toRawValue(rejection));

        EXPECT_EQ(domain::toRawValue(executeRejection(rejection)), domain::toRawValue(rejection));
    }
    // The loop compares text alone, so one pair is also pinned by enumerator.
    EXPECT_EQ(executeRejection(LegacyMigrationPreviewRejection::grantReplayed),
              LegacyMigrationExecuteRejection::grantReplayed);
}

}  // namespace legacy_migration_outcomes_test
}  // namespace quorla::app_logic
