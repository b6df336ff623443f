/*
 * Sends analytics events through the sink and a MeasurementProtocolAnalyticsClient to the
 * fixture's peer, then reads the recorded posts back and compares them. A test builds its sink
 * from a configuration, runs the sink's calls to completion on the event loop and then waits for a
 * number of posts, because a completed log() does not mean that its post was answered. Taking the
 * recorded calls empties the record, so a later wait sees the later posts alone. Where an event
 * must not be sent, the test logs a second one that must be, and checks that this is the one that
 * arrives.
 */
#include "FirebaseAdapters/Analytics/ProductAnalyticsFirebaseSink.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "CloudPeerTest.h"
#include "Domain/Core/Json.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::ProductAnalyticsDelivery;

class ProductAnalyticsFirebaseSinkTest : public CloudPeerTest {
protected:
    [[nodiscard]] std::unique_ptr<ProductAnalyticsFirebaseSink> makeSink(
        const CloudConfig& config) {
        // The client gets pointers to the fixture's network and clock, so a sink must go before
        // the fixture does; the tests keep theirs in locals.
        return std::make_unique<ProductAnalyticsFirebaseSink>(
            std::make_shared<MeasurementProtocolAnalyticsClient>(
                config, "client-1", rpc::RPCHttpClient{.network = &network, .clock = &clock}));
    }

    // The bodies of the next `count` posts, read as JSON.
    [[nodiscard]] std::vector<nlohmann::json> postedBodies(std::size_t count) {
        // An EXPECT, since ASSERT_TRUE cannot be used in a function that returns a value. After a
        // failed wait the list may be short, so callers assert its size before they index it.
        EXPECT_TRUE(peer_->awaitCalls(count));
        std::vector<nlohmann::json> bodies;
        for (const auto& call : peer_->takeCalls()) {
            bodies.push_back(nlohmann::json::parse(call.request.at("body").get<std::string>()));
        }
        return bodies;
    }

    static void log(ProductAnalyticsFirebaseSink& sink, ProductAnalyticsDelivery delivery) {
        // Completes even while an earlier post hangs, so a test can log several events before the
        // peer has answered the first.
        runtime::runToCompletion(sink.log(std::move(delivery)));
    }

    QNetworkAccessManager network;
};

