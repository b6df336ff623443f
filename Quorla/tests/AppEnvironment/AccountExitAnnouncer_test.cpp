/*
 * Counts how often AccountExitAnnouncer calls its callback while a fake authentication adapter
 * changes its user. The user set on the adapter before the start is the one the announcer begins
 * with. The event loop runs until idle before a count is read, so that queued changes have been
 * handled.
 */
#include "Quorla/AppEnvironment/AccountExitAnnouncer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace {

using app_logic::AuthenticationUser;

AuthenticationUser userOf(const std::string& uid, bool anonymous = false) {
    return {.uid = uid, .isAnonymous = anonymous, .providerIDs = {}};
}

TEST(AccountExitAnnouncerTest, OnlyASignedInUserWhoLeavesIsAnnounced) {
    // `before` is the user at the start and `changes` are applied in order; an empty optional
    // stands for nobody signed in.
    struct Case {
        const char* name;
        std::optional<AuthenticationUser> before;
        std::vector<std::optional<AuthenticationUser>> changes;
        int announced;
    };
    // What counts is the uid: u1 turning from anonymous to not anonymous gives 0, while u1
    // followed by nobody twice gives 1, as the second report has no user left to lose.
    const std::vector<Case> cases{
        {"a sign-out", userOf("u1"), {std::nullopt}, 1},
        {"another user in its place", userOf("u1"), {userOf("u2")}, 1},
        {"a sign-in of nobody before", std::nullopt, {userOf("u1")}, 0},
        {"the same user again (a link, a refresh)", userOf("u1", true), {userOf("u1")}, 0},
        {"a sign-in, then its sign-out", std::nullopt, {userOf("u1"), std::nullopt}, 1},
        {"nobody reported twice", userOf("u1"), {std::nullopt, std::nullopt}, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto adapter = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
        adapter->user = row.before;
        int announced = 0;
        const auto announcer = AccountExitAnnouncer::start(adapter, [&announced] { ++announced; });

        // The loop does not run between the changes, so a quick sign-in and sign-out must still
        // give one announcement.
        for (const auto& change : row.changes) {
            adapter->changeUser(change);
        }
        runtime::runUntilIdle();

        EXPECT_EQ(announced, row.announced);
    }
}

TEST(AccountExitAnnouncerTest, AGoneAnnouncerAnnouncesNothingAndLeavesNoStream) {
    const auto adapter = std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    adapter->user = userOf("u1");
    int announced = 0;
    auto announcer = AccountExitAnnouncer::start(adapter, [&announced] { ++announced; });
    runtime::runUntilIdle();
    // One subscriber here gives the zero at the end its meaning: there was a stream to close.
    ASSERT_EQ(adapter->authStateSubscriberCount(), 1U);

    announcer.reset();
    adapter->changeUser(std::nullopt);
    runtime::runUntilIdle();

    EXPECT_EQ(announced, 0);
    // The stream may close some turns of the loop after the reset, so this waits for it.
    EXPECT_TRUE(runtime::runUntil([&] { return adapter->authStateSubscriberCount() == 0; }));
}

}  // namespace
}  // namespace quorla::app
