/*
 * Runs unary gRPC-Web calls through a real network manager against servers on the loopback
 * interface, and checks how redirects, oversized answers and missed deadlines end. Each call is a
 * coroutine task that the test completes by driving the event loop. Deadlines follow a fake clock,
 * so no time passes for a call until the test advances it. The last test also checks which
 * failures count as being offline.
 */
#include "RPC/Protocol/GrpcWebClient.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <QNetworkAccessManager>

#include "RPC/Protocol/GrpcWebFraming.h"
#include "RPC/Protocol/NetworkError.h"
#include "RPC/Transport/RPCErrorClassification.h"
#include "RPC/testing/RequestBodySent.h"
#include "RPC/testing/StubHttpServer.h"
#include "RPC/testing/UnreadServer.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::rpc {
namespace {

constexpr std::uint64_t kGrpcWebMiB = 1024 * 1024;

// A client of the stub server; each call carries an ID token.
class GrpcWebClientTest : public testing::Test {
protected:
    // An empty host stands for the stub server's own origin. The timeout of 15 seconds is what the
    // deadline test steps over with advanceBy(15'000), so the two must change together.
    QCoro::Task<RawUnaryResponse> call(std::string host = {}, std::string request = "request") {
        const GrpcWebClient client({.network = &network_, .clock = &clock_},
                                   {.host = host.empty() ? server_.origin() : host,
                                    .timeoutSeconds = 15,
                                    .interceptors = {}});
        return client.unary("/taskapp.v1.TaskAppService/LaunchApp", std::move(request),
                            {{"authorization", {"Bearer secret"}}}, {});
    }

    // Calls receive plain addresses of the manager and the clock, so both have to live until the
    // task has finished.
    QNetworkAccessManager network_;
    runtime::FakeClock clock_;
    StubHttpServer server_;
};

TEST_F(GrpcWebClientTest, ARedirectEndsTheCallAndNothingGoesWhereItPoints) {
    StubHttpServer elsewhere;
    // A 307 asks for the same method and body again, while clients commonly turn a 302 into a GET.
    // Neither may be followed, since the call carries a token meant for the first server only.
    for (const int status : {307, 302}) {
        SCOPED_TRACE(status);
        server_.respondWith({.status = status,
                             .headers = {{"Location", elsewhere.origin() + "/taken"}},
                             .body = {},
                             .hang = false});

        const auto response = runtime::runToCompletion(call());

        ASSERT_FALSE(response.result.has_value());
        // Code 2 is UNKNOWN in gRPC; the message keeps the HTTP status that the code cannot
        // express.
        EXPECT_EQ(response.statusCode, 2);
        EXPECT_EQ(response.result.error().message, "HTTP status " + std::to_string(status));
    }
    // The server keeps its requests across both passes, so two means one request for each status
    // and no retry.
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
    // Code 8 is RESOURCE_EXHAUSTED, which tells an answer that is too large from one that is late
    // (4).
    EXPECT_EQ(response.statusCode, 8);
    // The fake clock still stands at zero, so the deadline cannot be what ended the call.
    EXPECT_EQ(clock_.nowMilliseconds(), 0);
}

TEST_F(GrpcWebClientTest, AnAnswerStreamingPastTheLimitIsAbortedNearIt) {
    // With no length announced, the headers give nothing to refuse, so the client has to count the
    // bytes as they arrive.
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
    // The 16 MiB allow for bytes already on their way when the client aborts; reading to the end
    // would have let the server send all 100 MiB.
    EXPECT_LT(server_.bytesSent(), GrpcWebFraming::kMaxAnswerBodyBytes + 16 * kGrpcWebMiB);
}

// The network error under a failed call, none when there is none.
std::optional<NetworkError::Code> networkCodeOf(const RawUnaryResponse& response) {
    // The pointer is tested first because rethrowing a null exception pointer is undefined
    // behaviour.
    if (response.result.has_value() || !response.result.error().underlying) {
        return std::nullopt;
    }
    // An exception pointer does not reveal its type, so it is rethrown and caught again. An
    // underlying error of another type also gives no code.
    try {
        std::rethrow_exception(response.result.error().underlying);
    } catch (const NetworkError& error) {
        return error.code();
    } catch (...) {
        return std::nullopt;
    }
}

// A server that took the request and answers late is slow, not out of reach: its deadline is no
// offline failure. A request that never reached a server, for want of a listener or because the
// server never took it, is one.
TEST_F(GrpcWebClientTest, OnlyARequestThatNeverReachedTheServerEndsOffline) {
    const std::optional<std::uint16_t> closedPort = closedLoopbackPort();
    ASSERT_TRUE(closedPort);
    const std::string closedOrigin = "http://127.0.0.1:" + std::to_string(*closedPort);
    UnreadServer unread;
    ASSERT_TRUE(unread.listen());
    const std::string unreadOrigin = "http://127.0.0.1:" + std::to_string(unread.port());
    server_.respondWith({.status = 200, .headers = {}, .body = {}, .hang = true});

    // Both timeouts end with status 4, DEADLINE_EXCEEDED, so the status alone cannot tell a slow
    // server from an unreachable one. The network code is what separates them: answerTimedOut is
    // not offline, timedOut is.
    struct Case {
        const char* name;
        std::string host;
        std::string request;
        // What the call waits on before its deadline: the request taken whole, or the connection.
        bool takenWhole;
        NetworkError::Code code;
        int status;
        bool offline;
    };
    // The 64 MiB request is meant to be more than the connection can buffer, so a server that does
    // not read leaves it partly unsent. A short request would fit in the buffers and look taken.
    const std::vector<Case> cases{
        {"taken by a server that answers late", server_.origin(), "request", true,
         NetworkError::Code::answerTimedOut, 4, false},
        {"refused: nothing listens", closedOrigin, "request", false,
         NetworkError::Code::cannotConnectToHost, 14, true},
        {"never taken whole by the server", unreadOrigin, std::string(64 * kGrpcWebMiB, 'r'), false,
         NetworkError::Code::timedOut, 4, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Counted before the call starts, so that the wait below recognizes this call's own
        // connection.
        const std::size_t connections = unread.accepted();
        // A QCoro task starts running when it is created, so the call is already under way when
        // its request body is followed.
        auto calling = call(each.host, each.request);
        const std::shared_ptr<const bool> sent = followRequestBodySent(network_);
        ASSERT_TRUE(sent);
        // The clock may move only after the call has reached the state under test; moved earlier,
        // the deadline would strike in a different phase and give another code. The refused
        // connection needs no clock, as the failure to connect ends that call by itself.
        if (each.takenWhole) {
            ASSERT_TRUE(runtime::runUntil([&] { return *sent; }));
            clock_.advanceBy(15'000);
        } else if (each.host == unreadOrigin) {
            ASSERT_TRUE(runtime::runUntil([&] { return unread.accepted() > connections; }));
            clock_.advanceBy(15'000);
        }

        const auto response = runtime::runToCompletion(std::move(calling));

        EXPECT_EQ(response.statusCode, each.status);
        const auto code = networkCodeOf(response);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, each.code);
        ASSERT_FALSE(response.result.has_value());
        // The classifier takes an exception pointer, so the returned error is wrapped in one, as
        // if it had been thrown.
        EXPECT_EQ(std::holds_alternative<app_logic::RPCFailure::Offline>(
                      rpcFailure(std::make_exception_ptr(response.result.error())).reason()),
                  each.offline);
        // Lets the events left over from this call run out before the next row uses the same
        // manager and clock.
        runtime::runUntilIdle();
    }
}

}  // namespace
}  // namespace quorla::rpc
