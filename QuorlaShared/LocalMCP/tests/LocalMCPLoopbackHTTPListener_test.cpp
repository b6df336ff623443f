/*
 * Drives a loopback HTTP listener over real sockets while a fake clock decides when its deadlines
 * fall. The fixture owns the clock, a port and one listener, which a test starts with a handler of
 * its choice. A request travels from a test client through the listener to that handler, which may
 * record it or hold it on a promise, and the reply is compared byte for byte. A connection's
 * deadline counts from its acceptance, so tests wait on visible state, such as the connection,
 * sleeper or promise count, before they move the clock. Starting must finish before clients
 * connect.
 */
#include "LocalMCP/LocalMCPLoopbackHTTPListener.h"

#include <algorithm>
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

// Equals 5000 on the fake clock, which is advanced in milliseconds. The literal 4999, 5000 and
// 1000 steps in the tests below are derived from this value and must change with it.
constexpr std::chrono::seconds kListenerTimeout{5};

// These replies are compared as whole strings, so the header order, the absence of further headers
// and the empty body are all part of what is checked.
const std::string kBadRequest =
    "HTTP/1.1 400 Bad Request\r\nCache-Control: no-store\r\nConnection: close\r\n"
    "Content-Length: 0\r\n\r\n";
const std::string kRequestTimeout =
    "HTTP/1.1 408 Request Timeout\r\nCache-Control: no-store\r\nConnection: close\r\n"
    "Content-Length: 0\r\n\r\n";
const std::string kJSONAnswer =
    "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: "
    "2\r\nContent-Type: application/json\r\n\r\n{}";

