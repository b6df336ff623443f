#include "LocalMCP/LocalMCPLoopbackHTTPListener.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include "LocalMCP/testing/LoopbackTestClient.h"
#include "Runtime/CancellationError.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_mcp {
namespace {

constexpr std::chrono::seconds kListenerTimeout{5};

const std::string kBadRequest =
    "HTTP/1.1 400 Bad Request\r\nCache-Control: no-store\r\nConnection: close\r\n"
    "Content-Length: 0\r\n\r\n";
const std::string kRequestTimeout =
    "HTTP/1.1 408 Request Timeout\r\nCache-Control: no-store\r\nConnection: close\r\n"
    "Content-Length: 0\r\n\r\n";
const std::string kJSONAnswer =
    "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: "
    "2\r\nContent-Type: application/json\r\n\r\n{}";

std::size_t openDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

void expectListenerError(QCoro::Task<void> task, LocalMCPListenerError expected) {
    try {
        runtime::runToCompletion(std::move(task));
        ADD_FAILURE() << "start succeeded";
    } catch (LocalMCPListenerError error) {
        EXPECT_EQ(error, expected);
    }
}

class LocalMCPLoopbackHTTPListenerTest : public ::testing::Test {
protected:
    void TearDown() override {
        listener->stop();
        clock->cancelSleepers();
        runtime::runUntilIdle();
    }

    // Answers 200 {} as JSON and records each request.
    LocalMCPLoopbackHTTPListener::Handler answeringJSON() {
        return [this](LocalMCPHTTPRequest request,
                      runtime::CancellationToken) -> QCoro::Task<LocalMCPHTTPResponse> {
            requests.push_back(std::move(request));
            co_return LocalMCPHTTPResponse{
                .status = 200, .headers = {{"Content-Type", "application/json"}}, .body = "{}"};
        };
    }

    void startAnsweringJSON() { runtime::runToCompletion(listener->start(answeringJSON())); }

    std::string request(std::string_view body = "{}") const {
        return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               std::string(body);
    }

    // Sends `bytes` on a new connection and returns everything read until the server closed it.
    std::string exchange(std::string_view bytes) {
        LoopbackTestClient client(port);
        EXPECT_TRUE(client.waitUntilConnected());
        client.send(bytes);
        EXPECT_TRUE(client.waitUntilClosed());
        return client.received();
    }

    // Connects `count` clients that send nothing, and waits until the listener holds them.
    std::vector<std::unique_ptr<LoopbackTestClient>> silentClients(std::size_t count) {
        std::vector<std::unique_ptr<LoopbackTestClient>> clients;
        for (std::size_t index = 0; index < count; ++index) {
            clients.push_back(std::make_unique<LoopbackTestClient>(port));
        }
        EXPECT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == count; }));
        return clients;
    }

    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::uint16_t port = freeLoopbackPort();
    std::shared_ptr<LocalMCPLoopbackHTTPListener> listener =
        LocalMCPLoopbackHTTPListener::create(port, kListenerTimeout, clock);
    std::vector<LocalMCPHTTPRequest> requests;
};