TEST_F(ProductAnalyticsFirebaseSinkTest, PostsEachEventInOrderWithExactIntegers) {
    const auto sink = makeSink(peer_->config());

    log(*sink, {.name = "opened", .parameters = {}});
    // The largest 64-bit value catches a detour through double: 9223372036854775807 would come
    // back as 9223372036854775808.
    log(*sink, {.name = "counted",
                .parameters = {{"low", std::int64_t{-1}},
                               {"high", std::numeric_limits<std::int64_t>::max()},
                               {"text", std::string("9")}}});

    ASSERT_TRUE(peer_->awaitCalls(2));
    const auto calls = peer_->takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The secret must be percent-encoded in the query: its space becomes %20 and its slash %2F.
    EXPECT_EQ(
        calls[0].metadata.at(":path"),
        std::vector<std::string>{"/mp/collect?measurement_id=G-TEST&api_secret=test%20secret%2F1"});
    EXPECT_EQ(calls[0].metadata.at("content-type"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(nlohmann::json::parse(calls[0].request.at("body").get<std::string>()),
              nlohmann::json::parse(
                  R"({"client_id":"client-1","events":[{"name":"opened","params":{}}]})"));
    const auto counted = nlohmann::json::parse(calls[1].request.at("body").get<std::string>());
    const auto& params = counted.at("events").at(0).at("params");
    // Checked before the value is read, because get() would also convert a floating-point number
    // without complaint.
    EXPECT_TRUE(params.at("low").is_number_integer());
    EXPECT_EQ(params.at("low").get<std::int64_t>(), -1);
    EXPECT_EQ(params.at("high").get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(params.at("text"), "9");
}

TEST_F(ProductAnalyticsFirebaseSinkTest, SendsTheUserIdAndPropertiesOnlyWhileSet) {
    const auto sink = makeSink(peer_->config());

    runtime::runToCompletion(sink->setUserId("user-7"));
    // The value comes first and the property's name second; no value removes the property.
    sink->setUserProperty("pro", "plan");
    sink->setUserProperty("ja", "language");
    log(*sink, {.name = "first", .parameters = {}});
    runtime::runToCompletion(sink->setUserId(std::nullopt));
    sink->setUserProperty(std::nullopt, "plan");
    log(*sink, {.name = "second", .parameters = {}});
    sink->setUserProperty(std::nullopt, "language");
    log(*sink, {.name = "third", .parameters = {}});

    // The posts are read after all the changes, so each body must hold what was set when its event
    // was logged, not the latest state.
    const auto bodies = postedBodies(3);
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0].at("user_id"), "user-7");
    EXPECT_EQ(bodies[0].at("user_properties"),
              nlohmann::json::parse(R"({"plan":{"value":"pro"},"language":{"value":"ja"}})"));
    EXPECT_FALSE(bodies[1].contains("user_id"));
    EXPECT_EQ(bodies[1].at("user_properties"),
              nlohmann::json::parse(R"({"language":{"value":"ja"}})"));
    // With the last property removed the key itself is missing; an empty object would fail here.
    EXPECT_FALSE(bodies[2].contains("user_properties"));
}

TEST_F(ProductAnalyticsFirebaseSinkTest, CollectionOffDropsEventsInsteadOfQueueingThem) {
    const auto sink = makeSink(peer_->config());

    runtime::runToCompletion(sink->setCollectionEnabled(false));
    log(*sink, {.name = "while off", .parameters = {}});
    runtime::runToCompletion(sink->setCollectionEnabled(true));
    log(*sink, {.name = "while on", .parameters = {}});

    // Had the first event been queued, it would be posted once collection is on again, and "while
    // off" would show up here.
    const auto bodies = postedBodies(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].at("events").at(0).at("name"), "while on");
}

TEST_F(ProductAnalyticsFirebaseSinkTest, WithoutAnalyticsInTheConfigurationNothingIsSent) {
    auto withoutAnalytics = peer_->config();
    withoutAnalytics.analytics.reset();
    const auto silent = makeSink(withoutAnalytics);
    const auto sink = makeSink(peer_->config());

    log(*silent, {.name = "unconfigured", .parameters = {}});
    log(*sink, {.name = "configured", .parameters = {}});

    const auto bodies = postedBodies(1);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].at("events").at(0).at("name"), "configured");
}

TEST_F(ProductAnalyticsFirebaseSinkTest, AFailedOrHangingPostIsDroppedAndTheNextOneFollows) {
    // The first post is answered with status 500 and the second gets no answer, so the third can
    // follow only after a timeout.
    peer_->script("collect",
                  {testing::CloudPeerBehaviour::code(500), testing::CloudPeerBehaviour::hang()});
    const auto sink = makeSink(peer_->config());

    log(*sink, {.name = "refused", .parameters = {}});
    log(*sink, {.name = "hanging", .parameters = {}});
    log(*sink, {.name = "after", .parameters = {}});
    const auto first = postedBodies(2);
    // The clock counts milliseconds, hence the factor 1000. It may move only after both posts have
    // arrived, so that the second is already waiting for its answer when the timeout passes.
    clock.advanceBy(MeasurementProtocolAnalyticsClient::kPostTimeoutSeconds * 1000);
    const auto last = postedBodies(1);

    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].at("events").at(0).at("name"), "refused");
    EXPECT_EQ(first[1].at("events").at(0).at("name"), "hanging");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].at("events").at(0).at("name"), "after");
}

}  // namespace
}  // namespace quorla::firebase_adapters
