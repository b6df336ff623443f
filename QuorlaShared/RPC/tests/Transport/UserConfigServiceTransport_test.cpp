/*
 * Runs `UserConfigServiceTransport` against a scripted gRPC-web peer and checks what one config
 * update returns, what it sends, and which notices and update requirements it reports. The fixture
 * owns the fakes and hands them to the transport, so a test changes the peer's script, the token
 * provider or the notice recorder and then reads the effect from the same objects. Two failure
 * results are kept apart throughout: `failed()` and `failedWithNotice()`. The second does not
 * prove that a notice was recorded, so the tests check the recorder as well as the result.
 */
#include "RPC/Transport/UserConfigServiceTransport.h"

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "AppLogic/UserConfig/UserConfigRPCWire.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc {
namespace {

namespace v1 = taskapp::v1;
using app_logic::UserConfigUpdateResult;
using runtime::RPCErrorNotificationPolicy;

// The default for the `update` helper. It has to name at least one field, since an update with an
// empty list ends before a token is asked for or a call is sent.
const std::vector<std::string> kFields = {"display.palette"};

// `mutable_rejected()` selects the `rejected` case even when the message is empty, so
// `rejected("")` is still a rejection and differs from a default response, which has no result at
// all.
v1::UpdateUserConfigResponse rejected(const std::string& message) {
    v1::UpdateUserConfigResponse response;
    response.mutable_rejected()->set_message(message);
    return response;
}

class UserConfigServiceTransportTest : public GrpcWebPeerTest {
protected:
    // The transport gets pointers to `network_` and `clock_` and a callback that captures `this`,
    // so it must not outlive the fixture. The token provider is shared: a test can change
    // `tokens_` after the transport is built and the next update sees it.
    UserConfigServiceTransport transport() {
        return UserConfigServiceTransport(
            peer_->host(), tokens_,
            std::make_shared<const app_logic::ClientMetadata>(testClientMetadata()),
            {.network = &network_, .clock = &clock_}, notices_.factory(),
            [this](rpc_contract::ClientUpdateRequirement requirement) -> QCoro::Task<void> {
                // The requirement comes after the call's notice.
                requirementsAfterNotices.emplace_back(std::move(requirement),
                                                      notices_.notices.size());
                // Makes the lambda a coroutine; without it the body would end without returning
                // the `QCoro::Task<void>` it declares.
                co_return;
            });
    }

    // Blocks until the update has finished and passes a default cancellation token. A test that
    // has to act while the call is pending must therefore call `rpc.update` itself.
    UserConfigUpdateResult update(UserConfigServiceTransport& rpc,
                                  RPCErrorNotificationPolicy policy,
                                  std::vector<std::string> fields = kFields) {
        return runtime::runToCompletion(rpc.update(
            config_, std::move(fields), {.cancellation = {}, .notificationPolicy = policy}));
    }

    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    std::shared_ptr<FakeIDTokenProvider> tokens_ = std::make_shared<FakeIDTokenProvider>();
    NoticeRecorder notices_;
    // Each requirement is paired with the number of notices recorded when it arrived: 1 means the
    // call's notice was already there, 0 would mean the requirement overtook it.
    std::vector<std::pair<rpc_contract::ClientUpdateRequirement, std::size_t>>
        requirementsAfterNotices;
    firestore::UserConfig config_ = firestore::testing::fullUserConfig();
};

TEST_F(UserConfigServiceTransportTest, AnUpdateWithoutFieldsFailsWithoutAnything) {
    auto rpc = transport();
    EXPECT_EQ(update(rpc, RPCErrorNotificationPolicy::allFailures, {}),
              UserConfigUpdateResult::failed());
    EXPECT_EQ(notices_.handlersMade, 0);
    EXPECT_TRUE(tokens_->refreshFlags.empty());
    EXPECT_TRUE(peer_->takeCalls().empty());
}

TEST_F(UserConfigServiceTransportTest, AConfirmedUpdateIsReadBackForTheUser) {
    // Borrows the request writer to get `config_` in its wire form, then copies that message into
    // the `updated` answer. The temporary request lives until the end of the statement, long
    // enough for the copy.
    auto response = v1::UpdateUserConfigResponse();
    *response.mutable_updated()->mutable_config() =
        app_logic::UserConfigRPCWire::request(config_, {}).config();
    peer_->script({{"*", PeerBehaviour::answer(response)}});
    auto rpc = transport();
    const auto result = update(rpc, RPCErrorNotificationPolicy::allFailures);
    EXPECT_EQ(result, app_logic::UserConfigRPCWire::result(response, config_.userId));
    // The expected value above comes from the wire reader too, so equality alone would also hold
    // if the reader gave a result without a config. This shows that a config was really read.
    ASSERT_NE(result.updatedValue(), nullptr);
    EXPECT_TRUE(notices_.notices.empty());

    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "/taskapp.v1.TaskAppService/UpdateUserConfig");
    EXPECT_EQ(calls[0].headers.at("authorization"), "Bearer t");
    EXPECT_EQ(calls[0].request,
              app_logic::UserConfigRPCWire::request(config_, kFields).SerializeAsString());
    // One entry, `false`: the token was requested once, without asking for a refresh.
    EXPECT_EQ(tokens_->refreshFlags, std::vector<bool>{false});
}

