// The launch's analytics over a real environment and the real measurement-protocol sink, whose
// posts a loopback HTTP server records: the data settings' consent reaches the secure store, and
// what the relay reports goes out with the live context.
#include "Quorla/QuorlaApp/LaunchAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include <QNetworkAccessManager>
#include <nlohmann/json.hpp>

#include "AppComposition/Analytics/ProductAnalyticsRelay.h"
#include "AppComposition/Analytics/ProductAnalyticsStore.h"
#include "AppLogic/Config/ClientMetadata.h"
#include "AppLogic/Config/ClientMetadataProviding.h"
#include "AppLogic/SecureStore/SecureStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/testing/EnvironmentHarness.h"
#include "Quorla/testing/QuorlaProcess.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Settings/Data/SettingsDataStore.h"

namespace quorla::app {
namespace launch_analytics_test {

using app_logic::ProductEvent;

// Overrides the analytics keys of the test process's closed configuration. The measurement ID and
// the secret set here are the ones expected in the query string of the recorded post.
nlohmann::json launchAnalyticsCloudConfig(const std::string& collector) {
    nlohmann::json config = testing::QuorlaProcess::closedCloudConfig();
    config["analytics"] = {{"measurementId", "G-LAUNCH"}, {"apiSecret", "launch-secret"}};
    config["endpoints"]["analytics"] = collector;
    return config;
}

// Builds the analytics as a launch would: parse the configuration, make the sink, make the store
// over the environment, then connect the two. Member order matters. The collector comes first
// because its origin goes into the harness's configuration, and all members exist before the
// constructor's body uses them.
class LaunchAnalyticsTest : public ::testing::Test {
protected:
    LaunchAnalyticsTest() {
        // The configuration is dumped to text and parsed again, because the sink takes the parsed
        // form and not the JSON.
        const auto config = firebase_adapters::parseCloudConfig(
            launchAnalyticsCloudConfig(collector.origin()).dump());
        EXPECT_TRUE(config.has_value());
        analytics = makeLaunchAnalytics(
            environment, makeLaunchAnalyticsSink(*config, *environment,
                                                 {.network = &network, .clock = &harness.clock()}));
        // Both paths of the first test rest on this call: the data settings reach the store's
        // consent, and the shared relay's reports reach the store.
        connectLaunchAnalytics(*environment, analytics);
    }

    rpc::StubHttpServer collector;
    testing::EnvironmentHarness harness{
        {.cloudConfig = launchAnalyticsCloudConfig(collector.origin())}};
    // The sink gets a pointer to this manager. It is declared before the environment and the
    // analytics, so it is destroyed after them.
    QNetworkAccessManager network;
    std::shared_ptr<AppEnvironment> environment = harness.make();
    std::shared_ptr<app_composition::ProductAnalyticsStore> analytics;
};

TEST_F(LaunchAnalyticsTest, TheDataSettingsConsentIsKeptAndEventsGoOutWithTheLiveContext) {
    // Read before anything is sent, to be compared with what the post carries.
    const std::string installation = environment->metadataProvider->get().installationId();
    const std::string version = environment->metadataProvider->get().appVersion();

    // Consent is turned off first, so that the tracked event is refused with `disabled`. Were it
    // queued instead, it would go out ahead of sync_completed once consent is on, and the event
    // name check below would fail.
    runtime::runToCompletion(environment->settingsData->setAnalyticsConsent(false));
    EXPECT_EQ(runtime::runToCompletion(
                  analytics->track(ProductEvent{ProductEvent::OnboardingCompleted{}})),
              app_logic::ProductAnalyticsTrackResult::disabled);
    runtime::runToCompletion(environment->settingsData->setAnalyticsConsent(true));
    EXPECT_TRUE(environment->settingsData->analyticsEnabled());
    ASSERT_TRUE(analytics->consent().has_value());
    EXPECT_TRUE(analytics->consent()->enabled);
    // Reads the secure store directly, since the store's own consent() could be right in memory
    // with nothing kept.
    const auto stored = runtime::runToCompletion(
        environment->secureStore->get("quorla.product-analytics-consent.v1"));
    ASSERT_TRUE(stored.has_value());
    // Both sides are parsed, so key order and spacing in the stored text don't matter.
    EXPECT_EQ(nlohmann::json::parse(*stored),
              nlohmann::json::parse(R"({"enabled":true,"version":1})"));

    // Reported through the shared relay rather than with analytics->track(), to cover the
    // connection made in the fixture.
    app_composition::ProductAnalyticsRelay::shared()->report(
        ProductEvent{ProductEvent::SyncCompleted{}});
    // Nothing returned by the report is awaited here, so the event loop runs until the collector
    // has a post.
    ASSERT_TRUE(runtime::runUntil([&] { return !collector.requests().empty(); }));
    const rpc::StubHttpRequest& post = collector.requests().front();
    EXPECT_EQ(post.path, "/mp/collect?measurement_id=G-LAUNCH&api_secret=launch-secret");
    const nlohmann::json body = nlohmann::json::parse(post.body);
    // The installation ID appears twice in a post: here as the client, and again among the event's
    // parameters.
    EXPECT_EQ(body.at("client_id"), installation);
    EXPECT_FALSE(body.contains("user_id")) << "nobody is signed in";
    const nlohmann::json& event = body.at("events").at(0);
    EXPECT_EQ(event.at("name"), "sync_completed") << "the event tracked while off never goes";
    const nlohmann::json& parameters = event.at("params");
    EXPECT_EQ(parameters.at("installation_id"), installation);
    EXPECT_EQ(parameters.at("platform"), "macos") << "the desktop client's platform";
    // Both version parameters carry the one app version from the metadata.
    EXPECT_EQ(parameters.at("app_version"), version);
    EXPECT_EQ(parameters.at("runtime_version"), version);
    EXPECT_EQ(parameters.at("locale"), "en");
    EXPECT_FALSE(parameters.contains("workspace_id")) << "the account is not ready";
}

TEST_F(LaunchAnalyticsTest, TheContextKeepsNoEnvironmentAlive) {
    // Consent must be on. With it off, track() would answer `disabled`, as in the test above, and
    // the missing environment might go unnoticed.
    runtime::runToCompletion(environment->settingsData->setAnalyticsConsent(true));
    // Drops the fixture's reference while the analytics lives on. The throw shows that the context
    // does not keep the environment alive and reports its absence as an error when an event needs
    // it.
    environment.reset();
    EXPECT_THROW(
        runtime::runToCompletion(analytics->track(ProductEvent{ProductEvent::SyncCompleted{}})),
        std::runtime_error);
}

}  // namespace launch_analytics_test
}  // namespace quorla::app
