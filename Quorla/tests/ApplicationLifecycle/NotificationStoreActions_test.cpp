// The notification store's actions: the reads over a real account database, the selection and
// navigation over the real navigator, and the device registration against the gRPC-Web peer with
// users of the cloud fake's identity service.
#include "Quorla/ApplicationLifecycle/NotificationStoreActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "LocalDBModel/Migrations/AccountDatabaseName.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app {
namespace notification_store_actions_test {

namespace v1 = taskapp::v1;
using app_logic::NotificationTapTarget;
using app_logic::NotificationTapTask;
using app_logic::NotificationTapWorkspace;
using app_logic::testing::listOf;
using runtime::runToCompletion;
using runtime::runUntil;

// In seconds, as Instant takes them; the comments are placed relative to it.
constexpr std::int64_t kNotificationActionsPostedAt = 1'700'000'000;

// The offset alone decides the order of the comments: "c1" at 0 and "c2" at 60 are created at
// 1'700'000'000 and 1'700'000'060. The task is fixed to "t1", so a test that needs comments on
// another task cannot use this helper as it stands.
domain::Comment notificationActionsComment(const char* id, std::int64_t secondsLater) {
    return {.authorUserId = domain::UserId{app_composition::testing::kUserID},
            .createdAt = domain::Instant{.seconds = kNotificationActionsPostedAt + secondsLater},
            .id = domain::CommentId{id},
            .taskId = domain::TaskId{"t1"},
            .text = domain::CommentText{std::string("Comment ") + id},
            .updatedAt = domain::Instant{.seconds = kNotificationActionsPostedAt + secondsLater},
            .workspaceId = domain::WorkspaceId{app_composition::testing::kWorkspaceID}};
}

// "u1" in "w1" with the lists "l2" (order "b") and "l1" (order "a"), the task "t1" in "l1" with
// the comments "c1" and "c2" (posted in that order), shown through the account data store.
class NotificationActionsAccount {
public:
    // Lists and comments are handed in against their expected order: "l2" before "l1", "c2" before
    // "c1". A result of {"l1", "l2"} or {"c1", "c2"} therefore shows that the reads sort, and do
    // not just repeat the order of arrival.
    NotificationActionsAccount()
        : account({listOf("l2", "b"), listOf("l1", "a")},
                  {app_logic::testing::testTask("t1", "l1", "m")}) {
        account.receiveComments({.comments = {notificationActionsComment("c2", 60),
                                              notificationActionsComment("c1", 0)},
                                 .taskId = domain::TaskId{"t1"},
                                 .workspaceId = domain::WorkspaceId{"w1"}});
        // Lets the received comments be stored and the account shown before a test reads.
        runtime::runUntilIdle();
    }
    // The body of a destructor runs before the members go, so work still queued on the loop or on
    // other threads ends while the account, the data store and the navigator it may use are alive.
    ~NotificationActionsAccount() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    template <class T>
    T read(QCoro::Task<T> task) {
        // Drives the event loop until the read is done; a test can therefore call it only from
        // outside a running coroutine.
        return runToCompletion(std::move(task));
    }