// A rejection gives `failedWithNotice()` under both policies, even where an empty message leaves
// no notice under `serverMessagesOnly`. An answer with no result gives `failed()` and no notice,
// although the policy is `allFailures`.
TEST_F(UserConfigServiceTransportTest, RejectionsAndEmptyAnswersFail) {
    struct Case {
        std::string name;
        v1::UpdateUserConfigResponse response;
        RPCErrorNotificationPolicy policy;
        // The exact texts recorded: `{""}` is one notice with an empty text, `{}` is no notice.
        std::vector<std::string> notices;
        UserConfigUpdateResult result;
    };
    const std::vector<Case> cases = {
        {.name = "message, messages only",
         .response = rejected("m"),
         .policy = RPCErrorNotificationPolicy::serverMessagesOnly,
         .notices = {"m"},
         .result = UserConfigUpdateResult::failedWithNotice()},
        {.name = "empty, messages only",
         .response = rejected(""),
         .policy = RPCErrorNotificationPolicy::serverMessagesOnly,
         .notices = {},
         .result = UserConfigUpdateResult::failedWithNotice()},
        {.name = "empty, all failures",
         .response = rejected(""),
         .policy = RPCErrorNotificationPolicy::allFailures,
         .notices = {""},
         .result = UserConfigUpdateResult::failedWithNotice()},
        {.name = "no result",
         .response = v1::UpdateUserConfigResponse(),
         .policy = RPCErrorNotificationPolicy::allFailures,
         .notices = {},
         .result = UserConfigUpdateResult::failed()},
    };
    auto rpc = transport();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One transport serves the whole loop and keeps the factory it was built with, so the
        // recorder is emptied in place; otherwise the "m" of the first case would still be counted
        // in the second.
        notices_ = {};
        peer_->script({{"*", PeerBehaviour::answer(testCase.response)}});
        EXPECT_EQ(update(rpc, testCase.policy), testCase.result);
        EXPECT_EQ(notices_.texts(), testCase.notices);
    }
}

