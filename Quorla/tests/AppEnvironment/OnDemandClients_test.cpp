// The environment's clients made on demand, and its sign-out store, with users of the cloud fake's
// identity service and the gRPC-Web peer standing for the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/BootstrapStore.h"
#include "AppComposition/ClientUpdateGateStore.h"
#include "AppComposition/testing/NotificationStoreHarness.h"
#include "AppLogic/AIExtraction/AIExtractionDirectClient.h"
#include "AppLogic/AIExtraction/AIExtractionFailure.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Deletion/AccountDeletionPorts.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/RPCPolicy/TaskAppRPC.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/BackgroundUpload/ProcessBackgroundTransferService.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "Runtime/BundleInfo.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeStore.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/app.pb.h"
#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::app {
namespace {

namespace v1 = taskapp::v1;
using app_logic::AuthAdapterError;
using app_logic::AuthenticationUser;
using runtime::runToCompletion;

constexpr int kFailedPrecondition = 9;
constexpr int kInternal = 13;

// A Google credential of the federated identity `sub`, as the cloud fake takes it.
app_logic::SharedAuthenticationCredential onDemandGoogle(const std::string& sub) {
    // The ID token is plain JSON and `sub` goes in unescaped, so it must not contain quotes or
    // backslashes. For "first" the pair is {"sub":"first"} and access-first.
    return std::make_shared<const firebase_adapters::FirebaseCredential>(
        firebase_adapters::GoogleCloudCredential{.idToken = R"({"sub":")" + sub + R"("})",
                                                 .accessToken = "access-" + sub});
}

// Version and store URL travel in the detail, not in the status, and the gate is expected to show
// both. The type name has to name the very message that is serialized as payload, or the receiver
// could not decode it.
rpc::PeerBehaviour onDemandUpdateRequired() {
    v1::TaskAppErrorDetail detail;
    detail.set_reason(v1::TASK_APP_ERROR_REASON_CLIENT_UPDATE_REQUIRED);
    detail.set_minimum_supported_app_version("2.0.0");
    detail.set_store_url("https://example.invalid/app");
    return rpc::PeerBehaviour::error(
        kFailedPrecondition, "update required",
        {{.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = detail.SerializeAsString()}});
}

// A failure whose detail carries a message for the user.
rpc::PeerBehaviour onDemandServerMessage(const std::string& message) {
    v1::TaskAppErrorDetail detail;
    detail.set_message(message);
    return rpc::PeerBehaviour::error(
        kInternal, "internal",
        {{.typeName = "taskapp.v1.TaskAppErrorDetail", .payload = detail.SerializeAsString()}});
}

// Whatever the call threw, or none.
template <class T>
std::optional<std::string> onDemandFailure(QCoro::Task<T> task) {
    // The tests mostly use the result as a yes or no: an exception with an empty text still gives
    // a filled optional, so it counts as a failure. Something thrown that is not a std::exception
    // is not caught here.
    try {
        static_cast<void>(runToCompletion(std::move(task)));
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Finishes at once and keeps nothing of what it is given; the test only compares its pointer with
// the one the environment hands back.
class RecordingDirectClient final : public app_logic::AIExtractionDirectClient {
public:
    QCoro::Task<void> submit(domain::WorkspaceId, domain::ListId, rpc_contract::AIExtractionInput,
                             std::string, sync::TaskCreationOrigin,
                             runtime::CancellationToken) override {
        co_return;
    }
};

// Gives each test a fresh environment whose identity service, server and upload folder are its
// own. A test first scripts the server's answers, then signs a user in, makes calls through the
// environment and looks at what the server received or which state the stores show.
class OnDemandClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(uploadsFolder_.isValid());
        std::string failure;
        // Both peers have to be running before the harness is built, because the configuration
        // file and the server's origin come from them. A failed assertion here also keeps the test
        // body from running, so the bodies need no null checks.
        cloud_ = firebase_adapters::testing::startCloudPeer(failure);
        ASSERT_TRUE(cloud_) << failure;
        server_ = rpc::startGrpcWebPeer(failure);
        ASSERT_TRUE(server_) << failure;
        // Without an app group in the bundle info this path is the root itself, so the uploader
        // test checks separately that the group is not empty.
        std::filesystem::create_directories(containersRoot() / appGroup());
        std::ifstream file(cloud_->configFile());
        nlohmann::json config = nlohmann::json::parse(file);
        // The application's Google sign-in needs a client; the tests hand credentials in.
        config["googleClientId"] = "client-1.apps.example.com";
        harness_.emplace(testing::EnvironmentHarness::Options{.cloudConfig = std::move(config),
                                                              .serverOrigin = server_->host(),
                                                              .backgroundUploads = uploads_});
        environment_ = harness_->make();
    }

    // Lets go of the environment while the peers and the harness still exist, then runs the loop
    // so that work queued by its end is done before the fixture's members are destroyed.
    void TearDown() override {
        environment_.reset();
        runtime::runUntilIdle();
    }

    [[nodiscard]] std::filesystem::path containersRoot() const {
        return uploadsFolder_.path().toStdString();
    }
    [[nodiscard]] static std::string appGroup() {
        return runtime::BundleInfo::main().text(runtime::kAppGroupInfoKey).value_or("");
    }

    // The returned user's uid, not `googleSub`, is the ID the tests pass on to the environment.
    AuthenticationUser signIn(const std::string& googleSub) {
        return runToCompletion(
            environment_->authentication->signInWithCredential(onDemandGoogle(googleSub), {}));
    }
    // Reads the token of whoever is signed in now, so a comparison has to be made before the next
    // sign-in or sign-out.
    std::string currentToken() {
        return runToCompletion(environment_->authentication->idToken(false));
    }
    // The bearer token of the only call the server received since the last look.
    std::string onlyCallsToken() {
        const auto calls = server_->takeCalls();
        // A wrong count marks the test as failed but does not stop it, hence the guard against
        // front() on an empty list below. With several calls the first one's token is returned.
        EXPECT_EQ(calls.size(), 1U);
        return calls.empty() ? std::string() : calls.front().headers.at("authorization");
    }

    // Before the environment: its uploads live in the test's folder and run the real uploader.
    QTemporaryDir uploadsFolder_;
    // Members are initialized in the order they are declared: the folder must exist before
    // containersRoot() is read here, and this service before the sessions that take it.
    rpc::ProcessBackgroundTransferService uploadService_{QUORLA_UPLOADER_PROGRAM, containersRoot()};
    std::shared_ptr<rpc::BackgroundAIExtractionSessions> uploads_ =
        rpc::BackgroundAIExtractionSessions::create(uploadService_, containersRoot());
    // Declared before the harness and the environment, so the peers are destroyed after them.
    std::unique_ptr<firebase_adapters::testing::CloudPeer> cloud_;
    std::unique_ptr<rpc::GrpcWebPeer> server_;
    std::optional<testing::EnvironmentHarness> harness_;
    std::shared_ptr<AppEnvironment> environment_;
};

TEST_F(OnDemandClientsTest, AFeatureClientWithoutAUserSendsTheTokenOfWhoeverIsSignedInAtTheCall) {
    server_->script({{"*", onDemandServerMessage("The server is resting.")}});
    signIn("first");
    // The missing user ID leaves the token open until a call is made, but whom a notice is meant
    // for is settled here, while the first user is signed in.
    const auto client = environment_->featureRPCFactory()(*environment_, std::nullopt);

    // Another user signs in before the call: the call carries that user's token, but the notice
    // belonged to the first user, who is gone, so nobody sees it.
    environment_->authentication->signOut();
    signIn("second");
    ASSERT_TRUE(onDemandFailure(client->pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));
    EXPECT_EQ(onlyCallsToken(), "Bearer " + currentToken());
    // The loop is run dry before looking, since a notice still on its way would make its absence
    // prove nothing.
    runtime::runUntilIdle();
    EXPECT_FALSE(environment_->notices->activeNotice().has_value());

    // A client made now reports to the user signed in now.
    const auto later = environment_->featureRPCFactory()(*environment_, std::nullopt);
    ASSERT_TRUE(onDemandFailure(later->pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));
    runtime::runUntilIdle();
    const auto shown = environment_->notices->activeNotice();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->message, "The server is resting.");
}

