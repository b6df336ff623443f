// The user-configuration host over real parts: users of the cloud fake's identity service, the
// gRPC-Web peer answering UpdateUserConfig, the local source installed from a real account
// database and a real display settings store.
#include "Quorla/Root/Settings/RootUserConfigHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppLogic/Account/Authentication/AuthenticationUser.h"
#include "AppLogic/UserConfig/UserConfigRPCWire.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "FirebaseAdapters/Auth/FirebaseCredential.h"
#include "FirebaseAdapters/testing/CloudPeer.h"
#include "FirestoreContract/testing/UserConfigSamples.h"
#include "LocalDBModel/SyncStore/UserConfig/LocalUserConfigSnapshotInput.h"
#include "Persistence/UserConfig/UserConfigAccountSession.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/Root/RootPurge.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "Runtime/TaskHandle.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/RecordingDisplaySettings.h"
#include "taskapp/v1/common.pb.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::app {
namespace {

namespace v1 = taskapp::v1;
using app_logic::AuthenticationUser;
using runtime::runToCompletion;
using runtime::runUntil;
using runtime::runUntilIdle;

app_logic::SharedAuthenticationCredential userConfigHostGoogle(const std::string& sub) {
    // The sub ends up in a JSON token such as {"sub":"second"} without escaping, so it must be
    // plain text. Different subs give the tests different users and tokens.
    return std::make_shared<const firebase_adapters::FirebaseCredential>(
        firebase_adapters::GoogleCloudCredential{.idToken = R"({"sub":")" + sub + R"("})",
                                                 .accessToken = "access-" + sub});
}

// The server confirms every update with `config`.
rpc::PeerBehaviour userConfigHostConfirmed(firestore::UserConfig config = {
                                               .userId = domain::UserId{"any"}}) {
    // The answer's configuration is produced by the application's own request encoder, with an
    // empty list of updated fields, so the test needs no second mapping from the model to the
    // wire.
    v1::UpdateUserConfigResponse response;
    *response.mutable_updated()->mutable_config() =
        app_logic::UserConfigRPCWire::request(config, {}).config();
    return rpc::PeerBehaviour::answer(response);
}

// One UpdateUserConfig call: its updated fields and its authorization header.
struct UserConfigHostSent {
    // The fields keep the order in which the request lists them, and the defaulted comparison
    // respects it, so an expected value must name them in that order.
    std::vector<std::string> fields;
    std::string authorization;

    bool operator==(const UserConfigHostSent&) const = default;
};

// GoogleTest finds this function by its name and argument type when a comparison fails. The header
// is cut to 16 characters: "Bearer " takes 7 of them, which leaves 9 of the token, enough to tell
// users apart without flooding the output.
void PrintTo(const UserConfigHostSent& sent, std::ostream* out) {
    for (const std::string& field : sent.fields) {
        *out << field << " ";
    }
    *out << "(" << sent.authorization.substr(0, 16) << ")";
}

class RootUserConfigHostTest : public ::testing::Test {
protected:
    // The peers come first, then the environment that is configured with their addresses, then the
    // observation of its account link, and at last the host that works on all of them.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        std::string failure;
        cloud_ = firebase_adapters::testing::startCloudPeer(failure);
        ASSERT_TRUE(cloud_) << failure;
        server_ = rpc::startGrpcWebPeer(failure);
        ASSERT_TRUE(server_) << failure;
        // Confirmed with a configuration without workspace overrides.
        firestore::UserConfig plain;
        plain.userId = domain::UserId{"any"};
        server_->script({{"UpdateUserConfig", userConfigHostConfirmed(plain)}});
        std::ifstream file(cloud_->configFile());
        nlohmann::json config = nlohmann::json::parse(file);
        config["googleClientId"] = "client-1.apps.example.com";
        harness_.emplace(testing::EnvironmentHarness::Options{.cloudConfig = std::move(config),
                                                              .serverOrigin = server_->host()});
        environment_ = harness_->make();
        // The account link learns about sign-ins and sign-outs through this task. Without it the
        // waits in `signIn` and `signOut` would run out. It uses the environment's link through a
        // raw pointer, so it has to be cancelled before the environment goes.
        observation_ =
            runtime::spawn([link = &environment_->accountLink()](runtime::CancellationToken token) {
                return link->observeAuthentication(std::move(token));
            });
        // The host receives raw pointers to the fixture's display store, local source and
        // diagnostics, and a purge that captures `this`; it must be destroyed while these still
        // exist.
        host_ = std::make_unique<RootUserConfigHost>(
            *environment_,
            RootUserConfigHost::Inputs{.displaySettings = &display_,
                                       .localSource = &source_,
                                       .diagnostics = &diagnostics_,
                                       .purge = [this](std::string userID) -> QCoro::Task<void> {
                                           // The user ID is recorded before it is moved into the
                                           // purge below; afterwards the variable's content can't
                                           // be relied on.
                                           purged_.push_back(userID);
                                           // The counter goes up before the purge can suspend and
                                           // comes down after it has finished. A value of 0
                                           // together with an entry in `purged_` therefore means
                                           // that a purge ran to its end.
                                           ++purgesRunning_;
                                           RootPurgeInputs inputs = rootPurgeInputs(*environment_);
                                           // The purge inputs built from the environment are
                                           // pointed at the fixture's own source, because the
                                           // user's rows live in this test's database.
                                           inputs.userConfigRows = &source_;
                                           QCoro::Task<void> purging = purgeUserConfiguration(
                                               std::move(inputs), std::move(userID));
                                           co_await std::move(purging);
                                           --purgesRunning_;
                                       }});
    }

