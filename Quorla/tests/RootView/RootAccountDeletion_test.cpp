/*
 * Drives runRootAccountDeletion over a real deletion controller and store, with fake auth, remote
 * and local ports, and checks what a run leaves behind: the store's state, the notice on display
 * and how often the signed-out callback ran. A test queues the port answers first and then runs
 * the coroutine to its end, because an unanswered port call would keep it suspended. The callbacks
 * share the fixture's flags and counters, which choose between a store that is there already, one
 * that has to be prepared and a preparation that yields none.
 */
#include "Quorla/RootView/RootAccountDeletion.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppLogic/Account/Deletion/AccountDeletionController.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_account_deletion_test {

using app_logic::AccountDeletionFailureReason;
using app_logic::AccountDeletionReauthenticationResult;
using app_logic::AccountDeletionRemoteResult;
using app_logic::AccountDeletionState;
using runtime::runToCompletion;
using runtime::runUntilIdle;

constexpr char kTemporaryFailure[] =
    "Couldn’t delete the account. Please try again in a little while.";

// A real deletion controller and store over ports the test answers; the store is prepared only
// when the run asks for it, unless `prepared`.
class RootAccountDeletionTest : public ::testing::Test {
protected:
    // Fails each port call still waiting, so that a coroutine suspended by a test resumes and
    // unwinds here. This body runs before any member is destroyed, so the ports and the store
    // still exist at that point.
    ~RootAccountDeletionTest() override {
        const auto stop = std::make_exception_ptr(std::runtime_error("test over"));
        local->preparations.failWaiting(stop);
        auth->reauthentications.failWaiting(stop);
        remote->requests.failWaiting(stop);
        local->purges.failWaiting(stop);
        auth->signOuts.failWaiting(stop);
        runUntilIdle();
    }

    // The callbacks capture the fixture and read its flags when called, so a flag may change up to
    // the moment the run asks.
    [[nodiscard]] RootAccountDeletionInputs inputs() {
        return RootAccountDeletionInputs{
            .store = [this] { return prepared ? store : nullptr; },
            .prepare =
                [this]() -> QCoro::Task<std::shared_ptr<app_composition::AccountDeletionStore>> {
                ++preparations;
                // Preparing does not set `prepared`, so the store callback goes on returning null.
                // A run that started without a store can therefore only go on with the one
                // returned here.
                co_return preparationFails ? nullptr : store;
            },
            .notices = notices.get(),
            .locale = l10n::AppLocale::en,
            .onSignedOut = [this] { ++signedOut; },
        };
    }

    // Every step answered as a successful deletion has it, up to the server's answer.
    void answerUpToTheServer(AccountDeletionRemoteResult answer) {
        // Queued in advance, one answer per port. The purge and the sign-out are left to each
        // test, since they matter only once the server has reported the account deleted.
        local->preparations.answer();
        auth->reauthentications.answer(AccountDeletionReauthenticationResult{
            AccountDeletionReauthenticationResult::Authenticated{"t"}});
        remote->requests.answer(std::move(answer));
    }

    [[nodiscard]] std::optional<ui::ScheduledNotice> displayed() const {
        if (const auto* shown = std::get_if<ui::NoticeDisplaying>(&notices->slot()->state())) {
            return shown->current;
        }
        return std::nullopt;
    }

    std::shared_ptr<app_logic::testing::FakeAccountDeletionAuthPort> auth =
        std::make_shared<app_logic::testing::FakeAccountDeletionAuthPort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionRemotePort> remote =
        std::make_shared<app_logic::testing::FakeAccountDeletionRemotePort>();
    std::shared_ptr<app_logic::testing::FakeAccountDeletionLocalPurgePort> local =
        std::make_shared<app_logic::testing::FakeAccountDeletionLocalPurgePort>();
    // Built from the three ports above, and members are initialised in declaration order, so this
    // one has to stay below them.
    std::shared_ptr<app_composition::AccountDeletionStore> store =
        std::make_shared<app_composition::AccountDeletionStore>(
            app_logic::AccountDeletionController::create(auth, remote, local,
                                                         [](const AccountDeletionState&) {}));
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    bool prepared = false;
    bool preparationFails = false;
    int preparations = 0;
    int signedOut = 0;
};