TEST_F(OnDemandClientsTest, AUsersFeatureClientNeverSendsAnotherUsersToken) {
    server_->script({{"*", rpc::PeerBehaviour::answer(v1::PushTaskMutationsResponse{})}});
    const AuthenticationUser first = signIn("first");
    // Bound to the first user's uid, unlike a client made with no user ID, so a later change of
    // user makes its calls fail.
    const auto client = environment_->featureRPCFactory()(*environment_, first.uid);

    EXPECT_FALSE(onDemandFailure(client->pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));
    EXPECT_EQ(onlyCallsToken(), "Bearer " + currentToken());

    environment_->authentication->signOut();
    signIn("second");
    EXPECT_TRUE(onDemandFailure(client->pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));
    // The first call was already taken by onlyCallsToken, so an empty list shows that the refusal
    // came before anything was sent.
    EXPECT_TRUE(server_->takeCalls().empty()) << "a call went out with the second user's token";
}

TEST_F(OnDemandClientsTest, AFeatureClientsUpdateRequiredAnswerBlocksTheGate) {
    // The launch call gets a good answer, so the gate can open first and only the feature call
    // reports the required update.
    server_->script({{"LaunchApp", rpc::PeerBehaviour::answer(v1::LaunchAppResponse{})},
                     {"PushTaskMutations", onDemandUpdateRequired()}});
    runToCompletion(environment_->updateGate->start());
    runtime::runUntilIdle();
    // Without this check a gate that was blocked from its start would pass the test too.
    ASSERT_EQ(environment_->updateGate->state(),
              app_logic::ClientUpdateGateState{app_logic::ClientUpdateGateState::Ready{}});
    const AuthenticationUser user = signIn("first");

    ASSERT_TRUE(onDemandFailure(environment_->featureRPCFactory()(*environment_, user.uid)
                                    ->pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));
    runtime::runUntilIdle();

    // Comparing the whole state shows that the version and the URL were read from the answer's
    // detail. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        environment_->updateGate->state(),
        (app_logic::ClientUpdateGateState{app_logic::ClientUpdateGateState::Blocked{
            {.minimumSupportedAppVersion = "2.0.0", .storeUrl = "https://example.invalid/app"}}}));
}