    void TearDown() override {
        // A purge reads the keychain on the pool and then this fixture's rows.
        EXPECT_TRUE(runUntil([&] { return purgesRunning_ == 0; }));
        // The host is released before the things it points to. The observation is then cancelled
        // and the database sessions are closed, and the environment goes after them. The final run
        // of the loop lets cancelled tasks unwind while the fixture's members still exist.
        host_.reset();
        if (observation_) {
            observation_->cancel();
        }
        for (auto& session : sessions_) {
            session.close();
        }
        environment_.reset();
        runUntilIdle();
    }

    AuthenticationUser signIn(const std::string& sub) {
        const AuthenticationUser user = runToCompletion(
            environment_->authentication->signInWithCredential(userConfigHostGoogle(sub), {}));
        // The sign-in returns once the authentication has the user, but the account link takes the
        // user over through its observation. Waiting for it gives the caller a state in which the
        // host can already see the user.
        EXPECT_TRUE(runUntil([&] {
            const auto& shown = environment_->accountLink().user();
            return shown && shown->uid == user.uid;
        }));
        return user;
    }

    void signOut() {
        environment_->authentication->signOut();
        // As with signing in, the link follows later, so a test that went on at once might still
        // see the old user.
        EXPECT_TRUE(runUntil([&] { return !environment_->accountLink().user(); }));
    }

    // Opens `userID`'s account database, stores `palette` as its synchronised palette when given,
    // and installs the user's live configuration, its reads counted.
    void installSource(const std::string& userID, std::optional<std::string> palette = {}) {
        // The session stays in `sessions_` so that TearDown can close it. The conversion callback
        // reports a failure for any record, because these tests rebuild no task projections.
        sessions_.push_back(persistence::UserConfigAccountSession::open(
            userID, std::nullopt, databases_, [](const local_db::LocalRawDocumentRecord&) {
                return local_db::LocalProjectionRebuildConversion{
                    local_db::LocalDeletableSnapshot<domain::Task>{
                        local_db::LocalSnapshotFailed{"UNUSED"}}};
            }));
        // The reference points into a vector and would dangle after another push, so it is used
        // within this call and not kept.
        const persistence::UserConfigAccountSession& session = sessions_.back();
        if (palette) {
            // The snapshot is written before the projection is observed, so the very first read
            // already finds the palette.
            store(session, userID, *palette);
        }
        const auto driver = session.userConfigDriver();
        auto rows = driver->observeUserConfigProjection(domain::UserId{userID});
        // The original reader is copied into the lambda before the member is replaced. Each read
        // through the installed rows then raises `reads_` and returns the real result.
        rows.reader = [this, reader = rows.reader] {
            ++reads_;
            return reader();
        };
        static_cast<void>(
            source_.install(userID, std::move(rows), []() -> QCoro::Task<void> { co_return; }));
    }