TEST_F(RootAccountDeletionTest, WithoutAStoreAfterPreparationOnlyTheNoticeShows) {
    preparationFails = true;
    runToCompletion(runRootAccountDeletion(inputs()));

    EXPECT_EQ(preparations, 1);
    const auto notice = displayed();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->notice.message, kTemporaryFailure);
    EXPECT_EQ(notice->notice.tone, ui::NoticeTone::error);
    EXPECT_EQ(notice->duration, 4000);
    EXPECT_EQ(notice->notice.accessibilityIdentifier, "app-shell-support-notice");
    // The local preparation is the first port call of a deletion, so a count of zero shows that
    // the controller was not entered.
    EXPECT_EQ(local->preparations.count(), 0U) << "no deletion started";
    EXPECT_EQ(signedOut, 0);
}

TEST_F(RootAccountDeletionTest, ADeletionThatLeftTheAccountReturnsToTheSignedOutState) {
    answerUpToTheServer(AccountDeletionRemoteResult{AccountDeletionRemoteResult::Deleted{}});
    local->purges.answer();
    auth->signOuts.answer();
    runToCompletion(runRootAccountDeletion(inputs()));

    EXPECT_EQ(preparations, 1) << "the store is prepared first";
    EXPECT_EQ(store->state(), AccountDeletionState{AccountDeletionState::Succeeded{}});
    EXPECT_EQ(signedOut, 1);
    EXPECT_FALSE(displayed());
}

TEST_F(RootAccountDeletionTest, AFailedLocalPurgeShowsTheNoticeAndStillLeaves) {
    prepared = true;
    answerUpToTheServer(AccountDeletionRemoteResult{AccountDeletionRemoteResult::Deleted{}});
    // The server has already deleted the account by now, so this failure cannot keep the user in
    // it: the run is expected to give both the notice and one signed-out callback.
    local->purges.fail(std::runtime_error("the database is locked"));
    auth->signOuts.answer();
    runToCompletion(runRootAccountDeletion(inputs()));

    EXPECT_EQ(preparations, 0) << "a prepared store is used as it is";
    const auto* failed = std::get_if<AccountDeletionState::Failed>(&store->state().value);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->reason, AccountDeletionFailureReason::localPurgeFailed);
    ASSERT_TRUE(displayed());
    EXPECT_EQ(displayed()->notice.message, kTemporaryFailure);
    EXPECT_EQ(signedOut, 1);
}

TEST_F(RootAccountDeletionTest, OtherFailuresAndARunAlreadyGoingStayOnTheSettings) {
    prepared = true;
    answerUpToTheServer(AccountDeletionRemoteResult{AccountDeletionRemoteResult::Failed{
        .reason = app_logic::AccountDeletionRemoteFailureReason::dataDeletionFailed,
        .retryable = true}});
    runToCompletion(runRootAccountDeletion(inputs()));
    EXPECT_TRUE(std::holds_alternative<AccountDeletionState::Failed>(store->state().value));
    EXPECT_EQ(signedOut, 0);
    EXPECT_FALSE(displayed()) << "the settings show the failure themselves";

    // Takes the store out of the Failed state of the first half, so that a new deletion can begin.
    store->reset();
    // No preparation answer is queued, so this deletion stays suspended at its first port call and
    // the run below meets one already going.
    auto first = store->deleteAccount();
    runUntilIdle();
    runToCompletion(runRootAccountDeletion(inputs()));
    EXPECT_EQ(signedOut, 0);
    EXPECT_FALSE(displayed());
    // Releases the first deletion; without an answer the last line would wait for it without end.
    local->preparations.fail(std::runtime_error("test over"));
    static_cast<void>(runToCompletion(std::move(first)));
}

}  // namespace root_account_deletion_test
}  // namespace quorla::app
