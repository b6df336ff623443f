#include "FirebaseAdapters/SignIn/LoopbackRedirectListener.h"

#include <string>

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QTcpSocket>

#include "Runtime/Cancellation.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::firebase_adapters {
namespace {

// Sends `request` to the listener and answers what came back before the listener closed the
// connection.
std::string sendRequest(const LoopbackRedirectListener& listener, const std::string& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, listener.port());
    socket.write(request.data(), static_cast<qint64>(request.size()));
    std::string answer;
    EXPECT_TRUE(runtime::runUntil([&] {
        answer += socket.readAll().toStdString();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }));
    return answer;
}

TEST(LoopbackRedirectListenerTest, TakesTheFirstGetOfTheRootAndRefusesTheRest) {
    LoopbackRedirectListener listener;
    ASSERT_TRUE(listener.listen());
    auto query = listener.redirectQuery({});

    EXPECT_TRUE(sendRequest(listener, "GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n")
                    .starts_with("HTTP/1.1 404 "));
    EXPECT_TRUE(sendRequest(listener, "POST /?code=c HTTP/1.1\r\ncontent-length: 0\r\n\r\n")
                    .starts_with("HTTP/1.1 404 "));
    EXPECT_TRUE(sendRequest(listener, "GET /?" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n")
                    .starts_with("HTTP/1.1 431 "));
    EXPECT_FALSE(query.isReady());

    const auto answer = sendRequest(listener, "GET /?code=c&state=s HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_NE(answer.find("return to Quorla"), std::string::npos);
    EXPECT_EQ(runtime::runToCompletion(std::move(query)), "code=c&state=s");

    // Taken once: nobody is listening any more.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, listener.port());
    EXPECT_FALSE(late.waitForConnected(1000));
}

TEST(LoopbackRedirectListenerTest, AWaitEndsWhenCancelled) {
    LoopbackRedirectListener listener;
    ASSERT_TRUE(listener.listen());
    runtime::CancellationSource source;
    auto query = listener.redirectQuery(source.token());
    source.cancel();
    EXPECT_THROW((void)runtime::runToCompletion(std::move(query)), runtime::CancellationError);
}

}  // namespace
}  // namespace quorla::firebase_adapters