    static void store(const persistence::UserConfigAccountSession& session,
                      const std::string& userID, const std::string& palette) {
        // Starts from the full sample and replaces the user and the palette. The document ID and
        // path are built from the same user ID, so the row belongs to the user whose projection is
        // observed.
        firestore::UserConfig config = firestore::testing::fullUserConfig();
        config.userId = domain::UserId{userID};
        config.display.surfacePalette = palette;
        const auto result = session.userConfigRepository().applyUserConfigSnapshot({
            .conversion = {local_db::LocalSnapshotActive<firestore::UserConfig>{config}},
            .raw = {.documentId = userID,
                    .documentPath = "userConfigs/" + userID,
                    .entityKind = local_db::LocalUserConfigEntityKind::userConfig,
                    .receivedAtMilliseconds = 100,
                    .recordState = local_db::LocalSyncRecordState::active,
                    .taggedPayload = "payload",
                    .updatedAt = {.nanoseconds = 0, .seconds = 7},
                    .workspaceId = std::nullopt},
        });
        ASSERT_TRUE(result);
    }

    // A store can exist before its first read has given it a state, so both are waited for. Tests
    // that dereference the state call this first.
    [[nodiscard]] bool storeStarted() {
        return runUntil([&] { return host_->store() != nullptr && host_->store()->state(); });
    }

    // The updated fields of the `count` UpdateUserConfig calls since the last look, each with
    // its token, once the store has taken the last answer.
    std::vector<UserConfigHostSent> sentUpdates(std::size_t count) {
        EXPECT_TRUE(server_->awaitCalls(count));
        // With a count of 0 there may be no store and no answer to wait for, so just the idle run
        // below applies. It gives an unwanted update time to reach the peer, and the returned list
        // then shows it.
        if (count > 0) {
            EXPECT_TRUE(runUntil([&] {
                return host_->store() != nullptr && host_->store()->lastUpdateSucceeded();
            }));
        }
        runUntilIdle();
        std::vector<UserConfigHostSent> sent;
        // Returns whatever arrived, even if it is more than `count`, so an extra call makes the
        // caller's comparison fail instead of being hidden.
        for (const rpc::PeerCall& call : server_->takeCalls()) {
            v1::UpdateUserConfigRequest request;
            EXPECT_TRUE(request.ParseFromString(call.request));
            sent.push_back({{request.updated_fields().begin(), request.updated_fields().end()},
                            call.headers.at("authorization")});
        }
        return sent;
    }

    std::string bearer() {
        return "Bearer " + runToCompletion(environment_->authentication->idToken(false));
    }

    // Declared before `databases_`, whose initialiser reads the folder's path, and so removed
    // after it.
    QTemporaryDir folder_;
    std::unique_ptr<firebase_adapters::testing::CloudPeer> cloud_;
    std::unique_ptr<rpc::GrpcWebPeer> server_;
    std::optional<testing::EnvironmentHarness> harness_;
    std::shared_ptr<AppEnvironment> environment_;
    std::optional<runtime::TaskHandle<void>> observation_;
    persistence::AccountDatabaseEnvironment databases_ =
        persistence::testing::accountDatabaseTestEnvironment(
            folder_.path().toStdString(),
            std::make_shared<runtime::FakeClock>(1'700'000'000'000.0));
    app_composition::UserConfigLocalSource source_{databases_};
    app_composition::SupportRequestDiagnosticsSource diagnostics_{
        std::make_shared<runtime::FakeClock>(1'700'000'000'000.0),
        []() -> QCoro::Task<std::int64_t> { co_return 0; }};
    ui::DisplaySettingsStore display_{std::make_shared<ui::testing::RecordingDisplaySettings>(),
                                      [] { return std::vector<std::string>{}; }};
    std::vector<persistence::UserConfigAccountSession> sessions_;
    std::vector<std::string> purged_;
    // The purges that have begun and not yet finished. TearDown waits for 0, since a purge still
    // running would reach into destroyed members.
    int purgesRunning_ = 0;
    int reads_ = 0;
    // Declared last and so destroyed first, should TearDown not have released it already.
    std::unique_ptr<RootUserConfigHost> host_;
};