TEST_F(OnDemandClientsTest, TheApplicationClientsUpdateRequiredAnswerBlocksTheGate) {
    // LaunchApp has an answer of its own so that the gate becomes ready; the star entry stands for
    // the other methods, whichever of them the start-up calls.
    server_->script({{"LaunchApp", rpc::PeerBehaviour::answer(v1::LaunchAppResponse{})},
                     {"*", onDemandUpdateRequired()}});
    runToCompletion(environment_->updateGate->start());
    runtime::runUntilIdle();
    signIn("first");

    // A user without account data on this device: the start-up asks the server.
    static_cast<void>(
        runToCompletion(environment_->bootstrap->start(rpc_contract::BootstrapLocale::en)));
    runtime::runUntilIdle();

    EXPECT_TRUE(std::holds_alternative<app_logic::ClientUpdateGateState::Blocked>(
        environment_->updateGate->state().value));
}

TEST_F(OnDemandClientsTest, ASignOutTakesBackExactlyTheAccountsNotice) {
    server_->script({{"*", onDemandServerMessage("The server is resting.")}});
    const AuthenticationUser user = signIn("first");
    ASSERT_TRUE(onDemandFailure(environment_->featureRPCFactory()(*environment_, user.uid)
                                    ->pushTaskMutations(v1::PushTaskMutationsRequest{}, {})));
    runtime::runUntilIdle();
    const auto accounts = environment_->notices->activeNotice();
    // The notice has to be there first, or its absence after the invalidation would say nothing.
    ASSERT_TRUE(accounts.has_value());

    // Calls the scope directly and signs nobody out, so the notice goes because of the
    // invalidation and not because the user changed.
    environment_->rpcErrorSession->invalidate();
    runtime::runUntilIdle();
    EXPECT_FALSE(environment_->notices->activeNotice().has_value());
}

