/*
 * Runs the widget's "complete this task" action against a real local database and a scripted
 * gRPC-web peer. A completion checks the signed-in user and the configuration, takes the database
 * through the shared gate, stores the new status with an outbox entry, sends the mutation and has
 * the timelines reloaded. The fixture keeps one live timeline on the same process, so tests can
 * watch both the stored status and what the widget shows. Because reloads go on after the action
 * returns, checks of the shown tasks wait on the event loop.
 */
#include "QuorlaWidget/Data/CompleteWidgetTask.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/ShareExtraction/ShareExtractionPreferences.h"
#include "QuorlaWidget/Data/WidgetProcessTimelineCenter.h"
#include "RPC/testing/GrpcWebPeerTest.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "WidgetTestProcess.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::widget {
namespace {

using testing::FixedSystemInfo;
using testing::WidgetTestProcess;

// The full request path, service and method, as the peer records it. The scripts below name the
// method alone.
constexpr char kPushPath[] = "/taskapp.v1.TaskAppService/PushTaskMutations";

// Returns true just for the Configuration kind of AuthAdapterError. Another kind, or no error at
// all, gives false, while an exception of a different type passes through and fails the test.
bool failsWithConfiguration(const std::function<void()>& action) {
    try {
        action();
    } catch (const app_logic::AuthAdapterError& error) {
        return error.is<app_logic::AuthAdapterError::Configuration>();
    }
    return false;
}

// "u1" signed in with "t1" and "t3" open in list "l1", the widget process's completion services
// over the peer, and one widget showing that list.
class CompleteWidgetTaskTest : public rpc::GrpcWebPeerTest {
protected:
    void SetUp() override {
        GrpcWebPeerTest::SetUp();
        peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::acknowledgeAll()}});
        // The stream is a temporary, so it is closed and its text flushed at the end of this
        // statement, before the services are pointed at the file.
        std::ofstream(process_.account.file("runtime-config.json"))
            << R"({"QuorlaServerBaseURL": ")" << peer_->host() << R"("})";
        WidgetServices& services = process_.services;
        services.runtimeConfig = {.runtimeConfigFile =
                                      process_.account.file("runtime-config.json").string()};
        // Network and clock are handed over as plain pointers to fixture members, so nothing may
        // still be making calls once the fixture is destroyed.
        services.http = {.network = &process_.network, .clock = &callClock_};
        services.monotonicClock = monotonicClock_;
        services.uuids = std::make_shared<app_composition::SystemUUIDGenerator>();
        services.system = std::make_shared<FixedSystemInfo>();
        services.timelines = timelines_;
        // A completion needs a non-empty installation id. Without one it fails with a
        // configuration error, as the test that blanks this value shows.
        groupPreferences().set(QVariant(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301")),
                               app_logic::ShareExtractionPreferences::installationID);
        timeline_ = std::make_unique<WidgetTimeline>(TaskWidgetProvider(services), [] {
            return WidgetConfiguration{
                .workspace = WidgetWorkspaceEntity{.id = "w1", .name = "Home"},
                .source = WidgetSourceEntity{.id = "l1", .name = "Errands"},
                .assignedToMeOnly = false};
        });
        // Registering the timeline is what lets the reload asked for by a completion reach it.
        timelines_->add(*timeline_);
        timeline_->reload();
        // Waits for the first load, so the resume counts that tests take as their baseline already
        // include it.
        ASSERT_TRUE(runtime::runUntil([&] { return shownTasks().size() == 2; }));
    }

    // The timeline goes first so that it starts no more reads, then work already on other threads
    // is finished, while the members it uses still exist. No test moves the monotonic clock, so
    // sleepers left on it are cancelled instead of waited for.
    void TearDown() override {
        timeline_.reset();
        runtime::finishOffloadedWork();
        monotonicClock_->cancelSleepers();
    }

    [[nodiscard]] shared_preferences::AppGroupPreferencesStore groupPreferences() const {
        return {process_.services.database.bundle, process_.services.database.containersRoot};
    }

    // Returning from the action is not the end: a timeline reload it caused may still be using the
    // database. Waiting for a use count of 0 lets tests inspect a settled state. A failed
    // assertion here leaves this helper, not the calling test.
    void perform(const CompleteWidgetTask& intent) {
        runtime::runToCompletion(intent.perform(process_.services));
        ASSERT_TRUE(runtime::runUntil(
            [&] { return process_.services.gate->widgetDatabaseUseCount() == 0; }));
    }

    // Reads the timeline's current entry, not the database, so it lags behind a completion until
    // the reload has been delivered.
    [[nodiscard]] std::vector<std::string> shownTasks() const {
        std::vector<std::string> ids;
        for (const domain::Task& task : timeline_->entry().snapshot.tasks) {
            ids.push_back(task.id.value);
        }
        return ids;
    }

    // A task that is missing records a failure and then reads as open, so a test expecting open
    // still fails instead of passing by accident.
    [[nodiscard]] domain::TaskStatus storedStatus(const std::string& taskID) const {
        const auto task = process_.account.storedTask(taskID);
        EXPECT_TRUE(task.has_value());
        return task ? task->status : domain::TaskStatus::open;
    }

    static CompleteWidgetTask rowOf(const std::string& userID, const std::string& taskID) {
        return {.workspaceID = "w1", .taskID = taskID, .userID = userID};
    }

    // Must stay ahead of timelines_, whose initializer reads the bundle from process_.services;
    // members are initialized in the order they are declared.
    WidgetTestProcess process_{{testing::taskOfL1("t1"), testing::taskOfL1("t3")}};
    runtime::FakeClock callClock_;
    std::shared_ptr<runtime::FakeClock> monotonicClock_ = std::make_shared<runtime::FakeClock>(0);
    std::shared_ptr<WidgetProcessTimelineCenter> timelines_ =
        std::make_shared<WidgetProcessTimelineCenter>(
            app_composition::DBusWidgetTimelineCenter(process_.services.database.bundle));
    std::unique_ptr<WidgetTimeline> timeline_;
};

