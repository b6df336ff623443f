/*
 * Checks the function that carries the collector's request over HTTP, using Qt's network manager
 * against a local stub server. Each test scripts the server, runs a post to its end and compares
 * what the server received or what came back. The time-out is measured on a fake clock that the
 * test advances, so the wait takes no real time. The last test puts a collector and its storage on
 * top, from token to stored record.
 */
#include "AppComposition/Advertising/AppleAdsInstallAttributionHttpPost.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include "AppComposition/Advertising/AppleAdsInstallAttributionStorage.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace apple_ads_install_attribution_http_post_test {

using Request = AppleAdsInstallAttributionRequest;
using Response = AppleAdsInstallAttributionResponse;

// The two escaped bytes are one non-ASCII character in UTF-8, so a body converted to another
// encoding on the way would not match.
const Request kRequest{.path = "/api/v1/",
                       .headers = {{"Content-Type", "text/plain"}},
                       .body = "token-\xc3\xa9",
                       .timeoutSeconds = 60};

// The post against a real HTTP server on 127.0.0.1, its deadline on a fake clock.
class AppleAdsInstallAttributionHttpPostTest : public ::testing::Test {
protected:
    [[nodiscard]] AppleAdsInstallAttributionCollector::Post post() {
        // The post is given the addresses of the fixture's network manager and clock, so it must
        // not be used after the fixture is gone.
        return makeAppleAdsInstallAttributionPost({.network = &network_, .clock = &clock_},
                                                  server_.origin());
    }

    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    rpc::StubHttpServer server_;
};

TEST_F(AppleAdsInstallAttributionHttpPostTest, PostsTheTokenAsPlainTextAndAnswersTheStatusAndBody) {
    server_.respondTo("/api/v1/",
                      {.status = 200, .headers = {}, .body = R"({"attribution":false})"});

    const Response response = runtime::runToCompletion(post()(kRequest));

    EXPECT_EQ(response, (Response{.statusCode = 200, .body = R"({"attribution":false})"}));
    ASSERT_EQ(server_.requests().size(), 1U);
    const auto& received = server_.requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/api/v1/");
    EXPECT_EQ(received.headers.at("content-type"), "text/plain");
    EXPECT_EQ(received.body, "token-\xc3\xa9");
}

TEST_F(AppleAdsInstallAttributionHttpPostTest, AnyStatusIsAnAnswerAndNoRedirectIsFollowed) {
    struct Case {
        int status;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    const Case cases[] = {
        {404, {}},
        {400, {}},
        {500, {}},
        {302, {{"Location", "/elsewhere"}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.status);
        server_.respondWith({.status = row.status, .headers = row.headers, .body = "b"});

        const Response response = runtime::runToCompletion(post()(kRequest));

        // The 302 comes back as it is, Location header and all, and error statuses are returned,
        // not thrown, so the collector can choose by status.
        EXPECT_EQ(response, (Response{.statusCode = row.status, .body = "b"}));
    }
    // One request for each row: following the redirect would have added a fifth.
    EXPECT_EQ(server_.requests().size(), std::size(cases));
}

TEST_F(AppleAdsInstallAttributionHttpPostTest, ABodyOverTheLimitIsDroppedUnread) {
    // One byte over the limit is enough. The status is still answered and only the body is
    // emptied, with no error thrown.
    server_.respondWith({.status = 200,
                         .headers = {},
                         .body = std::string(kAppleAdsInstallAttributionAnswerLimit + 1, 'x')});

    const Response response = runtime::runToCompletion(post()(kRequest));

    EXPECT_EQ(response, (Response{.statusCode = 200, .body = ""}));
}

// The server took the request: the time-out is its late answer.
TEST_F(AppleAdsInstallAttributionHttpPostTest, NoAnswerWithinTheTimeOutThrowsTimedOut) {
    server_.respondWith({.status = 200, .headers = {}, .body = {}, .hang = true});

    auto pending = post()(kRequest);
    // The network manager is the parent of its replies, which gives the test the one reply in
    // flight without help from the post.
    const auto replies = network_.findChildren<QNetworkReply*>();
    ASSERT_EQ(replies.size(), 1);
    bool sent = false;
    QObject::connect(replies.front(), &QNetworkReply::requestSent, [&sent] { sent = true; });
    // Waits for both ends, as the server can hold the request before the client has signalled it
    // sent. The error code expected below is the one for an answer that did not come.
    ASSERT_TRUE(runtime::runUntil([&] { return server_.requests().size() == 1 && sent; }));
    // 59999 and then 1 make the 60000 milliseconds of timeoutSeconds 60, which pins the exact
    // moment.
    clock_.advanceBy(59999);
    EXPECT_FALSE(pending.isReady());
    clock_.advanceBy(1);

    try {
        runtime::runToCompletion(std::move(pending));
        FAIL() << "no error";
    } catch (const rpc::NetworkError& error) {
        EXPECT_EQ(error.code(), rpc::NetworkError::Code::answerTimedOut);
    }
}

TEST_F(AppleAdsInstallAttributionHttpPostTest, OnlyAnHttpsOriginOrALoopbackOneIsTaken) {
    const rpc::RPCHttpClient http{.network = &network_, .clock = &clock_};
    for (const char* origin : {"http://example.com", "ftp://example.com", "", "example.com"}) {
        SCOPED_TRACE(origin);
        // The origin is checked when the post is made, before any request exists. That a loopback
        // origin is taken is shown by the other tests, which use the server's own.
        EXPECT_THROW(static_cast<void>(makeAppleAdsInstallAttributionPost(http, origin)),
                     std::invalid_argument);
    }
    EXPECT_NO_THROW(
        static_cast<void>(makeAppleAdsInstallAttributionPost(http, "https://example.com")));
}

TEST_F(AppleAdsInstallAttributionHttpPostTest, ACollectorOverThePostStoresTheServersAttribution) {
    server_.respondTo("/api/v1/",
                      {.status = 200,
                       .headers = {},
                       .body = R"({"attribution":true,"campaignId":"+0042","orgId":7})"});
    QTemporaryDir folder;
    auto storage = std::make_shared<AppleAdsInstallAttributionStorage>(
        std::make_shared<shared_preferences::PreferencesFile>(
            std::filesystem::path(folder.path().toStdString()) / "Quorla.ini"));
    AppleAdsInstallAttributionCollector collector(
        storage, []() -> QCoro::Task<std::string> { co_return "the-token"; }, post(),
        [this](double seconds) {
            return clock_.sleep(clock_.nowMilliseconds() + seconds * 1000, {});
        });

    runtime::runToCompletion(collector.collect());

    ASSERT_EQ(server_.requests().size(), 1U);
    EXPECT_EQ(server_.requests()[0].body, "the-token");
    ASSERT_TRUE(storage->current().has_value());
    EXPECT_EQ(storage->current()->campaign, "42");
}

}  // namespace apple_ads_install_attribution_http_post_test
}  // namespace quorla::app_composition