TEST_F(OnDemandClientsTest, TheDirectClientHandsTheSignedInUsersExtractionToTheUploader) {
    // True only for a failure of the kind Failed. A client that is made after all, or a failure of
    // another kind, gives false, and an exception of another type leaves the lambda and fails the
    // test.
    const auto refused = [this] {
        try {
            static_cast<void>(environment_->makeDirectAIClient());
        } catch (const app_logic::AIExtractionFailure& failure) {
            return failure.is<app_logic::AIExtractionFailure::Failed>();
        }
        return false;
    };
    EXPECT_TRUE(refused()) << "nobody is signed in";

    ASSERT_FALSE(appGroup().empty());
    // Scripted before the submission, because the uploader's request can arrive at any time after
    // it.
    server_->script(
        {{"CreateTasksFromAI", rpc::PeerBehaviour::answer(v1::CreateTasksFromAIResponse{})}});
    signIn("first");
    const auto client = environment_->makeDirectAIClient();
    runToCompletion(client->submit(domain::WorkspaceId{"w1"}, domain::ListId{"l1"},
                                   rpc_contract::AIExtractionText{"buy milk"}, "en",
                                   sync::TaskCreationOrigin::ai, {}));

    // The upload goes on in its own process, with the user's token.
    ASSERT_TRUE(server_->awaitCalls(1));
    const auto calls = server_->takeCalls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls.front().path, "/taskapp.v1.TaskAppService/CreateTasksFromAI");
    EXPECT_EQ(calls.front().headers.at("authorization"), "Bearer " + currentToken());
}

TEST_F(OnDemandClientsTest, AnInstalledDirectClientFactoryIsUsedWhoeverIsSignedIn) {
    // Attached before the first factory is installed, so that both installations are counted; the
    // clients made in between must add nothing.
    QSignalSpy changed(environment_.get(), &AppEnvironment::directAIClientFactoryChanged);
    const auto installed = std::make_shared<RecordingDirectClient>();
    environment_->setDirectAIClientFactory([installed] { return installed; });
    // Nobody is signed in, which the built-in way refuses, yet the installed factory is asked and
    // its very object comes back.
    EXPECT_EQ(environment_->makeDirectAIClient(), installed);

    environment_->setDirectAIClientFactory(
        []() -> std::shared_ptr<app_logic::AIExtractionDirectClient> {
            throw std::runtime_error("no uploads today");
        });
    // The factory's own exception reaches the caller, with no fallback to the built-in client.
    EXPECT_THROW(static_cast<void>(environment_->makeDirectAIClient()), std::runtime_error);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(OnDemandClientsTest, AGoogleUserGetsOneSignOutStoreOnceNotificationsAreInstalled) {
    const AuthenticationUser user = signIn("first");
    int purgesMade = 0;
    // Counts how often a sign-out store is really built, since the environment asks for the purge
    // port when it makes one. It refers to locals of this test, so it must not be called after the
    // test ends.
    const auto purge = [&](const std::string& userID) {
        EXPECT_EQ(userID, user.uid);
        ++purgesMade;
        return std::shared_ptr<app_logic::AccountDeletionLocalPurgePort>();
    };
    try {
        static_cast<void>(environment_->signOutStore(purge));
        ADD_FAILURE() << "a sign-out store before the notification store";
    } catch (const AuthAdapterError& error) {
        EXPECT_TRUE(error.is<AuthAdapterError::Configuration>());
    }
    // The missing notification store is found before the purge port is asked for, so the failed
    // attempt leaves nothing half made.
    EXPECT_EQ(purgesMade, 0);

    app_composition::testing::NotificationStoreHarness notifications;
    environment_->setNotificationStore(notifications.store);
    app_composition::SignOutStore& first = environment_->signOutStore(purge);
    app_composition::SignOutStore& again = environment_->signOutStore(purge);
    // Compares addresses: the second call hands out the existing store, and the count of 1 shows
    // that no second purge port was made for it.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(purgesMade, 1);
    EXPECT_EQ(environment_->signOut(), &first);
    EXPECT_EQ(environment_->signOutUserID(), user.uid);

    // From here on the environment no longer reports the store, so `first` and `again` must not be
    // used any more.
    environment_->finishAccountExit();
    EXPECT_EQ(environment_->signOut(), nullptr);
    static_cast<void>(environment_->signOutStore(purge));
    EXPECT_EQ(purgesMade, 2) << "a finished exit builds a new store";
    // Runs queued work while the local notification harness still exists; the run in TearDown
    // comes only after it is destroyed.
    runtime::runUntilIdle();
}

}  // namespace
}  // namespace quorla::app
