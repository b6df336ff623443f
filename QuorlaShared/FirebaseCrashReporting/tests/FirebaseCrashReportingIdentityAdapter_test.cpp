/*
 * Checks that an identifier set through the adapter is the one read back, and that a reader never
 * gets a mix of two while another thread writes.
 */
#include "FirebaseCrashReporting/FirebaseCrashReportingIdentityAdapter.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FirebaseCrashReporting/CrashReportIdentity.h"

namespace quorla::crash_reporting {
namespace {

TEST(FirebaseCrashReportingIdentityAdapterTest, KeepsTheUserAndAnEmptyTextForNone) {
    FirebaseCrashReportingIdentityAdapter::setUserID("u1");
    EXPECT_EQ(CrashReportIdentity::userID(), "u1");

    FirebaseCrashReportingIdentityAdapter::setUserID(std::nullopt);
    EXPECT_EQ(CrashReportIdentity::userID(), "");
}

TEST(FirebaseCrashReportingIdentityAdapterTest, ReadersOnOtherThreadsSeeWholeIdentifiers) {
    // Each text repeats one letter, so a torn read would show as a mix or a wrong length.
    const std::string first(64, 'a');
    const std::string second(64, 'b');
    // Set before the writer starts, or the first reads could see what an earlier test left.
    FirebaseCrashReportingIdentityAdapter::setUserID(first);
    std::thread writer([&] {
        for (int round = 0; round < 2000; ++round) {
            FirebaseCrashReportingIdentityAdapter::setUserID(round % 2 == 0 ? first : second);
        }
    });
    std::vector<std::string> seen;
    for (int round = 0; round < 2000; ++round) {
        seen.push_back(CrashReportIdentity::userID());
    }
    writer.join();

    for (const auto& userID : seen) {
        EXPECT_TRUE(userID == first || userID == second) << userID;
    }
}

}  // namespace
}  // namespace quorla::crash_reporting
