#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include "LocalServer/Wire/LoopbackHttpListener.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_server {
namespace {

// A client that writes raw bytes, as any program on the machine may, and reads what comes back.
class RawClient {
public:
    explicit RawClient(std::uint16_t port) {
        socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        connected_ = runtime::runUntil(
            [this] { return socket_.state() == QAbstractSocket::ConnectedState; });
    }

    [[nodiscard]] bool connected() const { return connected_; }

    void send(const std::string& bytes) {
        socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Waits until `count` whole answers (heads with their bodies) have arrived, or the peer closed.
    [[nodiscard]] bool awaitAnswers(std::size_t count) {
        return runtime::runUntil([&] {
            received_ += socket_.readAll().toStdString();
            return answers().size() >= count || closed();
        });
    }

    // The status codes of the whole answers received so far.
    [[nodiscard]] std::vector<int> answers() const {
        std::vector<int> statuses;
        std::size_t at = 0;
        while (true) {
            const auto headEnd = received_.find("\r\n\r\n", at);
            if (headEnd == std::string::npos) {
                return statuses;
            }
            const auto head = received_.substr(at, headEnd - at);
            const auto lengthAt = head.find("content-length: ");
            const auto length =
                lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 16));
            if (received_.size() < headEnd + 4 + length) {
                return statuses;
            }
            statuses.push_back(std::stoi(head.substr(9, 3)));
            at = headEnd + 4 + length;
        }
    }

    [[nodiscard]] bool closed() const {
        return socket_.state() == QAbstractSocket::UnconnectedState;
    }
    [[nodiscard]] bool awaitClose() {
        return runtime::runUntil([this] { return closed(); });
    }
    [[nodiscard]] const std::string& received() const { return received_; }

private:
    QTcpSocket socket_;
    bool connected_ = false;
    std::string received_;
};

class LoopbackHttpListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener = std::make_unique<LoopbackHttpListener>(
            [this](HttpRequest&& request) {
                served.push_back(request.path + " " + request.body);
                return HttpResponse::text(200, "ok " + request.body);
            },
            clock,
            LoopbackHttpListener::Limits{.maxHeadBytes = 1024,
                                         .maxBodyBytes = 64,
                                         .maxConnections = 4,
                                         .idleMilliseconds = 1000});
        listener->listen(0);
        host = "Host: 127.0.0.1:" + std::to_string(listener->port()) + "\r\n";
    }

    void TearDown() override {
        listener.reset();
        clock.cancelSleepers();
        runtime::runUntilIdle();
    }

    runtime::FakeClock clock;
    std::unique_ptr<LoopbackHttpListener> listener;
    std::vector<std::string> served;
    std::string host;
};

TEST_F(LoopbackHttpListenerTest, AnswersSeveralRequestsOnOneConnectionInOrder) {
    RawClient client(listener->port());
    ASSERT_TRUE(client.connected());

    client.send("POST /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\nonePOST /b HTTP/1.1\r\n" +
                host + "Content-Length: 3\r\n\r\ntwo");

    ASSERT_TRUE(client.awaitAnswers(2));
    EXPECT_EQ(client.answers(), (std::vector<int>{200, 200}));
    EXPECT_EQ(served, (std::vector<std::string>{"/a one", "/b two"}));
    EXPECT_FALSE(client.closed());
}

TEST_F(LoopbackHttpListenerTest, RefusesWithoutCallingTheHandlerAndCloses) {
    const auto port = std::to_string(listener->port());
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    const std::vector<Case> cases = {
        {"an Origin header", "GET / HTTP/1.1\r\n" + host + "Origin: http://evil.example\r\n\r\n",
         403},
        {"an empty Origin header", "GET / HTTP/1.1\r\n" + host + "Origin:\r\n\r\n", 403},
        {"a name for the host", "GET / HTTP/1.1\r\nHost: localhost:" + port + "\r\n\r\n", 421},
        {"another port", "GET / HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", 421},
        {"no port", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 421},
        {"a body above the limit", "POST / HTTP/1.1\r\n" + host + "Content-Length: 65\r\n\r\n",
         413},
        {"a head above the limit", "GET / HTTP/1.1\r\n" + host + "X: " + std::string(2000, 'a'),
         431},
        {"a chunked body", "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n",
         501},
        {"a broken head", "GET /\r\n\r\n", 400},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        RawClient client(listener->port());
        ASSERT_TRUE(client.connected());

        client.send(entry.request);

        ASSERT_TRUE(client.awaitAnswers(1));
        EXPECT_EQ(client.answers(), std::vector<int>{entry.status});
        EXPECT_TRUE(client.awaitClose());
    }
    EXPECT_TRUE(served.empty());
}

TEST_F(LoopbackHttpListenerTest, AnUnfinishedRequestGets408AtTheDeadlineAndAnIdleOneIsClosed) {
    RawClient unfinished(listener->port());
    RawClient idle(listener->port());
    ASSERT_TRUE(unfinished.connected());
    ASSERT_TRUE(idle.connected());
    unfinished.send("POST /a HTTP/1.1\r\n" + host + "Content-Length: 10\r\n\r\nab");
    ASSERT_TRUE(runtime::runUntil([this] {
        return listener->connectionCount() == 2 && listener->partialRequestCount() == 1;
    }));

    clock.advanceBy(999);
    runtime::runUntilIdle();
    EXPECT_TRUE(unfinished.answers().empty());
    EXPECT_FALSE(idle.closed());
    clock.advanceBy(1);

    ASSERT_TRUE(unfinished.awaitAnswers(1));
    EXPECT_EQ(unfinished.answers(), std::vector<int>{408}) << unfinished.received();
    EXPECT_TRUE(idle.awaitClose());
    EXPECT_TRUE(idle.received().empty());
    EXPECT_TRUE(served.empty());
}

TEST_F(LoopbackHttpListenerTest, AnAnswerStartsTheDeadlineAgain) {
    RawClient client(listener->port());
    ASSERT_TRUE(client.connected());
    clock.advanceBy(600);

    client.send("POST /a HTTP/1.1\r\n" + host + "Content-Length: 1\r\n\r\nx");
    ASSERT_TRUE(client.awaitAnswers(1));
    clock.advanceBy(600);
    runtime::runUntilIdle();

    EXPECT_FALSE(client.closed());
    clock.advanceBy(400);
    EXPECT_TRUE(client.awaitClose());
}

TEST_F(LoopbackHttpListenerTest, ConnectionsBeyondTheLimitAreClosedAtOnce) {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int index = 0; index < 4; ++index) {
        clients.push_back(std::make_unique<RawClient>(listener->port()));
        ASSERT_TRUE(clients.back()->connected());
    }
    ASSERT_TRUE(runtime::runUntil([this] { return listener->connectionCount() == 4; }));

    RawClient extra(listener->port());

    EXPECT_TRUE(extra.awaitClose());
    EXPECT_EQ(listener->connectionCount(), 4U);
    clients.front()->send("GET /a HTTP/1.1\r\n" + host + "\r\n");
    ASSERT_TRUE(clients.front()->awaitAnswers(1));
    EXPECT_EQ(clients.front()->answers(), std::vector<int>{200});
}

}  // namespace
}  // namespace quorla::local_server
