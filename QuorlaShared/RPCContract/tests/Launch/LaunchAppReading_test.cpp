/*
 * Feeds hand-built launch answers to readLaunchAppResponse and checks that it yields a supported
 * outcome, an update requirement, or the single error INVALID_RESPONSE. Update answers are built
 * by updateRequired, so those cases differ only in version and store URL.
 */
#include "RPCContract/Launch/LaunchAppReading.h"

#include <gtest/gtest.h>

#include "WireBytes.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

v1::LaunchAppResponse updateRequired(const std::string& version, const std::string& storeUrl) {
    v1::LaunchAppResponse response;
    response.mutable_update_required()->set_minimum_supported_app_version(version);
    response.mutable_update_required()->set_store_url(storeUrl);
    response.mutable_update_required()->set_message("Please update");
    return response;
}

TEST(LaunchAppReadingTest, ReadsSupportedAndAWellFormedRequirement) {
    v1::LaunchAppResponse supported;
    supported.mutable_supported();

    EXPECT_EQ(readLaunchAppResponse(supported), LaunchAppOutcome{LaunchSupported{}});
    // The upper-case scheme is accepted, and both strings come back exactly as sent, with no
    // normalising. The message set by the helper has no place in the expected outcome.
    EXPECT_EQ(readLaunchAppResponse(
                  updateRequired("1.10.0-beta.1+build.5", "HTTPS://apps.example.com/quorla")),
              LaunchAppOutcome{
                  (ClientUpdateRequirement{.minimumSupportedAppVersion = "1.10.0-beta.1+build.5",
                                           .storeURL = "HTTPS://apps.example.com/quorla"})});
}

TEST(LaunchAppReadingTest, RefusesAnAnswerWithoutOutcomeOrWithABrokenRequirement) {
    const auto invalid = std::unexpected(domain::DomainError{"INVALID_RESPONSE"});
    const std::string store = "https://apps.example.com/q";
    const std::string version = "2.0.0";
    // The prefix "1.0.0-" has 6 characters, so 59 more make 65, one over the limit. The form is
    // otherwise valid, which leaves length as the reason for refusal.
    const std::string longVersion = "1.0.0-" + std::string(59, 'a');
    ASSERT_EQ(longVersion.size(), 65u);
    // Each pair spoils one side and keeps the other valid, so a refusal points at one rule.
    const std::pair<std::string, std::string> broken[] = {
        {"2.0", store},
        {"02.0.0", store},
        {"1.0.0 ", store},
        {"", store},
        {longVersion, store},
        {version, "http://apps.example.com/q"},
        {version, "https:///q"},
        {version, "https:q"},
        {version, "/relative"},
        {version, ""},
        {version, "https://apps example.com"},
    };
    for (const auto& [brokenVersion, brokenStore] : broken) {
        SCOPED_TRACE(brokenVersion + " " + brokenStore);

        EXPECT_EQ(readLaunchAppResponse(updateRequired(brokenVersion, brokenStore)), invalid);
    }
    // A response without an outcome serializes to zero bytes, so an empty body parses to the same
    // message. It must not pass as supported.
    v1::LaunchAppResponse empty;
    ASSERT_EQ(testing::toHex(empty.SerializeAsString()), "");
    EXPECT_EQ(readLaunchAppResponse(empty), invalid);
}

TEST(LaunchAppReadingTest, AcceptsAVersionOfSixtyFourUnits) {
    // 6 + 58 = 64 characters, the longest version accepted.
    const std::string version = "1.0.0-" + std::string(58, 'a');

    EXPECT_TRUE(readLaunchAppResponse(updateRequired(version, "https://h")).has_value());
}

}  // namespace
}  // namespace quorla::rpc_contract
