// The server's public client configuration, over real HTTP on 127.0.0.1: what a user's run takes
// up to use a server it did not start, and that the clients of that configuration work.
#include "LocalServer/ClientConfigRoute.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/Config/AppSemanticVersion.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "Domain/Core/Json.h"
#include "FirebaseAdapters/Config/CloudConfigLookup.h"
#include "FirebaseAdapters/Config/LocalServerLookup.h"
#include "LocalServer/testing/InProcessLocalServer.h"
#include "LocalServer/testing/LocalServerClient.h"
#include "LocalServer/testing/RecordedListen.h"
#include "LocalServer/testing/ServerThreadWait.h"
#include "LocalServer/testing/SignInBrowser.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::local_server {
namespace {

using testing::browse;
using testing::InProcessLocalServer;

// The path comes from the app's own constant, so the test asks where the app asks.
const std::string kRoute(app_logic::kLocalServerClientConfigPath);

// Goes the whole way of a run: take the configuration from the port, read back the files that
// leaves in a folder, then sign up and listen with nothing but those files.
TEST(ClientConfigRouteTest, ARunTakesTheServerUpFromItsAnswerAndItsClientsWork) {
    LocalServerSettings settings;
    // Each value is distinct and differs from a usual default, so a field that is swapped or left
    // at its default shows up in the comparisons.
    settings.projectId = "project-of-the-computer";
    settings.apiKey = "key-of-the-computer";
    settings.signInClientId = "client-of-the-computer";
    settings.invitationOrigin = "https://join.example.org";
    InProcessLocalServer server(std::move(settings));
    QTemporaryDir folder;
    const std::filesystem::path local(folder.path().toStdString());

    // Given just the port and a folder. The two files read further down, cloud-config.json and
    // runtime-config.json, are in that folder once this succeeds.
    const auto taken = firebase_adapters::takeUpLocalServer(server.port(), local);

    ASSERT_TRUE(taken.has_value()) << taken.error().reason;
    EXPECT_EQ(taken->projectId, "project-of-the-computer");
    EXPECT_EQ(taken->apiKey, "key-of-the-computer");
    EXPECT_EQ(taken->databaseId, "(default)");
    EXPECT_EQ(taken->googleClientId, "client-of-the-computer");
    // The ports are compared with those of the running server, as they are not among the settings
    // given above.
    EXPECT_EQ(taken->documentsPort, server.documentsPort());
    EXPECT_EQ(taken->assetsPort, server.assetsPort());
    EXPECT_EQ(taken->invitationWebOrigin, "https://join.example.org");
    // Just the form of the version is checked, so a new version number does not break the test.
    EXPECT_TRUE(app_logic::AppSemanticVersion::parse(taken->serverVersion).has_value());

    // The app's own readers take the files, and a client of them reaches every part of the server.
    const auto cloud = firebase_adapters::loadCloudConfig(
        {.cloudConfigFile = (local / "cloud-config.json").string()});
    const auto runtime = app_logic::RuntimeConfig::fromBundle(
        {.runtimeConfigFile = (local / "runtime-config.json").string()});
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(runtime.serverBaseURL, origin);
    EXPECT_EQ(runtime.invitationWebOrigin, "https://join.example.org");
    // Both endpoints may be absent, so they are checked together before either is dereferenced.
    ASSERT_TRUE(cloud.endpoints.googleAuthorize && cloud.endpoints.googleToken);
    EXPECT_EQ(cloud.endpoints.googleAuthorize->url, origin + "/oauth/authorize");
    EXPECT_EQ(cloud.endpoints.googleToken->url, origin + "/oauth/token");
    EXPECT_EQ(cloud.googleClientId, "client-of-the-computer");
    // The client gets its endpoints from the loaded files and not from the server object, so a
    // wrong address in them fails the steps below.
    testing::LocalServerClient client(cloud, runtime.serverBaseURL);
    const auto uid = client.signUpAnonymously();
    // The new account listens to its own user document.
    const auto listen = testing::listenRaw(client, testing::documentTarget(client, "users/" + uid));
    // A consistent token means the listen has delivered a complete state, not merely that a
    // connection was opened.
    EXPECT_TRUE(runtime::runUntil([&] { return !listen->consistentTokens().empty(); }))
        << "the documents answer on the port the configuration names";
    // Cancelling does not end the stream on the server at once, because its threads do that on
    // their own time. The wait makes sure that no stream is left open when the server is
    // destroyed.
    listen->stop.cancel();
    EXPECT_TRUE(
        testing::runUntilServerThreads([&] { return server.server().openListenStreams() == 0; }));
}

TEST(ClientConfigRouteTest, OnlyAGetOfTheRouteIsAnsweredAndNeverToAWebPage) {
    InProcessLocalServer server;

    const auto answer = browse(server.port(), "GET", kRoute);
    const auto posted = browse(server.port(), "POST", kRoute);
    // The same request as the first but for the Origin header a browser adds for a page, so the
    // 403 below can come from nothing else.
    const auto fromAPage =
        browse(server.port(), "GET", kRoute, {{"Origin", "https://evil.example"}});

    EXPECT_EQ(answer.status, 200);
    // A missing header is a null pointer, so its presence is asserted before its value is read.
    ASSERT_NE(answer.header("content-type"), nullptr);
    EXPECT_EQ(*answer.header("content-type"), "application/json; charset=utf-8");
    ASSERT_NE(answer.header("cache-control"), nullptr);
    EXPECT_EQ(*answer.header("cache-control"), "no-store");
    // The body must be accepted by the reader the app uses, which checks more than that it is
    // JSON.
    EXPECT_TRUE(app_logic::readLocalServerClientConfig(answer.body).has_value()) << answer.body;
    // Nothing of the signing key, the store or the data folder is in it.
    for (const auto& secret : {std::string("identity.key"), server.dataFolder().string()}) {
        // The body is streamed without the usual message so that a failure names the text that was
        // found.
        EXPECT_EQ(answer.body.find(secret), std::string::npos) << secret;
    }
    // The path exists but takes no POST, hence 405 and not 404.
    EXPECT_EQ(posted.status, 405);
    EXPECT_EQ(fromAPage.status, 403);
}

}  // namespace
}  // namespace quorla::local_server