TEST_F(UserConfigServiceTransportTest, FailuresOfferTheirNoticeByPolicyAndFailWithNotice) {
    auto rpc = transport();
    peer_->script({{"*", PeerBehaviour::error(14, "down")}});
    EXPECT_EQ(update(rpc, RPCErrorNotificationPolicy::serverMessagesOnly),
              UserConfigUpdateResult::failedWithNotice());
    EXPECT_TRUE(notices_.notices.empty());
    EXPECT_EQ(update(rpc, RPCErrorNotificationPolicy::allFailures),
              UserConfigUpdateResult::failedWithNotice());
    // The recorder was not emptied between the two updates, so a single entry also confirms that
    // the first one added nothing.
    EXPECT_EQ(notices_.texts(), std::vector<std::string>{"<failure>"});

    notices_ = {};
    tokens_->token = "";
    EXPECT_EQ(update(rpc, RPCErrorNotificationPolicy::allFailures),
              UserConfigUpdateResult::failedWithNotice());
    ASSERT_EQ(notices_.notices.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<app_logic::RPCFailure::AuthenticationRejected>(
        std::get<app_logic::RPCFailure>(notices_.notices[0]).reason()));

    notices_ = {};
    // The token from the step above stays in place, so the change of reason from
    // `AuthenticationRejected` to `ServiceUnavailable` shows that the provider's exception decides
    // here. No server answered, hence no status code.
    tokens_->error = std::make_exception_ptr(std::runtime_error("keychain locked"));
    EXPECT_EQ(update(rpc, RPCErrorNotificationPolicy::allFailures),
              UserConfigUpdateResult::failedWithNotice());
    ASSERT_EQ(notices_.notices.size(), 1u);
    const auto* unavailable = std::get_if<app_logic::RPCFailure::ServiceUnavailable>(
        &std::get<app_logic::RPCFailure>(notices_.notices[0]).reason());
    ASSERT_NE(unavailable, nullptr);
    EXPECT_FALSE(unavailable->statusCode.has_value());
    EXPECT_TRUE(requirementsAfterNotices.empty());
}

// The notice takes its text from the error detail ("update me"), not from the status message
// ("old"), and counts as a server message, so it appears even under `serverMessagesOnly`. The
// requirement carries just the version and the store URL.
TEST_F(UserConfigServiceTransportTest, AnUpdateRequirementIsReportedOnceAfterTheNotice) {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED);
    detail.set_minimum_supported_app_version("3.0.0");
    detail.set_store_url("https://store.example/app");
    detail.set_message("update me");
    peer_->script({{"*", PeerBehaviour::error(9, "old",
                                              {{.typeName = "taskapp.v1.TaskAppErrorDetail",
                                                .payload = detail.SerializeAsString()}})}});
    auto rpc = transport();
    EXPECT_EQ(update(rpc, RPCErrorNotificationPolicy::serverMessagesOnly),
              UserConfigUpdateResult::failedWithNotice());
    EXPECT_EQ(notices_.texts(), std::vector<std::string>{"update me"});
    ASSERT_EQ(requirementsAfterNotices.size(), 1u);
    EXPECT_EQ(requirementsAfterNotices[0].first,
              (rpc_contract::ClientUpdateRequirement{.minimumSupportedAppVersion = "3.0.0",
                                                     .storeURL = "https://store.example/app"}));
    EXPECT_EQ(requirementsAfterNotices[0].second, 1u);
}

TEST_F(UserConfigServiceTransportTest, ACancelledUpdateFailsWithoutNotice) {
    // The peer never answers, so nothing but the cancellation can end this update.
    peer_->script({{"*", PeerBehaviour::hang()}});
    auto rpc = transport();
    runtime::CancellationSource cancellation;
    auto pending = rpc.update(config_, kFields,
                              {.cancellation = cancellation.token(),
                               .notificationPolicy = RPCErrorNotificationPolicy::allFailures});
    // Waits until the request has reached the peer. Cancelling earlier could end the update before
    // anything was sent, which is a different path.
    ASSERT_TRUE(peer_->awaitCalls(1));
    cancellation.cancel();
    EXPECT_EQ(runtime::runToCompletion(std::move(pending)), UserConfigUpdateResult::failed());
    EXPECT_TRUE(notices_.notices.empty());
}

}  // namespace
}  // namespace quorla::rpc
