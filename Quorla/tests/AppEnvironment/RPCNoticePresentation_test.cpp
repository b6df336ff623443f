/*
 * Sends notices from the session scope through the presentation into a real notice store and
 * checks which of them count as the account's. For a signed-in user the presentation remembers the
 * ID of the notice it showed, and an invalidation takes that notice back. Scope and presentation
 * both read the `user` member through signedIn(), so a test signs out by clearing it.
 */
#include "Quorla/AppEnvironment/RPCNoticePresentation.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace rpc_notice_presentation_test {

using app_logic::RPCErrorSessionScope;
using app_logic::RPCServerMessageNotice;

// The presentation as the environment wires it: behind the session scope, over a real notice
// store, with a signed-in user the test sets.
class RPCNoticePresentationTest : public ::testing::Test {
protected:
    std::optional<std::string> signedIn() const { return user; }
    // Must not be called once `notices` is reset, as it goes through that pointer.
    std::optional<std::string> displayedMessage() const {
        const std::optional<ui::AppNotice> active = notices->activeNotice();
        return active ? std::optional(active->message) : std::nullopt;
    }
    // Delivers `message` through a handler made for the user signed in now.
    void deliver(const std::string& message) {
        // The loop runs once more after the handler has finished, so that whatever it queued has
        // reached the store before a test looks.
        runtime::runToCompletion(scope->handler(user)(RPCServerMessageNotice{message}));
        runtime::runUntilIdle();
    }

    std::optional<std::string> user = "u1";
    ui::testing::NoticeFixture fixture;
    std::unique_ptr<ui::NoticeStore> notices = fixture.makeStore();
    // Gets a plain pointer and no ownership. One test destroys the store under it, so the
    // presentation has to find out for itself that the store is gone.
    std::shared_ptr<RPCNoticePresentation> presentation = std::make_shared<RPCNoticePresentation>(
        notices.get(), [] { return l10n::AppLocale::en; }, [this] { return signedIn(); });
    std::shared_ptr<RPCErrorSessionScope> scope = RPCErrorSessionScope::create(
        {.currentUserID = [this] { return signedIn(); },
         .onNotice = [p = presentation](const auto& notice) { p->onNotice(notice); },
         .onInvalidate = [p = presentation] { p->onInvalidate(); }});
};

TEST_F(RPCNoticePresentationTest, ASignedInErrorIsTheAccountsAndASignOutTakesExactlyItBack) {
    deliver("The list is full.");
    ASSERT_EQ(displayedMessage(), "The list is full.");
    const std::optional<std::uint64_t> accountNotice = presentation->accountNoticeID();
    ASSERT_TRUE(accountNotice.has_value());
    EXPECT_EQ(accountNotice, notices->activeNotice()->id);

    scope->invalidate();
    runtime::runUntilIdle();

    EXPECT_EQ(presentation->accountNoticeID(), std::nullopt);
    EXPECT_EQ(displayedMessage(), std::nullopt);
}

TEST_F(RPCNoticePresentationTest, AnInvalidationLeavesANoticeThatIsNotTheAccounts) {
    // Goes past the scope, so no account ID is recorded although a user is signed in, and the
    // invalidation has nothing to take back.
    presentation->showLaunchError(RPCServerMessageNotice{"Update the app."});
    EXPECT_EQ(presentation->accountNoticeID(), std::nullopt);

    scope->invalidate();
    runtime::runUntilIdle();

    EXPECT_EQ(displayedMessage(), "Update the app.");
}

TEST_F(RPCNoticePresentationTest, WhileSignedOutNoNoticeIsTheAccounts) {
    // Cleared before the delivery, so the handler is made for no user; the message is still shown,
    // only not as the account's.
    user.reset();

    deliver("Nobody is signed in.");

    EXPECT_EQ(displayedMessage(), "Nobody is signed in.");
    EXPECT_EQ(presentation->accountNoticeID(), std::nullopt);
}

TEST_F(RPCNoticePresentationTest, ALaunchErrorForgetsTheAccountsNotice) {
    deliver("The list is full.");
    ASSERT_TRUE(presentation->accountNoticeID().has_value());

    presentation->showLaunchError(RPCServerMessageNotice{"Update the app."});

    // Checked without running the loop: the ID is dropped within the call itself.
    EXPECT_EQ(presentation->accountNoticeID(), std::nullopt);
}

TEST_F(RPCNoticePresentationTest, NothingIsShownOnceTheNoticeStoreIsGone) {
    notices.reset();

    deliver("The list is full.");
    presentation->onInvalidate();

    EXPECT_EQ(presentation->accountNoticeID(), std::nullopt);
}

}  // namespace rpc_notice_presentation_test
}  // namespace quorla::app
