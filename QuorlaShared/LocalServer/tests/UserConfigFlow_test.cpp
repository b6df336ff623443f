// A display setting changed in the client's own user configuration store reaches the server and
// comes back to another session of the same user (its own account database) through its listener.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalClientSession.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "RPC/Transport/UserConfigServiceTransport.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Secrets/FileSecretBackend.h"
#include "Secrets/KeychainStore.h"
#include "Secrets/UserConfigPendingState.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {
namespace {

using namespace testing;

TEST(UserConfigFlowTest, APaletteChangedInOneSessionReachesTheOtherThroughItsListener) {
    InProcessLocalServer server;
    LocalServerClient client{clientCloudConfig(server.port(), server.documentsPort()),
                             taskAppHost(server.port())};
    const auto uid = client.signUpAnonymously();
    taskapp::v1::BootstrapAccountRequest bootstrap;
    // The account is bootstrapped to completion before the second session synchronizes, so that
    // session starts from an account that exists.
    bootstrap.set_initial_locale(rpc_contract::rpcValue(rpc_contract::BootstrapLocale::en));
    runtime::runToCompletion(client.transport().bootstrapAccount(bootstrap, {}));
    LocalClientSession watching(client);
    watching.synchronize();

    QTemporaryDir secrets;
    ASSERT_TRUE(secrets.isValid());
    // The client owns the clock. The empty deleter lets it pass as a shared pointer without being
    // freed twice, on condition that the client outlives each holder, which the order of
    // declaration gives.
    const auto clock = std::shared_ptr<runtime::Clock>(&client.clock(), [](runtime::Clock*) {});
    // The store receives a plain pointer to this object, so it is declared before the store and
    // destroyed after it.
    app_composition::SupportRequestDiagnosticsSource diagnostics(
        clock, []() -> QCoro::Task<std::int64_t> { co_return 0; });
    auto updates = std::make_shared<rpc::UserConfigServiceTransport>(
        client.host(), client.adapter(),
        std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
        rpc::RPCHttpClient{.network = &client.network(), .clock = &client.clock()},
        client.notices().factory(),
        [](rpc_contract::ClientUpdateRequirement) -> QCoro::Task<void> { co_return; });
    // The pending state is backed by files in the temporary folder, so the test needs no system
    // keychain and its secrets go with the folder.
    app_composition::UserConfigStore store(
        std::make_shared<secrets::UserConfigPendingState>(std::make_shared<secrets::KeychainStore>(
            "app.quorla.tests",
            std::make_shared<secrets::FileSecretBackend>(secrets.path().toStdString()))),
        updates, [] { return std::string("attempt-1"); }, &diagnostics);
    // Starts from "neutral", so that the "sage" set below is a real change and cannot be mistaken
    // for the starting value.
    runtime::runToCompletion(store.start(
        domain::UserId{uid},
        {.surfacePalette = "neutral", .accent = firestore::UserConfigAccent::defaultValue()}));

    store.setPalette("sage", std::nullopt);

    // Waits for an outcome of either kind. A failed update then shows at once in the next line,
    // rather than as a wait that runs out.
    ASSERT_TRUE(runtime::runUntil([&] { return store.lastUpdateSucceeded().has_value(); }));
    EXPECT_EQ(store.lastUpdateSucceeded(), std::optional(true));
    // The sender's success says nothing about the other session, whose copy changes when its
    // listener delivers the document. Until then it may hold no configuration or the earlier
    // palette, so both are waited through.
    ASSERT_TRUE(runtime::runUntil([&] {
        const auto seen = watching.userConfig();
        return seen && seen->display.surfacePalette == "sage";
    }));
    // Compares the whole configuration, so a setting lost or altered on the way fails too, not
    // just the palette.
    EXPECT_EQ(watching.userConfig(), store.effectiveConfig());
    EXPECT_TRUE(client.notices().notices.empty());
    // The store is stopped and offloaded work finished while the client, the transport and the
    // temporary folder still exist.
    store.stop();
    runtime::finishOffloadedWork();
}

}  // namespace
}  // namespace quorla::local_server
