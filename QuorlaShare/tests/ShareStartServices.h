// A share's start in a test: the cloud peer for the account and the destinations, the gRPC-Web
// peer as the server (the built uploader posts to it), the group folder in a temporary containers
// root with the application's installation id, the runtime configuration naming the server, a
// network the test reports and a clock it moves.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "FirebaseAdapters/testing/CloudDocumentBodies.h"
#include "QuorlaShare/Session/ShareCommandLine.h"
#include "QuorlaShare/Session/ShareNetworkPathSource.h"
#include "QuorlaShare/Session/ShareServices.h"
#include "QuorlaShare/Session/ShareStart.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/BackgroundUpload/ProcessBackgroundTransferService.h"
#include "RPC/Metadata/LinuxSystemInfo.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "ShareTestServices.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"

namespace quorla::share::testing {

// The network as the test reports it.
class ReportedNetworkPaths final : public ShareNetworkPathSource {
public:
    // Only keeps the callback and calls nothing, so no network state reaches the session until the
    // test calls `report` itself. Before a start `report` is empty, and calling it then would
    // throw.
    void start(std::function<void(bool)> given) override { report = std::move(given); }
    void cancel() override { cancelled = true; }

    std::function<void(bool)> report;
    bool cancelled = false;
};

// The server lives as long as the suite, while the folder, services and session belong to one
// test, since GoogleTest builds a new fixture object for each.
class ShareStartTest : public ShareCloudTest {
protected:
    static void SetUpTestSuite() {
        ShareCloudTest::SetUpTestSuite();
        // A failed start leaves `server_` null and its reason in `serverFailure_`, which SetUp
        // prints for each test.
        server_ = rpc::startGrpcWebPeer(serverFailure_);
    }
    static void TearDownTestSuite() {
        server_.reset();
        ShareCloudTest::TearDownTestSuite();
    }

    void SetUp() override {
        ShareCloudTest::SetUp();
        ASSERT_NE(server_, nullptr) << serverFailure_;
        (void)server_->takeCalls();
        services.bundle = bundle;
        services.containersRoot = folder.filePath("containers").toStdString();
        services.preferredLanguages = [] { return std::vector<std::string>{"en-US"}; };
        services.firebase = firebase;
        // Made before the upload sessions, which are created over this object and the same
        // containers root.
        transfers = std::make_unique<rpc::ProcessBackgroundTransferService>(
            QUORLA_UPLOADER_PROGRAM, services.containersRoot);
        services.uploads =
            rpc::BackgroundAIExtractionSessions::create(*transfers, services.containersRoot);
        const std::filesystem::path config = folder.filePath("runtime-config.json").toStdString();
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement. With the host "h:1" it holds {"QuorlaServerBaseURL": "h:1"}.
        std::ofstream(config) << R"({"QuorlaServerBaseURL": ")" << server_->host() << R"("})";
        services.runtimeConfig = {.runtimeConfigFile = config.string()};
        services.http = {.network = &network, .clock = clock.get()};
        services.system = rpc::linuxSystemInfo();
        services.clock = clock;
        services.wallClock = clock;
        // Every call hands out the same `paths` object, so a second observation replaces the
        // callback of the first, while `pathOrigins` keeps one entry per call.
        services.makeNetworkPathSource = [this](const std::string& serverOrigin) {
            pathOrigins.push_back(serverOrigin);
            return paths;
        };
        // Needs the bundle and containers root set above, from which both this folder and the
        // preferences store are located.
        std::filesystem::create_directories(groupFolder());
        storeInstallationID("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    }

    void TearDown() override {
        // The session is null if the test never called `start`. It is stopped first and outlives
        // the loop's remaining work, and offloaded work ends while the services still exist.
        if (session) {
            session->stop();
        }
        runtime::runUntilIdle();
        session.reset();
        runtime::finishOffloadedWork();
    }

    [[nodiscard]] std::filesystem::path groupFolder() const {
        return *runtime::appGroupContainer(services.containersRoot,
                                           *runtime::appGroupIdentifier(services.bundle));
    }

    // Replaces the id that SetUp stored, so a test wanting another one calls this before `start`.
    void storeInstallationID(const std::string& id) {
        shared_preferences::AppGroupPreferencesStore(services.bundle, services.containersRoot)
            .set(QVariant(QString::fromStdString(id)), "quorla.share.installation-id");
    }
    // SetUp stores no mode: a test that does not call this starts without one. The text is written
    // as given, unchecked.
    void storeMode(const std::string& mode) {
        shared_preferences::AppGroupPreferencesStore(services.bundle, services.containersRoot)
            .set(QVariant(QString::fromStdString(mode)), "quorla.share.mode");
    }

    // "u1" with the personal workspace "wP" and its list "p1".
    void putDestinations() {
        using firebase_adapters::testing::peerFields;
        // The ids have to agree across the three documents: the user names "wP", whose member is
        // "u1", and the list lies under "wP".
        peer_->putDocument("users/u1",
                           peerFields(firebase_adapters::testing::userBody("u1", {"wP"}, "wP")));
        peer_->putDocument("workspaces/wP",
                           peerFields(firebase_adapters::testing::workspaceBody(
                               firebase_adapters::testing::sharedWorkspace("wP", {"u1"}))));
        peer_->putDocument("workspaces/wP/lists/p1",
                           peerFields(firebase_adapters::testing::listBody(
                               firebase_adapters::testing::listOf("wP", "p1", "Inbox"))));
    }

    // A new session over `arguments`' items (in the locale of `over`, else `display`), started
    // and run until its start returned.
    void start(const std::vector<std::string>& arguments, ui::DisplaySettingsStore* over = nullptr,
               const std::function<void(ShareSession&)>& before = {}) {
        session = makeSession(over);
        // Runs before the items are set, so items assigned in `before` are overwritten by those
        // from `arguments`.
        if (before) {
            before(*session);
        }
        session->items = shareExtensionItems(parseShareCommandLine(arguments, {})->items);
        bool done = false;
        runtime::spawn([this, &done]() -> QCoro::Task<void> {
            co_await startShare(*session, services);
            done = true;
        });
        // Waits for `startShare` to return, not for work the session carries on afterwards.
        ASSERT_TRUE(runtime::runUntil([&done] { return done; }));
    }

    static inline std::unique_ptr<rpc::GrpcWebPeer> server_;
    static inline std::string serverFailure_;

    QTemporaryDir folder;
    // Declared before `services` and therefore destroyed after it, because `services.uploads` was
    // created over this object.
    std::unique_ptr<rpc::ProcessBackgroundTransferService> transfers;
    std::shared_ptr<ReportedNetworkPaths> paths = std::make_shared<ReportedNetworkPaths>();
    // The server origin each observation of the network was made for.
    std::vector<std::string> pathOrigins;
    // Holds plain pointers to the base fixture's network and clock, which outlive it as base
    // members.
    ShareServices services;
    std::unique_ptr<ShareSession> session;
};

}  // namespace quorla::share::testing