TEST_F(CompleteWidgetTaskTest, TheSignedInUsersTaskIsCompletedSentSettledCountedAndReloaded) {
    const int resumesBefore = process_.resumes;

    perform(rowOf("u1", "t1"));

    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
    const std::vector<rpc::PeerCall> calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.front().path, kPushPath);
    EXPECT_EQ(calls.front().headers.at("authorization"), "Bearer token-u1");
    taskapp::v1::PushTaskMutationsRequest request;
    ASSERT_TRUE(request.ParseFromString(calls.front().request));
    ASSERT_EQ(request.mutations_size(), 1);
    EXPECT_TRUE(request.mutations(0).has_set_task_status());
    EXPECT_EQ(request.mutations(0).task_id().value(), "t1");
    EXPECT_TRUE(process_.account.taskOutbox().empty()) << "settled";
    EXPECT_EQ(groupPreferences().integer("reviewBanner.completionCount"), 1);
    // The reload arrives after the action has ended, so the change from t1 and t3 to t3 alone has
    // to be waited for.
    ASSERT_TRUE(runtime::runUntil([&] { return shownTasks() == std::vector<std::string>{"t3"}; }))
        << "the widget's timeline was read again";
    // The exact number is left open because the reload may share the completion's resume or need
    // one of its own.
    EXPECT_GT(process_.resumes, resumesBefore);
    EXPECT_EQ(process_.services.gate->widgetDatabaseUseCount(), 0);
}

TEST_F(CompleteWidgetTaskTest, ASendThatFailsLeavesTheCompletionAndItsEntryForTheApp) {
    // Replaces the acknowledging script from SetUp. Status 14 is gRPC's UNAVAILABLE, a failure
    // that clients commonly retry, which makes the single recorded call below meaningful.
    peer_->script({{"PushTaskMutations", rpc::PeerBehaviour::error(14, "unavailable")}});

    perform(rowOf("u1", "t1"));

    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
    EXPECT_EQ(peer_->takeCalls().size(), 1U) << "sent once";
    // The entry is removed when the server acknowledges it, so after a failed send it stays queued
    // beside the local completion.
    ASSERT_EQ(process_.account.taskOutbox().size(), 1U);
    EXPECT_EQ(process_.account.taskOutbox().front().kind, "SET_TASK_STATUS");
    EXPECT_EQ(process_.services.gate->widgetDatabaseUseCount(), 0);
}

