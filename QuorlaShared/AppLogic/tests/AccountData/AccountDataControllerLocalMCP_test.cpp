/*
 * Checks when an AccountDataController hands out a service for local tool calls and when that
 * service stops being usable. A service is made only while an account with actions is open. Each
 * later call checks again that the account is still current, so the tests keep a service, change
 * the controller or the signed-in user, and repeat the check through passesAccountCheck.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolError.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolCall.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/AccountData/FakeAccountSessionOpener.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_logic {
namespace {

using runtime::runToCompletion;

// Remembers nothing, so no stored workspace influences which one is shown.
class NoWorkspaceSelection final : public AccountWorkspaceSelectionPersistence {
public:
    [[nodiscard]] std::optional<domain::WorkspaceId> lastWorkspaceID(
        const domain::UserId& /*userID*/) const override {
        return std::nullopt;
    }
    void setLastWorkspaceID(const domain::WorkspaceId& /*workspaceID*/,
                            const domain::UserId& /*userID*/) override {}
};

// Whether the account check of a call on the service passes.
bool passesAccountCheck(std::shared_ptr<const LocalMCPToolService> service) {
    try {
        LocalMCPToolCall(std::move(service)).requireCurrent();
    } catch (const LocalMCPToolError& error) {
        // A refusal with another code still returns false but fails the test, so callers can rely
        // on the reason.
        EXPECT_EQ(error.code(), "ACCOUNT_NOT_AVAILABLE");
        return false;
    }
    return true;
}

// The members are public because the table's lambdas reach them through a reference to this class,
// which protected access from a derived test would not allow.
class AccountDataControllerLocalMCPTest : public ::testing::Test {
public:
    void SetUp() override { opener_.store->setTaskList(testing::readyState("u")); }

    void connect(const std::string& user) {
        // Set before connecting, since the controller reads the signed-in user through its
        // callback.
        currentUser_ = user;
        runToCompletion(controller_->connect(user, true));
        runtime::runUntilIdle();
    }
    std::shared_ptr<LocalMCPToolService> makeService() {
        return controller_->localMCPToolService(
            [] { return domain::Instant{.seconds = 1, .nanoseconds = 0}; }, [] { return "id"; },
            "key", "UTC");
    }

    testing::FakeAccountSessionOpener opener_;
    std::optional<std::string> currentUser_ = "u";
    // Declared last: its initializer uses opener_, and its callback reads currentUser_.
    std::shared_ptr<AccountDataController> controller_ = AccountDataController::create(
        std::make_shared<testing::FakeAppLifecycleSource>(), [this] { return currentUser_; },
        std::make_shared<NoWorkspaceSelection>(), opener_.opener());
};

// No service comes before connecting, nor from an open account whose session has no actions.
TEST_F(AccountDataControllerLocalMCPTest, NeedsAnOpenAccountWithActions) {
    EXPECT_EQ(makeService(), nullptr);

    opener_.withActions = false;
    connect("u");
    EXPECT_EQ(makeService(), nullptr);
    runToCompletion(controller_->disconnect());
}

TEST_F(AccountDataControllerLocalMCPTest, ServesTheOpenAccountWhileItStaysOpen) {
    connect("u");

    const auto first = makeService();
    // Making a second service does not invalidate the first; both pass below.
    const auto second = makeService();

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->userID().value, "u");
    EXPECT_EQ(&first->store(), opener_.store.get());
    EXPECT_TRUE(passesAccountCheck(first));
    EXPECT_TRUE(passesAccountCheck(second));
    runToCompletion(controller_->disconnect());
}

// Being the same user is not enough: a service belongs to the one opening it was made from.
TEST_F(AccountDataControllerLocalMCPTest, AnEarlierServiceStopsBeingCurrentForGood) {
    struct Case {
        const char* label;
        std::function<void(AccountDataControllerLocalMCPTest&)> change;
    };
    // The second row leaves the account open and only clears the signed-in user, so the check has
    // to look at both.
    const Case cases[] = {
        {"reconnected as the same user",
         [](auto& test) {
             runToCompletion(test.controller_->disconnect());
             test.connect("u");
         }},
        {"signed out while open", [](auto& test) { test.currentUser_ = std::nullopt; }},
        // Last: nothing runs on the controller after it.
        {"controller released", [](auto& test) { test.controller_.reset(); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        connect("u");
        const auto service = makeService();
        ASSERT_NE(service, nullptr);

        row.change(*this);

        EXPECT_FALSE(passesAccountCheck(service));
        // Null after the row that releases the controller, where there is nothing left to
        // disconnect.
        if (controller_) {
            runToCompletion(controller_->disconnect());
        }
    }
}

}  // namespace
}  // namespace quorla::app_logic