    // The order of these members is part of the fixture: accountData is built from the account's
    // controller, and actions keeps pointers to accountData and navigator, so each must be
    // declared after what it uses.
    app_composition::testing::LocalAccountFixture account;
    app_composition::AccountDataStore accountData{account.controller()};
    ui::AppNavigator navigator{app_logic::TaskListRoute{}};
    // The parts a remote call needs are left empty, so only the local reads, the selection and the
    // navigation can be tested on this fixture. registerDevice is tested on
    // NotificationRegistrationTest instead.
    NotificationStoreActions actions{{.host = "http://127.0.0.1:9",
                                      .authentication = nullptr,
                                      .metadata = nullptr,
                                      .makeHttpClient = {},
                                      .rpcErrorSession = {},
                                      .controller = account.controller(),
                                      .accountData = &accountData,
                                      .navigator = &navigator}};
};

TEST(NotificationStoreActionsTest, OnlyTheUsersWorkspaceIsReadWithItsListsInOrderAndNoTasks) {
    NotificationActionsAccount fixture;
    // The task "t1" is stored in this workspace, and yet the expected tasks are empty: this read
    // does not load them.
    EXPECT_EQ(fixture.read(fixture.actions.readTargetWorkspace("w1")),
              (NotificationTapWorkspace{.id = "w1", .lists = {"l1", "l2"}, .tasks = {}}));
    // An unknown id and an empty one both give no workspace at all, not a workspace without lists.
    for (const char* other : {"w2", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(fixture.read(fixture.actions.readTargetWorkspace(other)), std::nullopt);
    }
}

TEST(NotificationStoreActionsTest, TaskAndCommentTargetsOfTheWorkspaceShownReadTheTask) {
    NotificationActionsAccount fixture;
    struct Case {
        const char* name;
        NotificationTapTarget target;
        std::optional<NotificationTapTask> expected;
    };
    using Target = NotificationTapTarget;
    // Expects no comment ids although "t1" has two comments, since only a comment target asks for
    // them.
    const NotificationTapTask plain{.id = "t1", .listId = "l1", .commentIds = {}};
    // The first case names the list "l2" while "t1" is stored in "l1", and the expected result
    // says "l1": the list comes from the stored task, not from the notification. The last three
    // targets name no task, so there is nothing to read.
    const std::vector<Case> cases{
        {"task", {Target::Task{"w1", "l2", "t1", Target::TaskEvent::reminderDue}}, plain},
        {"comment",
         {Target::Comment{"w1", "l1", "t1", "c2"}},
         NotificationTapTask{.id = "t1", .listId = "l1", .commentIds = {"c1", "c2"}}},
        {"task of another workspace", {Target::Task{"w2", "l1", "t1", {}}}, std::nullopt},
        {"task not stored", {Target::Task{"w1", "l1", "t9", {}}}, std::nullopt},
        {"list", {Target::List{"w1", "l1"}}, std::nullopt},
        {"workspace", {Target::Workspace{"w1"}}, std::nullopt},
        {"home", {Target::Home{}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fixture.read(fixture.actions.readTargetTask(c.target)), c.expected);
    }
}

TEST(NotificationStoreActionsTest, ACommentTargetWhoseCommentsCannotBeReadGivesTheTaskAlone) {
    NotificationActionsAccount fixture;
    // Tells a table that was really dropped from a search that found no database; without it a
    // changed file layout would show up only as a puzzling result further down.
    bool dropped = false;
    // The search is recursive, so the test does not depend on how the directories below
    // "containers" are arranged.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(fixture.account.file("containers"))) {
        if (entry.path().filename() !=
            local_db::createAccountDatabaseName(app_composition::testing::kUserID)) {
            continue;
        }
        // A second connection to a database the account still has open. The drop takes effect
        // behind the account's back, so its next read of the comments fails while the tasks stay
        // readable.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(entry.path().c_str(), &database), SQLITE_OK);
        dropped =
            sqlite3_exec(database, "DROP TABLE comments", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Closed before the read below, so that this connection cannot hold a lock against it.
        sqlite3_close(database);
    }
    ASSERT_TRUE(dropped);

    // A failed read of the comments costs only the comment ids: the task still comes back, where
    // std::nullopt would have meant that there is no such task.
    EXPECT_EQ(fixture.read(fixture.actions.readTargetTask(
                  {NotificationTapTarget::Comment{"w1", "l1", "t1", "c1"}})),
              (NotificationTapTask{.id = "t1", .listId = "l1", .commentIds = {}}));
}

TEST(NotificationStoreActionsTest, SigningOutWhileTheTaskIsReadGivesNothing) {
    NotificationActionsAccount fixture;
    // The hold has to be in place before the read is spawned, or the read could finish before the
    // sign-out.
    fixture.account.holdNextTaskRead();
    auto reading = runtime::spawn([&fixture] {
        return fixture.actions.readTargetTask(
            {NotificationTapTarget::Task{"w1", "l1", "t1", NotificationTapTarget::TaskEvent{}}});
    });
    // Only once the read is known to be stopped halfway does the sign-out surely fall into the
    // middle of it.
    ASSERT_TRUE(runUntil([&] { return fixture.account.taskReadHeld(); }));

    fixture.account.signOut();
    // The read now goes on with the user gone. "t1" was stored when it began, so an empty result
    // shows that the account is checked again after the wait.
    fixture.account.releaseTaskRead();

    // runToCompletion takes a task, not a handle, so a small coroutine awaits the handle. It
    // receives the handle as a parameter, which keeps a copy in the coroutine's own frame.
    EXPECT_EQ(runToCompletion([](runtime::TaskHandle<std::optional<NotificationTapTask>> handle)
                                  -> QCoro::Task<std::optional<NotificationTapTask>> {
                  co_return co_await handle.value();
              }(reading)),
              std::nullopt);
}

TEST(NotificationStoreActionsTest, AWorkspaceIsSelectedOnlyAfterTheDetailWasLeftAndOnlyWhenValid) {
    NotificationActionsAccount fixture;
    ui::AppNavigator& navigator = fixture.navigator;
    // The same route is navigated to and then started, so the leave callback below belongs to the
    // detail that is on show.
    const app_logic::Route detail =
        app_logic::TaskRoute{.taskId = "t1", .listId = "l1", .workspaceId = "w1"};
    ASSERT_TRUE(navigator.navigate(detail));
    // Keeps the detail from being left for as long as the test wants: the last callback waits for
    // it. The lambda holds a copy, and resolving the original below still ends that wait.
    runtime::Promise<void> left;
    auto start = navigator.startTaskDetail(
        detail, &fixture, [] {}, []() -> QCoro::Task<void> { co_return; },
        [left]() -> QCoro::Task<void> { co_await left.wait(); });
    runToCompletion(std::move(start));

    // The empty id is invalid, but the call must wait for the detail all the same: leaving comes
    // before the check of the workspace.
    auto selecting = runtime::spawn([&fixture] { return fixture.actions.selectWorkspace(""); });
    runtime::runUntilIdle();
    EXPECT_FALSE(selecting.isFinished()) << "the detail has not been left";
    left.resolve();
    ASSERT_TRUE(runUntil([&] { return selecting.isFinished(); }));
    // A wrong selection might take effect only after the call has finished, so the loop runs once
    // more before the state is read.
    runtime::runUntilIdle();
    EXPECT_EQ(fixture.accountData.state().local.user()->id.value, "u1");
    // get_if gives null for any other state, so the assertion below also catches an account that
    // is no longer ready.
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&fixture.accountData.state().local.value);
    ASSERT_NE(ready, nullptr) << "an invalid workspace is never selected";
    EXPECT_EQ(ready->workspace.id.value, "w1");

    // The navigation shows the task's list, then the task; the list becomes the selection.
    fixture.actions.navigate(
        app_logic::TaskRoute{.taskId = "t1", .listId = "l2", .workspaceId = "w1"});
    // The route says "l2" although "t1" is stored in "l1": the selection follows the route as
    // given.
    EXPECT_EQ(fixture.actions.currentTaskListSelection(),
              app_logic::TaskListRoute::Selection{app_logic::TaskListRoute::List{"l2"}});
    EXPECT_TRUE(navigator.taskDetailPresented());
}

// What the call threw; none when it returned.
template <class T>
std::optional<std::exception_ptr> notificationRegistrationFailure(QCoro::Task<T> call) {
    // Any exception is kept, whatever its type, and a returned value is dropped. A caller that
    // cares about the type rethrows the pointer, as the test of failures below does.
    try {
        static_cast<void>(runToCompletion(std::move(call)));
    } catch (...) {
        return std::current_exception();
    }
    return std::nullopt;
}

// A user the cloud fake signs in with Google, and the gRPC-Web peer as the server.
class NotificationRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string failure;
        cloud_ = firebase_adapters::testing::startCloudPeer(failure);
        ASSERT_TRUE(cloud_) << failure;
        server_ = rpc::startGrpcWebPeer(failure);
        ASSERT_TRUE(server_) << failure;
        std::ifstream file(cloud_->configFile());
        nlohmann::json config = nlohmann::json::parse(file);
        config["googleClientId"] = "client-1.apps.example.com";
        harness_.emplace(testing::EnvironmentHarness::Options{.cloudConfig = std::move(config),
                                                              .serverOrigin = server_->host()});
        environment_ = harness_->make();
        // An adapter of its own over the environment's authentication client. The two share that
        // client, so the user signed in through the environment just below is also the one this
        // adapter gives tokens for.
        authentication_ = std::make_shared<firebase_adapters::FirebaseAuthAdapter>(
            environment_->services().authClient);
        // The uid is kept because registerDevice has to be told which user it registers.
        user_ = runToCompletion(
                    environment_->authentication->signInWithCredential(
                        std::make_shared<const firebase_adapters::FirebaseCredential>(
                            firebase_adapters::GoogleCloudCredential{
                                .idToken = R"({"sub":"first"})", .accessToken = "access-first"}),
                        {}))
                    .uid;
    }