// Counts this process's open descriptors. The directory iterator holds one itself while it runs,
// so a result is only meaningful when compared with another result of this function.
std::size_t openDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// Runs the task to its end and passes only if it throws the expected listener error. Finishing
// normally is reported as a failure, and an exception of another type leaves the function and
// fails the test.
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
    // Handlers capture the fixture or locals of a test, so pending work has to end before the
    // members are destroyed. Stopping comes first, then the remaining sleeps are cancelled, and
    // the event loop is drained last so that coroutines woken by either step can finish.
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

    // Each handler waits for its own promise in `releases`, then answers 200 {} as JSON.
    void startHoldingEach() {
        // The captured pointer lives in the lambda object and not in the coroutine's frame, so the
        // listener must keep the handler alive while a call is suspended in it.
        runtime::runToCompletion(listener->start(
            [this](LocalMCPHTTPRequest,
                   runtime::CancellationToken token) -> QCoro::Task<LocalMCPHTTPResponse> {
                runtime::Promise<void> release;
                // A copy goes into the vector while this call awaits its local one, so growth of
                // the vector cannot disturb the wait. Resolving the stored copy has to wake this
                // call.
                releases.push_back(release);
                // Counts this call before taking the maximum. The matching decrement runs only
                // when the wait returns normally, so the peak is meaningful only in a test that
                // resolves its promises and lets none be cancelled.
                mostRunning = std::max(mostRunning, ++running);
                co_await release.wait(token);
                --running;
                co_return LocalMCPHTTPResponse{
                    .status = 200, .headers = {{"Content-Type", "application/json"}}, .body = "{}"};
            }));
    }

    // A connected client that has sent the whole request.
    std::unique_ptr<LoopbackTestClient> sentRequest() {
        auto client = std::make_unique<LoopbackTestClient>(port);
        // A fatal assertion needs a function returning void, so the helpers that return a value
        // use the non-fatal form and carry on after a failure.
        EXPECT_TRUE(client->waitUntilConnected());
        client->send(request());
        return client;
    }

    // Builds a complete request whose Content-Length is taken from the body, so for the default
    // body it declares 2. Tests cut off its last byte or append to it to make a request that is
    // too short or too long.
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
        // Waiting for the close is what marks the end of the reply, since nothing here parses its
        // Content-Length.
        EXPECT_TRUE(client.waitUntilClosed());
        return client.received();
    }

    // Connects `count` clients that send nothing, and waits until the listener holds them.
    std::vector<std::unique_ptr<LoopbackTestClient>> silentClients(std::size_t count) {
        std::vector<std::unique_ptr<LoopbackTestClient>> clients;
        for (std::size_t index = 0; index < count; ++index) {
            clients.push_back(std::make_unique<LoopbackTestClient>(port));
        }
        // The count covers the whole listener, so this works only when no other connection is open
        // at the time of the call.
        EXPECT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == count; }));
        return clients;
    }

    // Members are initialised in the order they are declared, and the listener is built from the
    // port and the clock, so both must stay above it.
    std::shared_ptr<runtime::FakeClock> clock = std::make_shared<runtime::FakeClock>();
    std::uint16_t port = freeLoopbackPort();
    std::shared_ptr<LocalMCPLoopbackHTTPListener> listener =
        LocalMCPLoopbackHTTPListener::create(port, kListenerTimeout, clock);
    std::vector<LocalMCPHTTPRequest> requests;
    std::vector<runtime::Promise<void>> releases;
    std::size_t running = 0;
    std::size_t mostRunning = 0;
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

    // Stops one byte short: the last byte sent here is the body's opening brace. The handler must
    // not run until the closing brace arrives, because the declared length of 2 is not yet
    // reached.
    for (std::size_t index = 0; index + 1 < bytes.size(); ++index) {
        client.send(bytes.substr(index, 1));
    }
    EXPECT_TRUE(requests.empty());
    client.send(bytes.substr(bytes.size() - 1));

    ASSERT_TRUE(client.waitUntilClosed());
    EXPECT_EQ(client.received(), kJSONAnswer);
    // The handler sees header names in lower case, although the client sent them capitalised.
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
    // Pads one header so that the whole block, including the blank line that ends it, has exactly
    // the given size. The start is 31 bytes and the ending 4, so 16384 takes 16349 padding
    // characters. There is no Content-Length, and the request still counts as complete with no
    // body.
    const auto headerBlockOf = [](std::size_t bytes) {
        const std::string start = "POST /mcp HTTP/1.1\r\nX-Padding: ";
        return start + std::string(bytes - start.size() - 4, 'a') + "\r\n\r\n";
    };

    // Both limits are inclusive: a 16384-byte header block and a 262144-byte body are accepted,
    // and one byte more of either gets 400.
    EXPECT_EQ(exchange(headerBlockOf(16384)), kJSONAnswer);
    EXPECT_EQ(exchange(headerBlockOf(16385)), kBadRequest);
    EXPECT_EQ(exchange(request(std::string(262144, 'x'))), kJSONAnswer);
    EXPECT_EQ(exchange(request(std::string(262145, 'x'))), kBadRequest);
    // Only the two accepted requests reached the handler, so index 1 is the one with the largest
    // body.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].body, std::string(262144, 'x'));
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AnAnswerLargerThanTheSystemTakesAtOnceArrivesWhole) {
    // Far beyond a loopback socket's send buffer: the rest goes as the socket becomes writable.
    const LocalMCPHTTPResponse large{.status = 200,
                                     .headers = {{"Content-Type", "application/json"}},
                                     .body = std::string(16 * 1024 * 1024, 'x')};
    runtime::runToCompletion(listener->start(
        [&](LocalMCPHTTPRequest, runtime::CancellationToken) -> QCoro::Task<LocalMCPHTTPResponse> {
            co_return large;
        }));

    const std::string received = exchange(request());

    EXPECT_EQ(received.size(), encodeResponse(large).size());
    // Compared inside a boolean so that a mismatch does not print two strings of 16 MiB.
    EXPECT_TRUE(received == encodeResponse(large));
    EXPECT_EQ(listener->connectionCount(), 0U);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AnswersMalformedRequestsWith400WithoutTheHandler) {
    startAnsweringJSON();
    // In order: a Transfer-Encoding header, the same header twice in different case, a body
    // without a declared length, and two bytes beyond the declared length of 2.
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
    // Seeing the connection counted first matters: otherwise a count of 0 after the close could
    // just mean that it had not been accepted yet.
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 1; }));

    client.close();

    EXPECT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 0; }));
    EXPECT_TRUE(requests.empty());
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, SilentConnectionsAtTheLimitGet408AtTheirDeadline) {
    // 4 handled and 16 queued.
    constexpr std::size_t kOpenConnections = 20;
    startAnsweringJSON();
    auto silent = silentClients(kOpenConnections);

    // One millisecond short of the deadline nothing may close. Being among the 20 open connections
    // gives no earlier end and no extra time.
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
    // A full set of expired connections must leave room for new ones.
    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, ANewCallerAtTheLimitTakesThePlaceOfTheOldestUnfinished) {
    constexpr std::size_t kOpenConnections = 20;
    const std::string whole = request();
    const std::string busy =
        "HTTP/1.1 503 Service Unavailable\r\nCache-Control: no-store\r\nConnection: "
        "close\r\nContent-Length: 0\r\nRetry-After: 1\r\n\r\n";
    struct Case {
        const char* name;
        // What each held connection sent.
        std::string sent;
        // What the new caller gets.
        std::string answer;
        // Whether the first held connection was closed for it.
        bool firstClosed;
    };
    // What decides is whether a held request is complete. Even one that lacks a single body byte
    // can be displaced, while complete ones are kept and the newcomer is told to retry.
    const Case cases[] = {
        {"nothing", "", kJSONAnswer, true},
        {"part of a header block", "POST /mcp HTTP/1.1\r\nHo", kJSONAnswer, true},
        {"all but the body's last byte", whole.substr(0, whole.size() - 1), kJSONAnswer, true},
        {"a whole request, held by its handler or waiting for one", whole, busy, false},
    };
    startHoldingEach();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<LoopbackTestClient>> held;
        for (std::size_t index = 0; index < kOpenConnections; ++index) {
            held.push_back(std::make_unique<LoopbackTestClient>(port));
            ASSERT_TRUE(held.back()->waitUntilConnected());
            held.back()->send(c.sent);
            // Waiting for each acceptance before opening the next connection makes the first
            // element the oldest one, which the checks below depend on.
            ASSERT_TRUE(
                runtime::runUntil([&] { return listener->connectionCount() == index + 1; }));
        }
        // Once four handlers have started, the other sixteen complete requests can only wait, so
        // the new caller meets a listener with nothing to displace.
        if (!c.firstClosed) {
            ASSERT_TRUE(runtime::runUntil([&] {
                return releases.size() == LocalMCPLoopbackHTTPListener::kMaximumHandledRequests;
            }));
        }

        LoopbackTestClient caller(port);
        ASSERT_TRUE(caller.waitUntilConnected());
        caller.send(whole);
        if (c.firstClosed) {
            ASSERT_TRUE(held.front()->waitUntilClosed());
            // The displaced connection is closed without any reply, not even an error status.
            EXPECT_EQ(held.front()->received(), "");
            // The held requests are incomplete and never reach the handler, so the first promise
            // to appear belongs to the new caller.
            ASSERT_TRUE(runtime::runUntil([&] { return !releases.empty(); }));
            releases.back().resolve();
        }

        ASSERT_TRUE(caller.waitUntilClosed());
        EXPECT_EQ(caller.received(), c.answer);
        // Just one connection may be given up for the caller. The loop skips the first where it
        // was the one displaced and otherwise checks all twenty.
        for (std::size_t index = c.firstClosed ? 1 : 0; index < held.size(); ++index) {
            EXPECT_FALSE(held[index]->isClosed()) << index;
        }
        held.clear();
        // Passing the full timeout ends whatever is still open or held, so that the next case
        // begins with no connections.
        clock->advanceBy(static_cast<double>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kListenerTimeout).count()));
        ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 0; }));
        // A promise left from an earlier case would satisfy the wait for a non-empty list too
        // early, and the wrong one would then be resolved.
        releases.clear();
    }
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AFifthRequestWaitsForTheSlotAWrittenAnswerFrees) {
    startHoldingEach();
    std::vector<std::unique_ptr<LoopbackTestClient>> clients;
    for (int index = 0; index < 4; ++index) {
        clients.push_back(sentRequest());
    }
    ASSERT_TRUE(runtime::runUntil([&] { return releases.size() == 4; }));

    clients.push_back(sentRequest());
    // Gives the fifth request every chance to start. That it stays open without a fifth promise
    // shows it is queued and not refused.
    runtime::runUntilIdle();
    EXPECT_EQ(releases.size(), 4U);
    EXPECT_FALSE(clients[4]->isClosed());
    EXPECT_EQ(listener->connectionCount(), 5U);

    // Pairs the second promise with the second client, which relies on handlers starting in the
    // order the requests were sent.
    releases[1].resolve();
    ASSERT_TRUE(clients[1]->waitUntilClosed());
    EXPECT_EQ(clients[1]->received(), kJSONAnswer);
    ASSERT_TRUE(runtime::runUntil([&] { return releases.size() == 5; }));
    // This resolves the second promise again, so resolving twice has to be harmless.
    for (const auto& release : releases) {
        release.resolve();
    }
    for (auto& client : clients) {
        ASSERT_TRUE(client->waitUntilClosed());
        EXPECT_EQ(client->received(), kJSONAnswer);
    }
    // Five handlers ran in total, but the fifth began only after one had finished, so the peak
    // stays at the limit.
    EXPECT_EQ(mostRunning, 4U);
    EXPECT_EQ(listener->connectionCount(), 0U);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AQueuedRequestPastItsOwnDeadlineGets408AndLeavesTheQueue) {
    startHoldingEach();
    LoopbackTestClient expiring(port);
    ASSERT_TRUE(expiring.waitUntilConnected());
    // Staggers the deadlines. The first connection, accepted at 0, expires at 5000, the four
    // holders accepted at 1000 expire at 6000, and the last one, accepted at 2000, expires at
    // 7000.
    clock->advanceBy(1000);
    std::vector<std::unique_ptr<LoopbackTestClient>> holding;
    for (int index = 0; index < 4; ++index) {
        holding.push_back(sentRequest());
    }
    ASSERT_TRUE(runtime::runUntil([&] { return releases.size() == 4; }));
    clock->advanceBy(500);
    // Sent at 1500 with all four slots taken, so the request is queued. Completing it does not
    // renew the deadline that began at 0.
    expiring.send(request());
    clock->advanceBy(500);
    const auto waiting = sentRequest();

    // The first connection's deadline, 5 s after it was accepted, passes while it waits.
    clock->advanceBy(3000);
    ASSERT_TRUE(expiring.waitUntilClosed());
    EXPECT_EQ(expiring.received(), kRequestTimeout);
    // The expired request must leave the queue without its handler ever being started.
    EXPECT_EQ(releases.size(), 4U);
    EXPECT_FALSE(waiting->isClosed());

    // The four holding ones time out in turn, and the slot goes to the one still waiting.
    clock->advanceBy(1000);
    for (auto& client : holding) {
        ASSERT_TRUE(client->waitUntilClosed());
        EXPECT_EQ(client->received(), kRequestTimeout);
    }
    // It is now 6000, so the waiting request has one second left in which to be handled.
    ASSERT_TRUE(runtime::runUntil([&] { return releases.size() == 5; }));
    releases[4].resolve();
    ASSERT_TRUE(waiting->waitUntilClosed());
    EXPECT_EQ(waiting->received(), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, EachConnectionGets408AtItsOwnDeadline) {
    startAnsweringJSON();
    // Answered at once: the deadline watch first sleeps for a connection that is gone.
    EXPECT_EQ(exchange(request()), kJSONAnswer);
    std::vector<std::unique_ptr<LoopbackTestClient>> silent;
    for (std::size_t index = 1; index <= 3; ++index) {
        clock->advanceBy(1000);
        silent.push_back(std::make_unique<LoopbackTestClient>(port));
        ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == index; }));
    }

    // Accepted at 1 s, 2 s and 3 s: each closes 5 s later, the others stay open.
    for (std::size_t index = 0; index < silent.size(); ++index) {
        SCOPED_TRACE(index);
        // Moves to one millisecond before this connection's deadline: for index 0 the target is
        // 5999, reached from 3000 by a step of 2999. That step crosses 5000, where the watch wakes
        // for the connection already answered and has to sleep again.
        clock->advanceBy(1000 * static_cast<double>(index + 6) - 1 - clock->nowMilliseconds());
        for (std::size_t other = index; other < silent.size(); ++other) {
            EXPECT_FALSE(silent[other]->isClosed());
        }
        clock->advanceBy(1);
        ASSERT_TRUE(silent[index]->waitUntilClosed());
        EXPECT_EQ(silent[index]->received(), kRequestTimeout);
        EXPECT_EQ(listener->connectionCount(), silent.size() - index - 1);
    }
    // Nothing open: no sleep is left behind, and a later connection is watched again.
    EXPECT_EQ(clock->sleeperCount(), 0U);
    LoopbackTestClient late(port);
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 1; }));
    clock->advanceBy(5000);
    ASSERT_TRUE(late.waitUntilClosed());
    EXPECT_EQ(late.received(), kRequestTimeout);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AnAnswerReadyAtTheDeadlineLosesToIt) {
    double answerAt = 0;
    runtime::runToCompletion(
        listener->start([&](LocalMCPHTTPRequest,
                            runtime::CancellationToken token) -> QCoro::Task<LocalMCPHTTPResponse> {
            // The handler sleeps until an absolute clock reading, not for a duration.
            co_await clock->sleep(answerAt, token);
            co_return LocalMCPHTTPResponse{
                .status = 200, .headers = {{"Content-Type", "application/json"}}, .body = "{}"};
        }));
    struct Case {
        const char* name;
        double afterAccepting;
        std::string answer;
    };
    const Case cases[] = {
        {"a millisecond before", 4999, kJSONAnswer},
        {"exactly at it", 5000, kRequestTimeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case starts at 0 and answers at 4999. The clock then stands at 5000, so the
        // second case answers at 10000, the very reading at which its connection expires.
        answerAt = clock->nowMilliseconds() + c.afterAccepting;
        LoopbackTestClient client(port);
        // The deadline's sleep began first, so at equal readings it wakes first.
        ASSERT_TRUE(runtime::runUntil([&] { return clock->sleeperCount() == 1; }));
        client.send(request());
        // The second sleeper is the handler's. The clock must not move before it exists, or the
        // answer would not be waiting when the deadline comes.
        ASSERT_TRUE(runtime::runUntil([&] { return clock->sleeperCount() == 2; }));

        clock->advanceBy(5000);

        ASSERT_TRUE(client.waitUntilClosed());
        EXPECT_EQ(client.received(), c.answer);
        EXPECT_EQ(listener->connectionCount(), 0U);
    }
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, StopEndsTheDeadlineWatchAndARestartWatchesAfresh) {
    startAnsweringJSON();
    LoopbackTestClient before(port);
    ASSERT_TRUE(runtime::runUntil([&] { return clock->sleeperCount() == 1; }));

    listener->stop();
    runtime::runUntilIdle();

    // The watch must give up its sleep when the listener stops, not merely ignore it on waking.
    EXPECT_EQ(clock->sleeperCount(), 0U);
    ASSERT_TRUE(before.waitUntilClosed());
    EXPECT_EQ(before.received(), "");
    startAnsweringJSON();
    clock->advanceBy(2000);
    LoopbackTestClient after(port);
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 1; }));
    // Accepted at 2000, this connection expires at 7000. The step passes 5000, when the connection
    // from before the restart would have expired, and that must not close the new one.
    clock->advanceBy(4999);
    EXPECT_FALSE(after.isClosed());
    clock->advanceBy(1);
    ASSERT_TRUE(after.waitUntilClosed());
    EXPECT_EQ(after.received(), kRequestTimeout);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AWatchTheClockEndedIsStartedAgainByTheNextConnection) {
    startAnsweringJSON();
    LoopbackTestClient before(port);
    ASSERT_TRUE(runtime::runUntil([&] { return clock->sleeperCount() == 1; }));

    // Ends the watch's sleep from outside while a connection is still open. The next acceptance
    // has to start a watch that covers the older connection as well.
    clock->cancelSleepers();
    LoopbackTestClient after(port);
    ASSERT_TRUE(runtime::runUntil([&] { return clock->sleeperCount() == 1; }));
    clock->advanceBy(5000);

    for (auto* client : {&before, &after}) {
        ASSERT_TRUE(client->waitUntilClosed());
        EXPECT_EQ(client->received(), kRequestTimeout);
    }
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AClockSetBackStillEndsEachConnectionAtItsDeadline) {
    startAnsweringJSON();
    clock->setNowMilliseconds(10000);
    LoopbackTestClient first(port);
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 1; }));
    // The first connection expires at 15000, but the second, accepted after the clock went back,
    // expires at 5000. Deadlines therefore need not follow the order of acceptance, and the watch
    // must wake for the earlier one.
    clock->setNowMilliseconds(0);
    LoopbackTestClient second(port);
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 2; }));

    clock->advanceBy(5000);

    ASSERT_TRUE(second.waitUntilClosed());
    EXPECT_EQ(second.received(), kRequestTimeout);
    EXPECT_FALSE(first.isClosed());
    clock->setNowMilliseconds(15000);
    ASSERT_TRUE(first.waitUntilClosed());
    EXPECT_EQ(first.received(), kRequestTimeout);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, FourClientsSendingOneByteASecondDoNotHoldUpAFifth) {
    startAnsweringJSON();
    const std::string slowRequest = request();
    struct SlowClient {
        std::unique_ptr<LoopbackTestClient> client;
        std::size_t sent = 0;
    };
    std::vector<SlowClient> slow(4);

    for (int second = 0; second < 12; ++second) {
        SCOPED_TRACE(second);
        for (auto& [client, sent] : slow) {
            // Each one's 5 s pass before its request is complete; it then starts again.
            if (second % 5 == 0) {
                if (client) {
                    ASSERT_TRUE(client->waitUntilClosed());
                    EXPECT_EQ(client->received(), kRequestTimeout);
                }
                client = std::make_unique<LoopbackTestClient>(port);
                ASSERT_TRUE(client->waitUntilConnected());
                sent = 0;
            }
            EXPECT_FALSE(client->isClosed());
            client->send(slowRequest.substr(sent++, 1));
        }

        // An incomplete request must not occupy one of the four handler slots, or the four slow
        // clients would block this exchange.
        EXPECT_EQ(exchange(request()), kJSONAnswer);
        clock->advanceBy(1000);
    }
    // Just the twelve quick requests reached the handler, one for each second.
    EXPECT_EQ(requests.size(), 12U);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AHalfClosedConnectionIsAnsweredForWhatItSent) {
    startAnsweringJSON();
    const std::string complete = request();
    struct Case {
        const char* name;
        std::string sent;
        std::string answer;
    };
    const Case cases[] = {
        {"nothing", "", kBadRequest},
        {"part of the header block", "POST /mcp HTTP/1.1\r\nHo", kBadRequest},
        {"all but the body's last byte", complete.substr(0, complete.size() - 1), kBadRequest},
        {"the whole request", complete, kJSONAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackTestClient client(port);
        ASSERT_TRUE(client.waitUntilConnected());
        client.send(c.sent);

        // Ends only the sending side, so the client can still read. The listener must take this as
        // the end of the request and reply, even if nothing was sent.
        client.halfClose();

        ASSERT_TRUE(client.waitUntilClosed());
        EXPECT_EQ(client.received(), c.answer);
    }
    EXPECT_EQ(requests.size(), 1U);
    EXPECT_EQ(listener->connectionCount(), 0U);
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
            // Waits without the token on purpose, so this handler goes on after being cancelled
            // and produces its answer late.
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
    // The late answer must neither replace nor follow the 408 that was already written.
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
    // The silent client was never waited for, so the count confirms that both connections are held
    // before the stop.
    ASSERT_TRUE(runtime::runUntil([&] { return listener->connectionCount() == 2; }));

    listener->stop();

    EXPECT_TRUE(handlerToken->isCancelled());
    ASSERT_TRUE(busy.waitUntilClosed());
    ASSERT_TRUE(silent.waitUntilClosed());
    EXPECT_EQ(busy.received(), "");
    EXPECT_EQ(silent.received(), "");
    LoopbackTestClient late(port);
    // Nothing listens any more, so the refused connection attempt is what the client reports as
    // closed.
    EXPECT_TRUE(late.waitUntilClosed());
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, RefusesAPortHeldElsewhereAndPortZero) {
    // A holder on the loopback address and one on all IPv4 addresses must both block the start.
    // Each holder is destroyed at the end of its pass, which frees the port again.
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
    // A second stop must do nothing, and must not prevent the next start.
    listener->stop();
    startAnsweringJSON();

    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, AStopOrCancellationBeforeReadinessCancelsTheStart) {
    // Not awaited yet, but the call alone already claims the listener, which is why the second
    // start is rejected.
    auto stopped = listener->start(answeringJSON());
    expectListenerError(listener->start(answeringJSON()), LocalMCPListenerError::alreadyListening);
    listener->stop();
    EXPECT_THROW(runtime::runToCompletion(std::move(stopped)), runtime::CancellationError);

    runtime::CancellationSource cancellation;
    auto cancelled = listener->start(answeringJSON(), cancellation.token());
    cancellation.cancel();
    EXPECT_THROW(runtime::runToCompletion(std::move(cancelled)), runtime::CancellationError);

    // Neither abandoned start may leave the port open, and the listener must still be able to
    // start afterwards.
    LoopbackTestClient refused(port);
    EXPECT_TRUE(refused.waitUntilClosed());
    startAnsweringJSON();
    EXPECT_EQ(exchange(request()), kJSONAnswer);
}

TEST_F(LocalMCPLoopbackHTTPListenerTest, ServesWavesOfRequestsWithoutKeepingAnything) {
    startAnsweringJSON();
    // Taken after the start, so the listening socket is included in both counts and only leaked
    // descriptors would make them differ.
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