TEST_F(LocalMCPLoopbackHTTPListenerTest, WritesTheHandlersAnswerExactlyAndCloses) {
    startAnsweringJSON();

    EXPECT_EQ(exchange(request()), kJSONAnswer);
    EXPECT_EQ(listener->connectionCount(), 0U);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, ARequestSentOneBytePerWriteReachesTheHandlerOnce) {
    startAnsweringJSON();
    const std::string bytes = request();
    LoopbackTestClient client(port);
    ASSERT_TRUE(client.waitUntilConnected());

    for (std::size_t index = 0; index + 1 < bytes.size(); ++index) {
        client.send(bytes.substr(index, 1));
    }
    EXPECT_TRUE(requests.empty());
    client.send(bytes.substr(bytes.size() - 1));

    ASSERT_TRUE(client.waitUntilClosed());
    EXPECT_EQ(client.received(), kJSONAnswer);
    EXPECT_EQ(
        requests,
        (std::vector<LocalMCPHTTPRequest>{
            {.method = "POST",
             .path = "/mcp",
             .headers = {{"content-length", "2"}, {"host", "127.0.0.1:" + std::to_string(port)}},
             .body = "{}"}}));
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, HoldsTheHeaderAndBodyLimitsOnTheWire) {
    startAnsweringJSON();
    const auto headerBlockOf = [](std::size_t bytes) {
        const std::string start = "POST /mcp HTTP/1.1\r\nX-Padding: ";
        return start + std::string(bytes - start.size() - 4, 'a') + "\r\n\r\n";
    };

    EXPECT_EQ(exchange(headerBlockOf(16384)), kJSONAnswer);
    EXPECT_EQ(exchange(headerBlockOf(16385)), kBadRequest);
    EXPECT_EQ(exchange(request(std::string(262144, 'x'))), kJSONAnswer);
    EXPECT_EQ(exchange(request(std::string(262145, 'x'))), kBadRequest);
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].body, std::string(262144, 'x'));
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AnswersMalformedRequestsWith400WithoutTheHandler) {
    startAnsweringJSON();
    const std::string cases[] = {
        "POST /mcp HTTP/1.1\r\nTransfer-Encoding: identity\r\n\r\n",
        "POST /mcp HTTP/1.1\r\nHost: a\r\nHOST: a\r\n\r\n",
        "POST /mcp HTTP/1.1\r\n\r\n{}",
        request() + "{}",
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(exchange(bytes), kBadRequest);
    }
    EXPECT_TRUE(requests.empty());
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AClientClosingBeforeItsRequestEndsFreesTheConnection) {
    startAnsweringJSON();
    LoopbackTestClient client(port);
    ASSERT_TRUE(client.waitUntilConnected());
    client.send("POST /mcp HTTP/1.1\r\n");
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 1; }));

    client.close();

    EXPECT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 0; }));
    EXPECT_TRUE(requests.empty());
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AFifthConnectionIsClosedSilentlyAndSilentOnesGet408) {
    startAnsweringJSON();
    auto silent = silentClients(4);

    LoopbackTestClient fifth(port);
    ASSERT_TRUE(fifth.waitUntilClosed());
    EXPECT_EQ(fifth.received(), "");
    EXPECT_EQ(listener->connectionCount(), 4U);

    clock->advanceBy(4999);
    for (auto& client : silent) {
        EXPECT_FALSE(client->isClosed());
    }
    clock->advanceBy(1);
    for (auto& client : silent) {
        ASSERT_TRUE(client->waitUntilClosed());
        EXPECT_EQ(client->received(), kRequestTimeout);
    }
    EXPECT_EQ(listener->connectionCount(), 0U);
    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, SilentConnectionsDoNotDelayAnotherClient) {
    startAnsweringJSON();
    auto silent = silentClients(3);

    EXPECT_EQ(exchange(request()), kJSONAnswer);
    for (auto& client : silent) {
        EXPECT_FALSE(client->isClosed());
    }
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AHandlerPastTheDeadlineIsCancelledAndItsAnswerDropped) {
    runtime::Promise<void> release;
    std::optional<runtime::CancellationToken> handlerToken;
    bool answered = false;
    runtime::runToCompletion(
        listener->start([&](LocalMCPHTTPRequest,
                            runtime::CancellationToken token) -> QCoro::Task<LocalMCPHTTPResponse> {
            handlerToken = token;
            co_await release.wait();
            answered = true;
            co_return LocalMCPHTTPResponse{.status = 200, .headers = {}, .body = "late"};
        }));
    LoopbackTestClient client(port);
    ASSERT_TRUE(client.waitUntilConnected());
    client.send(request());
    ASSERT_TRUE(runtime::runUntil([&] { return handlerToken.has_value(); }));

    clock->advanceBy(5000);
    ASSERT_TRUE(client.waitUntilClosed());
    EXPECT_TRUE(handlerToken->isCancelled());
    release.resolve();
    runtime::runUntilIdle();

    EXPECT_TRUE(answered);
    EXPECT_EQ(client.received(), kRequestTimeout);
    EXPECT_EQ(listener->connectionCount(), 0U);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, StopClosesOpenConnectionsAndCancelsTheirHandlers) {
    std::optional<runtime::CancellationToken> handlerToken;
    runtime::runToCompletion(
        listener->start([&](LocalMCPHTTPRequest,
                            runtime::CancellationToken token) -> QCoro::Task<LocalMCPHTTPResponse> {
            handlerToken = token;
            runtime::Promise<void> never;
            co_await never.wait(token);
            co_return LocalMCPHTTPResponse{};
        }));
    LoopbackTestClient busy(port);
    LoopbackTestClient silent(port);
    ASSERT_TRUE(busy.waitUntilConnected());
    busy.send(request());
    ASSERT_TRUE(runtime::runUntil([&] { return handlerToken.has_value(); }));
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 2; }));

    listener->stop();

    EXPECT_TRUE(handlerToken->isCancelled());
    ASSERT_TRUE(busy.waitUntilClosed());
    ASSERT_TRUE(silent.waitUntilClosed());
    EXPECT_EQ(busy.received(), "");
    EXPECT_EQ(silent.received(), "");
    LoopbackTestClient late(port);
    EXPECT_TRUE(late.waitUntilClosed());
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, RefusesAPortHeldElsewhereAndPortZero) {
    for (const auto& address :
         {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::AnyIPv4)}) {
        SCOPED_TRACE(address.toString().toStdString());
        QTcpServer holder;
        ASSERT_TRUE(holder.listen(address, port));

        expectListenerError(listener->start(answeringJSON()),
                            LocalMCPListenerError::portUnavailable);
    }
    expectListenerError(
        LocalMCPLoopbackHTTPListener::create(0, kListenerTimeout, clock)->start(answeringJSON()),
        LocalMCPListenerError::portUnavailable);

    startAnsweringJSON();
    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, StartsOnceUntilStoppedAndAgainAfterwards) {
    startAnsweringJSON();
    expectListenerError(listener->start(answeringJSON()), LocalMCPListenerError::alreadyListening);

    listener->stop();
    listener->stop();
    startAnsweringJSON();

    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AStopOrCancellationBeforeReadinessCancelsTheStart) {
    auto stopped = listener->start(answeringJSON());
    expectListenerError(listener->start(answeringJSON()), LocalMCPListenerError::alreadyListening);
    listener->stop();
    EXPECT_THROW(runtime::runToCompletion(std::move(stopped)), runtime::CancellationError);

    runtime::CancellationSource cancellation;
    auto cancelled = listener->start(answeringJSON(), cancellation.token());
    cancellation.cancel();
    EXPECT_THROW(runtime::runToCompletion(std::move(cancelled)), runtime::CancellationError);

    LoopbackTestClient refused(port);
    EXPECT_TRUE(refused.waitUntilClosed());
    startAnsweringJSON();
    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, ServesWavesOfRequestsWithoutKeepingAnything) {
    startAnsweringJSON();
    const std::size_t descriptorsAtStart = openDescriptorCount();

    for (int wave = 0; wave < 125; ++wave) {
        ASSERT_EQ(exchangeConcurrently(port, request(), 4),
                  std::vector<std::string>(4, kJSONAnswer));
    }
    runtime::runUntilIdle();

    EXPECT_EQ(requests.size(), 500U);
    EXPECT_EQ(listener->connectionCount(), 0U);
    EXPECT_EQ(openDescriptorCount(), descriptorsAtStart);
}

}  // namespace
}  // namespace quorla::local_mcp
