/*
 * Drives a real listener over loopback sockets while its time comes from a fake clock, so long
 * waits pass at once. Each test calls listen and then redirectQuery before it sends a request,
 * cancels or moves the clock, and reads the outcome through runToCompletion. The fixture gives the
 * listener the state "s", which a request must carry to be taken as the redirect.
 */
#include "FirebaseAdapters/SignIn/LoopbackRedirectListener.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QTcpSocket>

#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::firebase_adapters {
namespace {

// Sends `request` to the listener and answers what came back before the listener closed the
// connection.
std::string sendRequest(const LoopbackRedirectListener& listener, const std::string& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, listener.port());
    // The connection need not stand yet: QTcpSocket buffers the bytes and sends them once
    // connected.
    socket.write(request.data(), static_cast<qint64>(request.size()));
    std::string answer;
    // Reading comes before the state check, so the pass that sees the connection closed has
    // already collected the last bytes. A failed connection also ends unconnected, with an empty
    // answer.
    EXPECT_TRUE(runtime::runUntil([&] {
        answer += socket.readAll().toStdString();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }));
    return answer;
}

[[nodiscard]] bool acceptsConnections(const LoopbackRedirectListener& listener) {
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, listener.port());
    // Blocks for up to a second without the event loop. The system completes the handshake for a
    // listening port, so this tells whether the port is open, not whether the listener took the
    // connection.
    return late.waitForConnected(1000);
}

class LoopbackRedirectListenerTest : public ::testing::Test {
protected:
    // Declared before the listener, which is built with it: members are destroyed in reverse
    // order.
    runtime::FakeClock clock;
    LoopbackRedirectListener listener{clock, "s"};
};

TEST_F(LoopbackRedirectListenerTest, TakesTheFirstGetOfTheRootWithItsStateAndRefusesTheRest) {
    ASSERT_TRUE(listener.listen());
    auto query = listener.redirectQuery({});

    struct Refused {
        const char* request;
        const char* status;
    };
    // A wrong path or method gives 404. A GET of the root gives 400 when its state is wrong,
    // missing or given twice, or when an escape such as %FF is not valid UTF-8.
    const Refused refused[] = {
        {"GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n", "404"},
        {"POST /?code=c&state=s HTTP/1.1\r\ncontent-length: 0\r\n\r\n", "404"},
        {"GET /?code=c&state=other HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"GET /?code=c HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"GET /?code=c&state=s&state=s HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"GET /?code=%FF&state=s HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
    };
    for (const auto& each : refused) {
        SCOPED_TRACE(each.request);
        EXPECT_TRUE(sendRequest(listener, each.request)
                        .starts_with(std::string("HTTP/1.1 ") + each.status + " "));
    }
    EXPECT_TRUE(sendRequest(listener, "GET /?" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n")
                    .starts_with("HTTP/1.1 431 "));
    // No refusal may end the wait: this same query has to take the good request below.
    EXPECT_FALSE(query.isReady());

    const auto answer = sendRequest(listener, "GET /?code=c&state=s HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_NE(answer.find("return to Quorla"), std::string::npos);
    EXPECT_EQ(runtime::runToCompletion(std::move(query)), "code=c&state=s");

    // Taken once: nobody is listening any more, and the wait limit is gone.
    EXPECT_FALSE(acceptsConnections(listener));
    EXPECT_TRUE(runtime::runUntil([&] { return !clock.nextDeadline().has_value(); }));
}

TEST_F(LoopbackRedirectListenerTest, AWaitEndsWhenCancelled) {
    ASSERT_TRUE(listener.listen());
    runtime::CancellationSource source;
    auto query = listener.redirectQuery(source.token());
    source.cancel();
    // Cancelling surfaces as an exception, whereas the wait limit gives an empty result.
    EXPECT_THROW((void)runtime::runToCompletion(std::move(query)), runtime::CancellationError);
}

TEST_F(LoopbackRedirectListenerTest, ListeningEndsWithoutARedirectAfterTenMinutes) {
    ASSERT_TRUE(listener.listen());
    auto query = listener.redirectQuery({});
    // The clock may move only once the limit is registered, or the limit would count from the
    // later time.
    ASSERT_TRUE(runtime::runUntil([&] { return clock.nextDeadline().has_value(); }));

    // One millisecond short must change nothing and the last one must end the wait, which pins the
    // exact limit.
    clock.advanceBy(LoopbackRedirectListener::kWaitLimitMilliseconds - 1);
    runtime::runUntilIdle();
    EXPECT_FALSE(query.isReady());
    clock.advanceBy(1);

    EXPECT_EQ(runtime::runToCompletion(std::move(query)), std::nullopt);
    EXPECT_FALSE(acceptsConnections(listener));
}

TEST_F(LoopbackRedirectListenerTest, AConnectionSilentForTenSecondsIsClosed) {
    ASSERT_TRUE(listener.listen());
    auto query = listener.redirectQuery({});
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, listener.port());
    // Accepted: its idle time runs before the listener's wait limit.
    ASSERT_TRUE(runtime::runUntil([&] {
        return clock.nextDeadline() ==
               clock.nowMilliseconds() + LoopbackRedirectListener::kIdleTimeoutMilliseconds;
    }));

    clock.advanceBy(LoopbackRedirectListener::kIdleTimeoutMilliseconds - 1);
    runtime::runUntilIdle();
    EXPECT_EQ(silent.state(), QAbstractSocket::ConnectedState);
    clock.advanceBy(1);
    ASSERT_TRUE(
        runtime::runUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }));

    // The listener still waits for the redirect.
    EXPECT_FALSE(query.isReady());
    // No code is needed: the state alone makes the query acceptable, and it comes back unchanged.
    EXPECT_TRUE(
        sendRequest(listener, "GET /?state=s HTTP/1.1\r\n\r\n").starts_with("HTTP/1.1 200"));
    EXPECT_EQ(runtime::runToCompletion(std::move(query)), "state=s");
}

}  // namespace
}  // namespace quorla::firebase_adapters
