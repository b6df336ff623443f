// A row's completion button of the widget's window, pressed as a user presses it, over "u1"'s
// database and the gRPC-Web peer answering the push.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppLogic/ShareExtraction/ShareExtractionPreferences.h"
#include "Host/WidgetWindowFixture.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::widget {
namespace {

using testing::WidgetTestProcess;
using testing::WidgetWindowFixture;

// "u1" signed in with "t1" and "t3" open in "l1", the completions sent to the peer, the widget
// showing that list.
class TaskWidgetCompletionTest : public rpc::GrpcWebPeerTest {
protected:
    // Everything the widget calls through is in place before the widget is built: the peer's
    // script, the config file naming the peer, the services and the stored installation ID. The
    // base SetUp comes first because the next line already uses peer_. If the wait at the end
    // fails, the test body is not run, but TearDown still is.
    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything can read it. The two raw strings put the quotes around the
        // host, giving {"QuorlaServerBaseURL": "<host>"}.
        std::ofstream(process_.account.file("runtime-config.json"))
            << R"({"QuorlaServerBaseURL": ")" << peer_->host() << R"("})";
        WidgetServices& services = process_.services;
        services.runtimeConfig = {.runtimeConfigFile =
                                      process_.account.file("runtime-config.json").string()};
        services.http = {.network = &process_.network, .clock = &callClock_};
        services.uuids = std::make_shared<app_composition::SystemUUIDGenerator>();
        services.system = std::make_shared<testing::FixedSystemInfo>();
        shared_preferences::AppGroupPreferencesStore(services.database.bundle,
                                                     services.database.containersRoot)
            .set(QVariant(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")),
                 app_logic::ShareExtractionPreferences::installationID);
        widget_ = std::make_unique<WidgetWindowFixture>(
            process_, TaskWidgetFamily::systemMedium,
            WidgetConfiguration{.workspace = WidgetWorkspaceEntity{.id = "w1", .name = "Home"},
                                .source = WidgetSourceEntity{.id = "l1", .name = "Errands"},
                                .assignedToMeOnly = false});
        ASSERT_TRUE(widget_->waitForTasks({"t1", "t3"}));
    }

    void TearDown() override {
        // The widget goes first, while the process and the clocks it works with still exist; then
        // the sleeps still pending on the monotonic clock are cancelled.
        widget_.reset();
        process_.monotonicClock->cancelSleepers();
    }

    // Has to yield the same identifier as the button in the row's markup: prefix, encoded task id,
    // then the suffix, which is not encoded.
    static QString completionOf(const std::string& taskID) {
        return QLatin1String(ui::TaskWidgetContentModel::kRowIdentifierPrefix) +
               QString::fromStdString(ui::encodeIdentifierComponent(taskID)) +
               QStringLiteral("-completion");
    }

    WidgetTestProcess process_{{testing::taskOfL1("t1"), testing::taskOfL1("t3")}};
    // services.http holds a pointer to this clock, so no call may outlive it.
    runtime::FakeClock callClock_;
    std::unique_ptr<WidgetWindowFixture> widget_;
};

TEST_F(TaskWidgetCompletionTest, PressingARowsButtonCompletesItsTaskForTheUserAndTheRowGoes) {
    widget_->click(completionOf("t1"));

    ASSERT_TRUE(widget_->waitForTasks({"t3"})) << "the widget read its timeline again";
    // waitForTasks looks at the entry the host holds, not at what is drawn, so a frame has to be
    // rendered before the buttons are counted.
    WidgetWindowFixture::renderFrame(widget_->window());
    EXPECT_EQ(widget_->shown(completionOf("t1")), 0);
    EXPECT_EQ(widget_->shown(completionOf("t3")), 1);
    // The row can go before the peer has answered. Only an empty outbox tells that the push is
    // over, so the stored task and the peer's calls are looked at after it.
    ASSERT_TRUE(runtime::runUntil([&] { return process_.account.taskOutbox().empty(); }))
        << "sent and settled";
    const auto stored = process_.account.storedTask("t1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->status, domain::TaskStatus::completed);
    const std::vector<rpc::PeerCall> calls = peer_->takeCalls();
    // One press makes one call with one mutation; a repeated push would show up here as a second
    // call.
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.front().headers.at("authorization"), "Bearer token-u1");
    taskapp::v1::PushTaskMutationsRequest request;
    ASSERT_TRUE(request.ParseFromString(calls.front().request));
    ASSERT_EQ(request.mutations_size(), 1);
    EXPECT_EQ(request.mutations(0).task_id().value(), "t1");
    EXPECT_EQ(request.mutations(0).workspace_id().value(), "w1");
    EXPECT_TRUE(widget_->openedLinks().empty()) << "the button is no link";
}

}  // namespace
}  // namespace quorla::widget
