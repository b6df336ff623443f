// The share and watch writers' server in their tests: the RPC tests' gRPC-Web peer behind the
// real task service transport, as the share tool talks to it, with the pushes it received read
// back.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "AppLogic/Config/ClientMetadata.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app_composition::testing {

inline constexpr char kShareServicePath[] = "/taskapp.v1.TaskAppService/";

// One result of a scripted push answer: applied, or rejected with `message`.
struct SharePushResult {
    std::string operationID;
    bool rejected = false;
    std::string message{};
};

[[nodiscard]] inline taskapp::v1::PushTaskMutationsResponse sharePushAnswer(
    const std::vector<SharePushResult>& results) {
    taskapp::v1::PushTaskMutationsResponse answer;
    for (const auto& each : results) {
        auto* result = answer.add_results();
        result->set_local_operation_id(each.operationID);
        if (each.rejected) {
            result->mutable_rejected()->set_reason(
                taskapp::v1::MUTATION_REJECTION_REASON_TASK_TITLE_REQUIRED);
            result->mutable_rejected()->set_message(each.message);
        } else {
            result->mutable_applied()->mutable_no_projection_change();
        }
    }
    return answer;
}

class ShareWriterPeerTest : public rpc::GrpcWebPeerTest {
protected:
    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
        transport_ = std::make_shared<rpc::TaskAppServiceTransport>(
            peer_->host(), tokens_,
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            rpc::RPCHttpClient{.network = &network_, .clock = &callClock_}, notices_.factory());
    }

    void TearDown() override {
        callClock_.cancelSleepers();
        runtime::runUntilIdle();
    }

    // The calls since the last take, by method name.
    [[nodiscard]] std::vector<std::string> calledMethods() {
        std::vector<std::string> methods;
        for (const auto& call : peer_->takeCalls()) {
            methods.push_back(call.path.substr(std::string(kShareServicePath).size()));
        }
        return methods;
    }

    // The mutations of the pushes since the last take, one per push; a push of another method or
    // of more mutations fails the test.
    [[nodiscard]] std::vector<taskapp::v1::TaskMutation> pushedMutations() {
        std::vector<taskapp::v1::TaskMutation> mutations;
        for (const auto& call : peer_->takeCalls()) {
            EXPECT_EQ(call.path, std::string(kShareServicePath) + "PushTaskMutations");
            taskapp::v1::PushTaskMutationsRequest request;
            EXPECT_TRUE(request.ParseFromString(call.request));
            EXPECT_EQ(request.mutations_size(), 1);
            if (request.mutations_size() == 1) {
                mutations.push_back(request.mutations(0));
            }
        }
        return mutations;
    }

    QNetworkAccessManager network_;
    runtime::FakeClock callClock_{0};
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens_ =
        std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder notices_;
    std::shared_ptr<rpc::TaskAppServiceTransport> transport_;
};

}  // namespace quorla::app_composition::testing