    // The loop runs after the release, so that clean-up queued by the environment is done before
    // the harness and the peers go.
    void TearDown() override {
        environment_.reset();
        runtime::runUntilIdle();
    }

    // Builds new actions on each call. A test that wants to watch one object over several calls
    // has to keep the result, as the next one does.
    [[nodiscard]] NotificationStoreActions actions() const {
        return NotificationStoreActions::of(*environment_, authentication_);
    }

    std::unique_ptr<firebase_adapters::testing::CloudPeer> cloud_;
    std::unique_ptr<rpc::GrpcWebPeer> server_;
    std::optional<testing::EnvironmentHarness> harness_;
    std::shared_ptr<AppEnvironment> environment_;
    std::shared_ptr<firebase_adapters::FirebaseAuthAdapter> authentication_;
    std::string user_;
};

TEST_F(NotificationRegistrationTest, EachRegistrationGoesAsBuiltOverATransportOfItsOwn) {
    v1::RegisterDeviceResponse answer;
    answer.set_status(v1::DEVICE_REGISTRATION_STATUS_REGISTERED);
    server_->script({{"RegisterDevice", rpc::PeerBehaviour::answer(answer)}});
    v1::RegisterDeviceRequest request;
    request.set_locale(v1::BOOTSTRAP_LOCALE_JA);
    request.set_notification_permission_status(
        v1::DEVICE_NOTIFICATION_PERMISSION_STATUS_AUTHORIZED);
    request.set_fcm_token("fcm-1");
    // The peer counts connections from its start and others may have come before, so only the
    // difference is compared.
    const std::size_t connectionsBefore = server_->connections();

    // One object makes both calls. Two new connections then show that the transport belongs to the
    // call and not to the object.
    const NotificationStoreActions registering = actions();
    for (int call = 0; call < 2; ++call) {
        const v1::RegisterDeviceResponse response =
            runToCompletion(registering.registerDevice(user_, request, {}));
        EXPECT_EQ(response.status(), v1::DEVICE_REGISTRATION_STATUS_REGISTERED);
    }

    const auto calls = server_->takeCalls();
    ASSERT_EQ(calls.size(), 2U);
    const std::string token = runToCompletion(environment_->authentication->idToken(false));
    for (const auto& call : calls) {
        EXPECT_EQ(call.path, "/taskapp.v1.TaskAppService/RegisterDevice");
        EXPECT_EQ(call.headers.at("authorization"), "Bearer " + token);
        // Compared byte for byte: the locale, the permission status and the token go out as set
        // here, and nothing is added on the way.
        EXPECT_EQ(call.request, request.SerializeAsString());
    }
    EXPECT_EQ(server_->connections() - connectionsBefore, 2U) << "one session per registration";
}

