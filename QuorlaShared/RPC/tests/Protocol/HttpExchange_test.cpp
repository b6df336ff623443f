/*
 * Tests plain HTTP posts and gets below the gRPC layer, with a real network manager, a stub server
 * and a fake clock. An answer larger than the caller's limit still counts as an answer: it keeps
 * its status and headers, is flagged as too large and has no body. The other tests cover
 * redirects, memory use during a long stream and the loss of the network manager during a call.
 */
#include "RPC/Protocol/HttpExchange.h"

#include <sys/resource.h>

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::rpc {
namespace {

constexpr std::uint64_t kExchangeMiB = 1024 * 1024;

// The most memory this process has held at once so far.
std::uint64_t peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes, hence the factor.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

class HttpExchangeTest : public testing::Test {
protected:
    // A limit of nullopt sets no maximum for the answer. The URL is built on each call from the
    // stub server's origin.
    HttpPost post(std::optional<std::size_t> limit) const {
        return {.url = server_.origin() + "/call",
                .headers = {{"authorization", {"Bearer secret"}}},
                .body = "request",
                .timeoutSeconds = 60,
                .maxAnswerBytes = limit};
    }

    QCoro::Task<std::expected<HttpAnswer, NetworkError::Code>> send(
        std::optional<std::size_t> limit) {
        return postOverHttp({.network = &network_, .clock = &clock_}, post(limit), {});
    }

    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    StubHttpServer server_;
};

TEST_F(HttpExchangeTest, ReadsABodyUpToItsLimitAndDropsALongerOne) {
    constexpr std::size_t limit = 1000;
    struct Case {
        const char* name;
        std::size_t size;
        bool withoutLength;
    };
    // An announced length can be judged from the headers, an unannounced one only by counting what
    // arrives. Both ways need the exact boundary: 1000 bytes are kept, 1001 are not.
    const Case cases[] = {
        {"announced, at the limit", limit, false},
        {"announced, one byte over", limit + 1, false},
        {"unannounced, at the limit", limit, true},
        {"unannounced, one byte over", limit + 1, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        server_.respondWith({.status = 200,
                             .headers = {{"X-Kept", "yes"}},
                             .body = std::string(row.size, 'b'),
                             .withoutLength = row.withoutLength});

        const auto answer = runtime::runToCompletion(send(limit));

        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->httpStatus, 200);
        EXPECT_EQ(answer->headers.at("x-kept"), std::vector<std::string>{"yes"});
        EXPECT_EQ(answer->bodyTooLarge, row.size > limit);
        // Past the limit the body is empty, not cut to 1000 bytes, so a partial body cannot be
        // taken for a whole one.
        EXPECT_EQ(answer->body.size(), row.size > limit ? 0 : row.size);
    }
}

TEST_F(HttpExchangeTest, AGetCarriesItsHeadersAloneAndItsAnswerIsBoundedAsAPostsIs) {
    // The limit of 4 is the exact size of "four", which is kept; "fives" is one byte longer and is
    // flagged.
    const HttpGet get{.url = server_.origin() + "/config",
                      .headers = {{"accept", {"application/json"}}},
                      .timeoutSeconds = 60,
                      .maxAnswerBytes = 4};
    const RPCHttpClient http{.network = &network_, .clock = &clock_};
    server_.respondTo("/config", {.status = 200, .headers = {}, .body = "four"});
    server_.respondTo("/moved", {.status = 301, .headers = {{"Location", "/config"}}, .body = {}});

    const auto small = runtime::runToCompletion(getOverHttp(http, get, {}));
    // The new answer may be set only after the first call has completed, since both calls ask for
    // the same path.
    server_.respondTo("/config", {.status = 200, .headers = {}, .body = "fives"});
    const auto large = runtime::runToCompletion(getOverHttp(http, get, {}));
    auto moved = get;
    moved.url = server_.origin() + "/moved";
    const auto redirect = runtime::runToCompletion(getOverHttp(http, moved, {}));

    // Checks that all three calls gave an answer before they are dereferenced; a redirect or a
    // body that is too large is not a network error.
    ASSERT_TRUE(small && large && redirect);
    EXPECT_EQ(small->body, "four");
    EXPECT_TRUE(large->bodyTooLarge);
    EXPECT_EQ(redirect->httpStatus, 301) << "a redirect is the answer, never followed";
    // Three calls, three requests: following the redirect to /config would have added a fourth.
    ASSERT_EQ(server_.requests().size(), 3U);
    EXPECT_EQ(server_.requests()[0].method, "GET");
    EXPECT_EQ(server_.requests()[0].headers.at("accept"), "application/json");
    EXPECT_TRUE(server_.requests()[0].body.empty());
}

TEST_F(HttpExchangeTest, AStreamPastTheLimitIsAbortedWithoutBeingHeld) {
    constexpr std::uint64_t streamed = 100 * kExchangeMiB;
    server_.respondWith({.status = 200,
                         .headers = {},
                         .body = {},
                         .streamedZeroBytes = streamed,
                         .withoutLength = true});
    // The peak never falls, so the difference below is how far this call raised it.
    const auto peakBefore = peakResidentBytes();

    // The limit here is 1 MiB of a 100 MiB stream. The 16 MiB allowed below leave room for buffers
    // but not for holding the whole stream.
    const auto answer = runtime::runToCompletion(send(kExchangeMiB));

    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->bodyTooLarge);
    // By the end of the call the server had sent the bound and what the connection buffers.
    EXPECT_LT(server_.bytesSent(), 16 * kExchangeMiB);
    EXPECT_LT(peakResidentBytes() - peakBefore, 16 * kExchangeMiB);
}

TEST_F(HttpExchangeTest, ACallWhoseHTTPClientGoesAwayEndsCancelled) {
    server_.respondWith({.status = 200, .headers = {}, .body = {}, .hang = true});
    // A manager of its own, so that it can be destroyed during the call while the fixture's stays
    // alive.
    auto network = std::make_unique<QNetworkAccessManager>();
    const RPCHttpClient http{.network = network.get(), .clock = &clock_};

    auto pending = postOverHttp(http, post(std::nullopt), {});
    // Waits until the server has the request, so that the manager is destroyed with the call truly
    // in flight. The server hangs, so no answer can end the call first.
    ASSERT_TRUE(runtime::runUntil([&] { return server_.requests().size() == 1; }));
    network.reset();

    EXPECT_EQ(runtime::runToCompletion(std::move(pending)),
              std::unexpected(NetworkError::Code::cancelled));
    // The same client value is used again after its manager is gone. The new call must end as
    // cancelled too, and the request count still at one shows that nothing more was sent.
    EXPECT_EQ(runtime::runToCompletion(postOverHttp(http, post(std::nullopt), {})),
              std::unexpected(NetworkError::Code::cancelled));
    EXPECT_EQ(server_.requests().size(), 1U);
}

}  // namespace
}  // namespace quorla::rpc