TEST_F(RootUserConfigHostTest, AUserSignedInBeforeTheSessionGetsAStoreOnceTheSourceIsInstalled) {
    const AuthenticationUser user = signIn("first");
    // The host appears with a signed-in user but no installed source. The checks below show that a
    // user alone is not enough for a store.
    host_->appeared(true);
    runUntilIdle();
    EXPECT_EQ(host_->store(), nullptr);
    EXPECT_EQ(environment_->userConfigStore(), nullptr);

    installSource(user.uid, "rose");

    ASSERT_TRUE(storeStarted());
    // The host, the environment and the static registration must all name the same store; a
    // mismatch would let other parts work on a store that the host no longer manages.
    EXPECT_EQ(environment_->userConfigStore(), host_->store());
    ASSERT_TRUE(ActiveUserConfig::current());
    EXPECT_EQ(ActiveUserConfig::current()->userID, user.uid);
    EXPECT_EQ(ActiveUserConfig::current()->store, host_->store());
    EXPECT_EQ(host_->store()->state()->userId().value, user.uid);
    // The first read and the live loop's immediate one: the first snapshot, twice in a row.
    ASSERT_TRUE(runUntil([&] { return reads_ == 2; }));
    runUntilIdle();
    // Checked again after the loop is idle: the wait above ends as soon as the count reaches 2, so
    // a third read would otherwise go unseen.
    EXPECT_EQ(reads_, 2);
    // The palette was put into the database and never set on the display, so it can only have come
    // here through the store.
    EXPECT_EQ(display_.surfacePalette(), design_tokens::SurfacePalette::rose);
}

TEST_F(RootUserConfigHostTest, AnotherUserGetsAStoreOfTheirOwnAndTheFirstIsNotPurged) {
    const AuthenticationUser first = signIn("first");
    installSource(first.uid);
    host_->appeared(true);
    ASSERT_TRUE(storeStarted());
    // A QPointer becomes null when its object is deleted. The check below can thus accept both a
    // deleted store and one that is still there but has no state, without touching freed memory.
    const QPointer<app_composition::UserConfigStore> firstStore = host_->store();

    // The second user signs in over the first, then the session installs their source.
    const AuthenticationUser second = signIn("second");
    // The second user's source is not installed yet, so in this gap there must be no store at all,
    // not the first user's one.
    runUntilIdle();
    EXPECT_EQ(host_->store(), nullptr) << "the first user's store stays in the environment";
    EXPECT_FALSE(firstStore && firstStore->state()) << "the first store was not stopped";
    EXPECT_FALSE(display_.onPaletteChange) << "the first store still gets the display's changes";
    installSource(second.uid);
    ASSERT_TRUE(storeStarted());
    EXPECT_EQ(host_->store()->state()->userId().value, second.uid);

    // One change, one expected update: had both stores still listened to the display, the list
    // would hold two calls or the first user's token.
    display_.setSurfacePalette(design_tokens::SurfacePalette::warm);
    EXPECT_EQ(sentUpdates(1),
              (std::vector<UserConfigHostSent>{{{"display.surfacePalette"}, bearer()}}));
    EXPECT_TRUE(purged_.empty());
}

TEST_F(RootUserConfigHostTest, SigningOutLeavesNoStoreAndPurgesTheUsersConfigurationOnce) {
    const AuthenticationUser user = signIn("first");
    installSource(user.uid, "rose");
    host_->appeared(true);
    ASSERT_TRUE(storeStarted());

    signOut();
    // The test plays the part of the session here, which has to withdraw its source itself.
    // Passing the source's current identity names the installation to be cleared.
    source_.clear(source_.identity());
    ASSERT_TRUE(runUntil([&] { return !purged_.empty() && purgesRunning_ == 0; }));
    // The wait above is over after the first finished purge. Running the loop to idle lets a
    // second one show up in `purged_`, which is compared as a whole.
    runUntilIdle();

    EXPECT_EQ(host_->store(), nullptr);
    EXPECT_EQ(environment_->userConfigStore(), nullptr);
    EXPECT_EQ(purged_, std::vector<std::string>{user.uid});
}