TEST_F(NotificationRegistrationTest, ATokenOrServerFailureFailsTheRegistrationWithThatError) {
    // Another user than the one signed in: the adapter refuses the token, the transport fails
    // the call as it fails every call it could not make, and nothing is sent.
    ASSERT_TRUE(
        notificationRegistrationFailure(authentication_->idToken("someone-else", false, {})));
    const auto failure =
        notificationRegistrationFailure(actions().registerDevice("someone-else", {}, {}));
    // Must hold before the pointer is dereferenced in the rethrow.
    ASSERT_TRUE(failure.has_value());
    try {
        // An exception of another type is not caught here; it leaves the test body, which
        // GoogleTest reports as a failure.
        std::rethrow_exception(*failure);
    } catch (const app_logic::RPCFailure& thrown) {
        // The caller does not see the adapter's own error: a refused token arrives as
        // ServiceUnavailable.
        EXPECT_TRUE(
            std::holds_alternative<app_logic::RPCFailure::ServiceUnavailable>(thrown.reason()));
    }
    EXPECT_TRUE(server_->takeCalls().empty());

    // The server's message reaches the signed-in user's notices and the error is thrown.
    v1::TaskAppErrorDetail detail;
    // Differs on purpose from the status text "internal" below, so the notice can only have taken
    // its words from this detail.
    detail.set_message("Registrations are paused.");
    // Status 13 is INTERNAL in gRPC; the detail travels with it in serialised form under its type
    // name.
    server_->script(
        {{"RegisterDevice", rpc::PeerBehaviour::error(13, "internal",
                                                      {{.typeName = "taskapp.v1.TaskAppErrorDetail",
                                                        .payload = detail.SerializeAsString()}})}});
    EXPECT_TRUE(
        notificationRegistrationFailure(
            actions().registerDevice(
                user_, {},
                {.cancellation = {},
                 .notificationPolicy = runtime::RPCErrorNotificationPolicy::serverMessagesOnly}))
            .has_value());
    // The notice may be posted after the call has thrown, so queued work runs before it is looked
    // for.
    runtime::runUntilIdle();
    const auto shown = environment_->notices->activeNotice();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->message, "Registrations are paused.");
}

}  // namespace notification_store_actions_test
}  // namespace quorla::app
