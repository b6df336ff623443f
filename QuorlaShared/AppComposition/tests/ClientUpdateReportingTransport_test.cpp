// The reporting decorator as the application builds it: over the real transport, reporting to the
// client update gate store, against the gRPC-Web peer.
#include <memory>
#include <variant>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>

#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/testing/ClientUpdateGateHarness.h"
#include "AppLogic/RPC/ClientUpdateReportingRPC.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/ClientUpdate/ClientUpdatePrinting.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_composition {
namespace client_update_reporting_transport_test {

namespace v1 = taskapp::v1;
using app_logic::ClientUpdateGateState;
using app_logic::RPCFailure;
using runtime::runToCompletion;

constexpr int kFailedPrecondition = 9;

// Builds a gRPC error whose detail message carries the reason, the minimum version and the store
// URL. The push test expects the last two back as the policy of the Blocked state.
rpc::PeerBehaviour updateRequiredAnswer() {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED);
    detail.set_minimum_supported_app_version("2.0.0");
    detail.set_store_url("https://example.invalid/app");
    return rpc::PeerBehaviour::error(
        kFailedPrecondition, "update required",
        {{.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = detail.SerializeAsString()}});
}

// Runs `task` and answers whether it threw an update requirement.
template <class T>
bool failsRequiringAnUpdate(QCoro::Task<T> task) {
    // A task that succeeds and an RPCFailure with another reason both give false. An exception of
    // another type is not caught here and ends the test as a failure.
    try {
        (void)runToCompletion(std::move(task));
    } catch (const RPCFailure& failure) {
        return std::holds_alternative<RPCFailure::ClientUpdateRequired>(failure.reason());
    }
    return false;
}

// Member order matters: the gate store is built from gate_, and rpc_ takes pointers to network_
// and clock_ as well as the store's report, so all of these must be declared before rpc_ and are
// destroyed after it.
class ClientUpdateReportingTransportTest : public rpc::GrpcWebPeerTest {
protected:
    // Brings the gate to Ready first, so a later Blocked can come only from the RPC under test.
    // This launch check is answered by the harness's fake probe and never reaches the peer.
    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        runToCompletion(store_.start());
        gate_.probe->launches.answer(app_logic::LaunchAppResult::supported());
        runtime::runUntilIdle();
        ASSERT_EQ(store_.state(), ClientUpdateGateState{ClientUpdateGateState::Ready{}});
    }

    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    rpc::NoticeRecorder notices_;
    testing::ClientUpdateGateHarness gate_;
    ClientUpdateGateStore store_{gate_.gate};
    // Built along with the fixture, before SetUp runs, so peer_ must already be set for its host
    // to be used; without a peer the host is empty.
    app_logic::ClientUpdateReportingRPC rpc_{
        std::make_shared<rpc::TaskAppServiceTransport>(
            peer_ ? peer_->host() : std::string(), std::make_shared<rpc::FakeIDTokenProvider>(),
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            rpc::RPCHttpClient{.network = &network_, .clock = &clock_}, notices_.factory()),
        store_.updateRequiredReport()};
};

TEST_F(ClientUpdateReportingTransportTest, APushAnsweredUpdateRequiredBlocksTheGateAndStillFails) {
    peer_->script({{"PushTaskMutations", updateRequiredAnswer()}});

    // The caller must still see the failure although it was reported. The state is checked with no
    // further run of the event loop, so the report has to be finished before the call fails.
    EXPECT_TRUE(failsRequiringAnUpdate(rpc_.pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));

    EXPECT_EQ(
        store_.state(),
        (ClientUpdateGateState{ClientUpdateGateState::Blocked{
            {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://example.invalid/app"}}}));
}

TEST_F(ClientUpdateReportingTransportTest, ALaunchCheckAnsweredUpdateRequiredIsNotReported) {
    // The peer sends the same error as in the push test, so only the method called makes the
    // difference: the failure reaches the caller, but the gate stays Ready.
    peer_->script({{"LaunchApp", updateRequiredAnswer()}});

    EXPECT_TRUE(failsRequiringAnUpdate(rpc_.launchApp(v1::LaunchAppRequest{}, {})));

    EXPECT_EQ(store_.state(), ClientUpdateGateState{ClientUpdateGateState::Ready{}});
}

}  // namespace client_update_reporting_transport_test
}  // namespace quorla::app_composition