TEST_F(RootUserConfigHostTest, DisplayChangesReachTheStoreWithTheirWorkspaceWhenItIsValid) {
    const AuthenticationUser user = signIn("first");
    installSource(user.uid);
    host_->appeared(true);
    ASSERT_TRUE(storeStarted());
    // The user stays the same throughout, so one token serves all comparisons.
    const std::string token = bearer();

    // Without a workspace a palette change is the user's; an override needs one.
    display_.setSelectedWorkspaceID(std::string());
    display_.setWorkspaceDisplayOverride(true);
    EXPECT_TRUE(sentUpdates(0).empty()) << "an override for no workspace was sent";
    display_.setSurfacePalette(design_tokens::SurfacePalette::sage);
    EXPECT_EQ(sentUpdates(1),
              (std::vector<UserConfigHostSent>{{{"display.surfacePalette"}, token}}));

    // The server now keeps an override for "w1", so the palette is that workspace's.
    server_->script(
        {{"UpdateUserConfig", userConfigHostConfirmed(firestore::testing::fullUserConfig())}});
    // The workspace is selected before the override is switched on, because the override applies
    // to the selected one. Its confirmation must have arrived before the palette changes;
    // `sentUpdates` waits for that.
    display_.setSelectedWorkspaceID(std::string("w1"));
    display_.setWorkspaceDisplayOverride(true);
    EXPECT_EQ(sentUpdates(1).size(), 1U);
    // The same setter as before now yields "workspaceDisplay/w1/surfacePalette" in place of
    // "display.surfacePalette", so the target follows from the selected workspace and the
    // confirmed override.
    display_.setSurfacePalette(design_tokens::SurfacePalette::rose);
    EXPECT_EQ(sentUpdates(1),
              (std::vector<UserConfigHostSent>{{{"workspaceDisplay/w1/surfacePalette"}, token}}));
}

TEST_F(RootUserConfigHostTest, EachActivationRetriesThePendingChangeOnlyWhileAStoreExists) {
    // Nobody is signed in yet, so going inactive and active again finds no store and must cause no
    // call.
    host_->appeared(true);
    host_->applicationStateChanged(false);
    host_->applicationStateChanged(true);
    EXPECT_TRUE(sentUpdates(0).empty());

    // Every send fails with a message, so each attempt ends with its notice.
    v1::TaskAppErrorDetail detail;
    // The message gives the failure a notice, and this notice is what the helper below uses as the
    // sign that an attempt is over.
    detail.set_message("The server is resting.");
    server_->script({{"UpdateUserConfig",
                      rpc::PeerBehaviour::error(13, "internal",
                                                {{.typeName = "taskapp.v1.TaskAppErrorDetail",
                                                  .payload = detail.SerializeAsString()}})}});
    // Waits for one call and its notice, then dismisses the notice. If it stayed, the next round
    // would take it for its own and look at the calls too early. The result is the number of
    // calls, or 0 when none arrived in time.
    const auto failedSends = [this] {
        const bool arrived = server_->awaitCalls(1);
        EXPECT_TRUE(runUntil([&] { return environment_->notices->activeNotice().has_value(); }));
        environment_->notices->dismiss(std::nullopt);
        runUntilIdle();
        return arrived ? server_->takeCalls().size() : 0;
    };
    const AuthenticationUser user = signIn("first");
    installSource(user.uid);
    ASSERT_TRUE(storeStarted());
    display_.setSurfacePalette(design_tokens::SurfacePalette::sage);
    // The rounds below rely on a change that has been sent once and is still unconfirmed, so the
    // test stops here without it.
    ASSERT_EQ(failedSends(), 1U);

    // Two rounds show that a change whose retry failed as well is kept and sent again, not given
    // up after the first retry.
    for (int activation = 1; activation <= 2; ++activation) {
        SCOPED_TRACE(activation);
        host_->applicationStateChanged(false);
        runUntilIdle();
        // Going inactive must send nothing. This also leaves the list empty, so the count after
        // the activation covers that activation alone.
        EXPECT_TRUE(server_->takeCalls().empty()) << "becoming inactive retried";
        host_->applicationStateChanged(true);
        EXPECT_EQ(failedSends(), 1U);
    }
}

}  // namespace
}  // namespace quorla::app