TEST_F(CompleteWidgetTaskTest, ARowOfAnotherUserChangesNothing) {
    const int resumesBefore = process_.resumes;

    // Both a row drawn for u2 while u1 is signed in and a task with default values end quietly,
    // without an error. The unchanged resume count shows that the user is compared before the
    // database is touched.
    perform(rowOf("u2", "t1"));
    perform(CompleteWidgetTask{});

    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::open);
    EXPECT_TRUE(peer_->takeCalls().empty());
    EXPECT_TRUE(process_.account.taskOutbox().empty());
    EXPECT_EQ(process_.resumes, resumesBefore) << "nothing read";
    EXPECT_EQ(groupPreferences().integer("reviewBanner.completionCount"), 0);
}

TEST_F(CompleteWidgetTaskTest, AMissingConfigurationStopsTheRunBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"an empty installation id",
         [this] {
             groupPreferences().set(QVariant(QString()),
                                    app_logic::ShareExtractionPreferences::installationID);
         }},
        {"a server that is not https",
         [this] {
             std::ofstream(process_.account.file("runtime-config.json"))
                 << R"({"QuorlaServerBaseURL": "http://tasks.example.com"})";
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        row.change();
        const int resumesBefore = process_.resumes;

        // Unlike a row of another user, a configuration problem reaches the caller as an error. It
        // is raised before the database is resumed, so there is no completion or outbox entry to
        // undo.
        EXPECT_TRUE(failsWithConfiguration(
            [&] { runtime::runToCompletion(rowOf("u1", "t1").perform(process_.services)); }));

        EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::open);
        EXPECT_EQ(process_.resumes, resumesBefore);
        EXPECT_TRUE(peer_->takeCalls().empty());
    }
}

// Both completions read who is signed in, then take the database while the other holds it: one
// resume between them. What runs after them (the timeline read, the timelines each completion
// reloads) may resume it again when it finds it suspended, but every resume ends suspended.
TEST_F(CompleteWidgetTaskTest,
       TwoCompletionsStartedTogetherShareOneResumeAndEveryResumeEndsSuspended) {
    const int resumesBefore = process_.resumes;
    const int suspendsBefore = process_.suspends;

    // Neither coroutine is awaited yet. Both have to be under way together for their uses of the
    // database to overlap.
    auto first = rowOf("u1", "t1").perform(process_.services);
    auto second = rowOf("u1", "t3").perform(process_.services);
    // A count of 2 proves the overlap. Going from 0 to 1 resumes the database and going from 1 to
    // 2 does not, hence a difference of 1.
    ASSERT_TRUE(
        runtime::runUntil([&] { return process_.services.gate->widgetDatabaseUseCount() == 2; }));
    EXPECT_EQ(process_.resumes - resumesBefore, 1);
    EXPECT_EQ(process_.services.gate->widgetDatabaseUseCount(), 2);
    // Adds a timeline read while the completions are still in progress, so a third user of the
    // gate joins or follows them.
    timeline_->reload();
    runtime::runToCompletion(std::move(first));
    runtime::runToCompletion(std::move(second));
    // Quiet once the reloaded timeline shows neither task and nothing holds the database.
    const auto quiet = [&] {
        // Pending events are run first, so the condition is judged after queued reloads have had
        // their chance to start.
        runtime::runUntilIdle();
        return shownTasks().empty() && process_.services.gate->widgetDatabaseUseCount() == 0;
    };
    ASSERT_TRUE(runtime::runUntil(quiet));
    ASSERT_TRUE(runtime::runUntil(quiet)) << "and stays so";

    EXPECT_EQ(process_.suspends - suspendsBefore, process_.resumes - resumesBefore);
    EXPECT_EQ(storedStatus("t1"), domain::TaskStatus::completed);
    EXPECT_EQ(storedStatus("t3"), domain::TaskStatus::completed);
}

}  // namespace
}  // namespace quorla::widget
