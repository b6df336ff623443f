/*
 * Pins down how one DeleteAccount call turns into an AccountDeletionRemoteResult, whether the
 * server answers, the call throws or the token is empty. Fixture puts a fake RPC behind the remote
 * and keeps the token provider handed over for each client, so a test queues an answer or an error
 * first, runs deleteAccount to completion and then inspects the result, the recorded calls and the
 * tokens. The last test puts a controller on top, to show how a deletion in progress is repeated.
 */
#include "AppLogic/Account/Deletion/AccountDeletionRPCRemote.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLogic/Account/Deletion/AccountDeletionController.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/Account/FakeAccountDeletionPorts.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_logic {
namespace account_deletion_rpc_remote_test {

namespace v1 = taskapp::v1;
using Remote = AccountDeletionRemoteResult;
using RemoteReason = AccountDeletionRemoteFailureReason;
using runtime::runToCompletion;

Remote withNotice(RemoteReason reason, bool retryable) {
    return {Remote::FailedWithNotice{.reason = reason, .retryable = retryable}};
}

// Takes a plain int so that a case can send a number such as 42, which the table treats as an
// unknown reason, without an enum constant for it.
v1::DeleteAccountResponse rejected(int reason) {
    v1::DeleteAccountResponse response;
    response.mutable_rejected()->set_reason(static_cast<v1::DeleteAccountRejectionReason>(reason));
    response.mutable_rejected()->set_message("text");
    return response;
}

// Reason 3 is read as deletionInProgress, which the controller test at the end relies on to get
// its repeats.
v1::DeleteAccountResponse retryableFailure(int reason) {
    v1::DeleteAccountResponse response;
    response.mutable_retryable_failure()->set_reason(
        static_cast<v1::DeleteAccountRetryableFailureReason>(reason));
    return response;
}

// A notice-carrying error other than the RPC layer's own failure.
class OtherNoticeError final : public RPCNoticeHandledError {
public:
    // The flag decides the expected result: true ends in FailedWithNotice and false in a plain
    // Failed, both with dataDeletionFailed and retryable.
    explicit OtherNoticeError(bool handled) : handled_(handled) {}
    bool rpcNoticeHandled() const noexcept override { return handled_; }
    const char* what() const noexcept override { return "other"; }

private:
    bool handled_;
};

struct Fixture {
    // Asks the provider each client was made with for a token, with and without a refresh.
    std::vector<std::string> tokensOfClients() {
        // Each provider adds two entries, so one client yields two tokens and three clients yield
        // six.
        std::vector<std::string> tokens;
        for (const auto& provider : providers) {
            tokens.push_back(runToCompletion(provider->idToken(false)));
            tokens.push_back(runToCompletion(provider->idToken(true)));
        }
        return tokens;
    }

