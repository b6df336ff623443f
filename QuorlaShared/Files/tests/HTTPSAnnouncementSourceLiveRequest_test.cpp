/*
 * Drives the function that liveRequest returns, which sends one announcement request and yields
 * the status, headers and body. A test sets up replies on the stub server, sends a request and
 * runs the event loop until the task ends. Any HTTP status counts as an answer. A body over the
 * limit, a connection that fails, a passed deadline and a cancelled token throw instead, and the
 * tests check the type of the error and, where it has one, its code.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include "Files/AnnouncementHTTPError.h"
#include "Files/AnnouncementRequestFailure.h"
#include "Files/HTTPSAnnouncementSource.h"
#include "FilesTestSupport.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::files {
namespace {

using rpc::StubHttpResponse;

// The largest body that is accepted: exactly this many bytes pass, and one more is refused.
constexpr std::uint64_t kFourMebibytes = 4 * 1024 * 1024;

// The live request function against a real HTTP server on 127.0.0.1; its deadline runs on a fake
// clock.
class LiveAnnouncementRequestTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Nobody moves the clock any more, so tasks still asleep on it are woken by cancelling.
        // The loop then lets them end while the server and the network manager still exist.
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    AnnouncementHTTPRequest get(const std::string& path,
                                std::vector<std::pair<std::string, std::string>> headers = {}) {
        return {.url = server.origin() + path,
                .method = "GET",
                .headers = std::move(headers),
                .timeoutSeconds = 60};
    }

    QCoro::Task<AnnouncementHTTPAnswer> send(AnnouncementHTTPRequest request,
                                             runtime::CancellationToken token = {}) {
        return request_(std::move(request), std::move(token));
    }

    template <class E>
    std::optional<E> errorOf(QCoro::Task<AnnouncementHTTPAnswer> task) {
        return testing::thrownError<E>([&] { (void)runtime::runToCompletion(std::move(task)); });
    }

    rpc::StubHttpServer server;
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    QNetworkAccessManager network;

private:
    // Built from a pointer to network and from clock, so it has to stay below both; it is also
    // destroyed before them.
    AnnouncementRequest request_ = HTTPSAnnouncementSource::liveRequest(&network, clock);
};

TEST_F(LiveAnnouncementRequestTest, AnswersAnyStatusWithItsHeadersAndBody) {
    server.respondTo("/announcements/v1/apple/ja.json",
                     {.status = 200, .headers = {{"ETag", "\"v1\""}}, .body = "{\"a\":1}"});
    server.respondTo("/missing.json", {.status = 404, .body = "gone"});
    server.respondTo("/moved.json",
                     {.status = 302, .headers = {{"Location", server.origin() + "/missing.json"}}});

    const auto ok = runtime::runToCompletion(
        send(get("/announcements/v1/apple/ja.json", {{"If-None-Match", "\"v0\""}})));
    const auto missing = runtime::runToCompletion(send(get("/missing.json")));
    const auto moved = runtime::runToCompletion(send(get("/moved.json")));

    EXPECT_EQ(ok.statusCode, 200);
    // The server sent "ETag"; the answer holds header names in lower case, so lookups must use
    // that form.
    EXPECT_EQ(ok.headers.at("etag"), "\"v1\"");
    EXPECT_EQ(ok.body, "{\"a\":1}");
    EXPECT_EQ(missing.statusCode, 404);
    EXPECT_EQ(missing.body, "gone");
    EXPECT_EQ(moved.statusCode, 302);
    // Three sends made three requests: the redirect came back as an answer, while following it
    // would have added a fourth request for /missing.json.
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].headers.at("if-none-match"), "\"v0\"");
    EXPECT_EQ(server.requests()[2].path, "/moved.json");
}

TEST_F(LiveAnnouncementRequestTest, RefusesABodyOverFourMebibytes) {
    server.respondTo("/exact.json", {.status = 200, .streamedZeroBytes = kFourMebibytes});
    // One byte too many, and the length header already says so.
    server.respondTo("/announced.json", {.status = 200, .streamedZeroBytes = kFourMebibytes + 1});
    // Without a length header the size shows only as the bytes arrive, so the limit has to be
    // applied while reading.
    server.respondTo(
        "/unannounced.json",
        {.status = 200, .streamedZeroBytes = 2 * kFourMebibytes, .withoutLength = true});
    const AnnouncementHTTPError tooLarge{.code = AnnouncementHTTPError::Case::invalidResponse};

    EXPECT_EQ(runtime::runToCompletion(send(get("/exact.json"))).body.size(), kFourMebibytes);
    EXPECT_EQ(errorOf<AnnouncementHTTPError>(send(get("/announced.json"))), tooLarge);
    EXPECT_EQ(errorOf<AnnouncementHTTPError>(send(get("/unannounced.json"))), tooLarge);
}

TEST_F(LiveAnnouncementRequestTest, NoAnswerThrowsTheNetworkError) {
    // Listening and closing again yields a port on which nobody answers, so the connection is
    // refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const auto port = closed.serverPort();
    closed.close();

    const auto failure = errorOf<AnnouncementRequestFailure>(
        send({.url = "http://127.0.0.1:" + std::to_string(port) + "/a.json",
              .method = "GET",
              .headers = {},
              .timeoutSeconds = 60}));

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error(), QNetworkReply::ConnectionRefusedError);
}

TEST_F(LiveAnnouncementRequestTest, GivesUpAtTheDeadlineOnItsClock) {
    server.respondTo("/slow.json", {.hang = true});
    auto waiting = send(get("/slow.json"));
    // The request must have reached the server before the clock moves; otherwise the time could
    // pass before the deadline was set.
    ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == 1; }));

    // The clock counts milliseconds: 60 seconds are 60000, so at 59999 the request still waits and
    // one more ends it.
    clock->advanceBy(59999);
    runtime::runUntilIdle();
    EXPECT_FALSE(waiting.isReady());
    clock->advanceBy(1);

    const auto failure = errorOf<AnnouncementRequestFailure>(std::move(waiting));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error(), QNetworkReply::TimeoutError);
}

TEST_F(LiveAnnouncementRequestTest, ACancelledTokenAbortsTheRequest) {
    server.respondTo("/slow.json", {.hang = true});
    runtime::CancellationSource cancellation;
    auto waiting = send(get("/slow.json"), cancellation.token());
    // Makes sure that the cancellation meets a request already under way; the case below cancels
    // before sending.
    ASSERT_TRUE(runtime::runUntil([&] { return server.requests().size() == 1; }));

    cancellation.cancel();

    EXPECT_TRUE(errorOf<runtime::CancellationError>(std::move(waiting)));
    runtime::CancellationSource early;
    early.cancel();
    EXPECT_TRUE(errorOf<runtime::CancellationError>(send(get("/slow.json"), early.token())));
    // Still the one request from above: with a token cancelled beforehand, nothing was sent.
    EXPECT_EQ(server.requests().size(), 1);
}

}  // namespace
}  // namespace quorla::files
