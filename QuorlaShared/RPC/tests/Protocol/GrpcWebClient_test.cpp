#include "RPC/Protocol/GrpcWebClient.h"

#include <cstdint>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "RPC/Protocol/GrpcWebFraming.h"
#include "RPC/testing/StubHttpServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::rpc {
namespace {

constexpr std::uint64_t kGrpcWebMiB = 1024 * 1024;

// A client of the stub server; each call carries an ID token.
class GrpcWebClientTest : public testing::Test {
protected:
    QCoro::Task<RawUnaryResponse> call() {
        const GrpcWebClient client(
            {.network = &network_, .clock = &clock_},
            {.host = server_.origin(), .timeoutSeconds = 15, .interceptors = {}});
        return client.unary("/taskapp.v1.TaskAppService/LaunchApp", "request",
                            {{"authorization", {"Bearer secret"}}}, {});
    }

    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    StubHttpServer server_;
};

TEST_F(GrpcWebClientTest, ARedirectEndsTheCallAndNothingGoesWhereItPoints) {
    StubHttpServer elsewhere;
    for (const int status : {307, 302}) {
        SCOPED_TRACE(status);
        server_.respondWith({.status = status,
                             .headers = {{"Location", elsewhere.origin() + "/taken"}},
                             .body = {},
                             .hang = false});

        const auto response = runtime::runToCompletion(call());

        ASSERT_FALSE(response.result.has_value());
        EXPECT_EQ(response.statusCode, 2);
        EXPECT_EQ(response.result.error().message, "HTTP status " + std::to_string(status));
    }
    EXPECT_EQ(server_.requests().size(), 2U);
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(GrpcWebClientTest, AnAnswerAnnouncingMoreThanTheLimitIsRefusedAtItsHeaders) {
    // The body never comes: only a refusal at the headers ends the call.
    server_.respondWith({.status = 200,
                         .headers = {{"Content-Type", "application/grpc-web+proto"},
                                     {"Content-Length", std::to_string(100 * kGrpcWebMiB)}},
                         .body = {},
                         .hangAfterHeaders = true});

    const auto response = runtime::runToCompletion(call());

    ASSERT_FALSE(response.result.has_value());
    EXPECT_EQ(response.statusCode, 8);
    EXPECT_EQ(clock_.nowMilliseconds(), 0);
}

TEST_F(GrpcWebClientTest, AnAnswerStreamingPastTheLimitIsAbortedNearIt) {
    constexpr std::uint64_t streamed = 100 * kGrpcWebMiB;
    server_.respondWith({.status = 200,
                         .headers = {{"Content-Type", "application/grpc-web+proto"}},
                         .body = {},
                         .streamedZeroBytes = streamed,
                         .withoutLength = true});

    const auto response = runtime::runToCompletion(call());

    ASSERT_FALSE(response.result.has_value());
    EXPECT_EQ(response.statusCode, 8);
    // By the end of the call the server had sent the bound and what the connection buffers.
    EXPECT_GT(server_.bytesSent(), GrpcWebFraming::kMaxAnswerBodyBytes);
    EXPECT_LT(server_.bytesSent(), GrpcWebFraming::kMaxAnswerBodyBytes + 16 * kGrpcWebMiB);
}

}  // namespace
}  // namespace quorla::rpc