    std::shared_ptr<testing::FakeTaskAppRPC> rpc = std::make_shared<testing::FakeTaskAppRPC>();
    std::vector<std::shared_ptr<IDTokenProvider>> providers;
    // The factory captures this, so a Fixture must stay where it was built for as long as the
    // remote can make clients. Clients share the one fake RPC, which is why the calls of several
    // clients end up in a single list.
    std::shared_ptr<AccountDeletionRPCRemote> remote =
        std::make_shared<AccountDeletionRPCRemote>([this](std::shared_ptr<IDTokenProvider> tokens) {
            providers.push_back(std::move(tokens));
            return rpc;
        });
};

TEST(AccountDeletionRPCRemoteTest, AnswersAreReadByOutcomeAndReason) {
    struct Case {
        const char* name;
        v1::DeleteAccountResponse response;
        Remote expected;
    };
    // Touching the mutable field is enough to mark the outcome as set, so deleted and accepted
    // need no content.
    v1::DeleteAccountResponse deleted;
    deleted.mutable_deleted();
    v1::DeleteAccountResponse accepted;
    accepted.mutable_accepted();
    // Only the response without an outcome gives a plain Failed; refusals and retryable failures
    // carry a notice. Reasons 0 and 42 fall back to dataDeletionFailed and stay retryable even in
    // a refusal, whereas rejected(1) and rejected(2) are not retryable.
    const std::vector<Case> cases{
        {"no outcome",
         {},
         {Remote::Failed{.reason = RemoteReason::dataDeletionFailed, .retryable = true}}},
        {"deleted", deleted, {Remote::Deleted{}}},
        {"accepted", accepted, {Remote::Accepted{}}},
        {"re-authentication required", rejected(1),
         withNotice(RemoteReason::reauthRequired, false)},
        {"sole owner", rejected(2), withNotice(RemoteReason::soleOwnerTransferRequired, false)},
        {"unspecified refusal", rejected(0), withNotice(RemoteReason::dataDeletionFailed, true)},
        {"unknown refusal", rejected(42), withNotice(RemoteReason::dataDeletionFailed, true)},
        {"unspecified failure", retryableFailure(0),
         withNotice(RemoteReason::dataDeletionFailed, true)},
        {"data deletion failed", retryableFailure(1),
         withNotice(RemoteReason::dataDeletionFailed, true)},
        {"auth deletion failed", retryableFailure(2),
         withNotice(RemoteReason::authDeletionFailed, true)},
        {"in progress", retryableFailure(3), withNotice(RemoteReason::deletionInProgress, true)},
        {"unknown failure", retryableFailure(42),
         withNotice(RemoteReason::dataDeletionFailed, true)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.rpc->answer(each.response);

        EXPECT_EQ(runToCompletion(fixture.remote->deleteAccount("t", {})), each.expected);
        // Decoding the response directly must agree with the full call, so the call path may not
        // alter an answer.
        EXPECT_EQ(AccountDeletionRemoteLogic::decode(each.response), each.expected);
    }
}

TEST(AccountDeletionRPCRemoteTest, TheCallIsAuthorisedWithExactlyTheGivenToken) {
    Fixture fixture;
    // The empty response is there to let the call finish; its result plays no part in this test.
    fixture.rpc->answer(v1::DeleteAccountResponse{});

    runToCompletion(fixture.remote->deleteAccount("fresh", {}));

    ASSERT_EQ(fixture.rpc->calls().size(), 1u);
    EXPECT_EQ(fixture.rpc->calls()[0].method, "DeleteAccount");
    // A request of zero bytes has no field set, so the token can't be travelling in the message
    // and has to come from the provider.
    EXPECT_EQ(fixture.rpc->calls()[0].request->ByteSizeLong(), 0u);
    // One client gives two entries, and the one fetched with a refresh is still "fresh", so a
    // refresh can't swap in another token.
    EXPECT_EQ(fixture.tokensOfClients(), (std::vector<std::string>{"fresh", "fresh"}));
}

TEST(AccountDeletionRPCRemoteTest, AnEmptyTokenNeverReachesTheServer) {
    Fixture fixture;

    EXPECT_EQ(
        runToCompletion(fixture.remote->deleteAccount("", {})),
        (Remote{Remote::Failed{.reason = RemoteReason::dataDeletionFailed, .retryable = true}}));
    // No provider was recorded, so the remote gives up before it even asks for a client.
    EXPECT_TRUE(fixture.providers.empty());
    EXPECT_TRUE(fixture.rpc->calls().empty());
}

TEST(AccountDeletionRPCRemoteTest, FailedCallsBecomeResults) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        Remote expected;
    };
    // A rejected identity is the one error here that asks for a new sign-in and is not retryable.
    // The others become dataDeletionFailed, and whether the error counts as a notice decides
    // between FailedWithNotice and Failed.
    const std::vector<Case> cases{
        {"identity refused",
         std::make_exception_ptr(RPCFailure(RPCFailure::AuthenticationRejected{})),
         withNotice(RemoteReason::reauthRequired, false)},
        {"offline", std::make_exception_ptr(RPCFailure(RPCFailure::Offline{})),
         withNotice(RemoteReason::dataDeletionFailed, true)},
        {"other error with notice", std::make_exception_ptr(OtherNoticeError(true)),
         withNotice(RemoteReason::dataDeletionFailed, true)},
        {"other error without notice",
         std::make_exception_ptr(OtherNoticeError(false)),
         {Remote::Failed{.reason = RemoteReason::dataDeletionFailed, .retryable = true}}},
        {"plain error",
         std::make_exception_ptr(std::runtime_error("x")),
         {Remote::Failed{.reason = RemoteReason::dataDeletionFailed, .retryable = true}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Fixture fixture;
        fixture.rpc->fail("DeleteAccount", each.error);

        EXPECT_EQ(runToCompletion(fixture.remote->deleteAccount("t", {})), each.expected);
    }
}

TEST(AccountDeletionRPCRemoteTest, ADeletionInProgressIsAskedThreeTimesWithTheSameToken) {
    Fixture fixture;
    auto auth = std::make_shared<testing::FakeAccountDeletionAuthPort>();
    auto local = std::make_shared<testing::FakeAccountDeletionLocalPurgePort>();
    const auto controller = AccountDeletionController::create(auth, fixture.remote, local, {});
    local->preparations.answer();
    // The token handed out by this single re-authentication is the one that has to appear in each
    // attempt below.
    auth->reauthentications.answer(AccountDeletionReauthenticationResult{
        AccountDeletionReauthenticationResult::Authenticated{"t"}});
    for (int attempt = 0; attempt < 3; ++attempt) {
        fixture.rpc->answer(retryableFailure(3));
    }

    EXPECT_EQ(runToCompletion(controller->deleteAccount()),
              AccountDeletionControllerResult::failed);

    EXPECT_EQ(fixture.rpc->calls().size(), 3u);
    // Three calls with a client each, asked twice, make six entries, and a single differing token
    // would fail the comparison.
    EXPECT_EQ(fixture.tokensOfClients(), std::vector<std::string>(6, "t"));
    EXPECT_EQ(controller->state(),
              (AccountDeletionState{AccountDeletionState::FailedWithNotice{
                  .reason = AccountDeletionFailureReason::deletionInProgress, .retryable = true}}));
    // The deletion was never confirmed, so the local data must not be purged.
    EXPECT_EQ(local->purges.count(), 0u);
}

}  // namespace account_deletion_rpc_remote_test
}  // namespace quorla::app_logic
