#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include <sys/socket.h>

#include "LocalServer/Wire/LoopbackHttpListener.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::local_server {
namespace {

// A client that writes raw bytes, as any program on the machine may, and reads what comes back.
class RawClient {
public:
    // Runs the event loop until the connection stands, as blocking here would stop the listener
    // too. A failure shows only in connected(), so tests assert it first.
    explicit RawClient(std::uint16_t port) {
        socket_.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        connected_ = runtime::runUntil(
            [this] { return socket_.state() == QAbstractSocket::ConnectedState; });
    }

    [[nodiscard]] bool connected() const { return connected_; }

    // Only queues the bytes; they go out when the event loop next runs, in one of the await calls
    // or runUntil.
    void send(const std::string& bytes) {
        socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Waits until `count` whole answers (heads with their bodies) have arrived, or the peer closed.
    [[nodiscard]] bool awaitAnswers(std::size_t count) {
        // The condition itself collects the arrived bytes on each turn. It also holds once the
        // peer has closed, so true does not mean that `count` answers came: callers still compare
        // answers().
        return runtime::runUntil([&] {
            received_ += socket_.readAll().toStdString();
            return answers().size() >= count || closed();
        });
    }

    // The status codes of the whole answers received so far.
    [[nodiscard]] std::vector<int> answers() const {
        // Parses the collected bytes from the start on each call, so it keeps no position and can
        // be called at any time. An answer that is not yet complete ends the list.
        std::vector<int> statuses;
        std::size_t at = 0;
        while (true) {
            const auto headEnd = received_.find("\r\n\r\n", at);
            if (headEnd == std::string::npos) {
                return statuses;
            }
            const auto head = received_.substr(at, headEnd - at);
            const auto lengthAt = head.find("content-length: ");
            // Skips the 16 characters of "content-length: ", matched in lower case as the listener
            // writes it. An answer without the header counts as having no body.
            const auto length =
                lengthAt == std::string::npos ? 0 : std::stoul(head.substr(lengthAt + 16));
            if (received_.size() < headEnd + 4 + length) {
                return statuses;
            }
            // In "HTTP/1.1 200 OK" the version and the space take 9 characters, and the next 3 are
            // the status.
            statuses.push_back(std::stoi(head.substr(9, 3)));
            at = headEnd + 4 + length;
        }
    }

    // Ends this side's stream once what was sent has gone, and keeps reading.
    void halfClose() {
        // Queued bytes must leave before the stream ends. Shutting down only the write side of the
        // descriptor keeps the socket open for answers, which closing it through Qt would not.
        socket_.flush();
        ::shutdown(static_cast<int>(socket_.socketDescriptor()), SHUT_WR);
    }

    [[nodiscard]] bool closed() const {
        return socket_.state() == QAbstractSocket::UnconnectedState;
    }
    // Waits until the peer closed, keeping what arrived before.
    [[nodiscard]] bool awaitClose() {
        const bool ended = runtime::runUntil([this] {
            received_ += socket_.readAll().toStdString();
            return closed();
        });
        // Reads once more for bytes that arrived together with the close, after the last look at
        // the buffer.
        received_ += socket_.readAll().toStdString();
        return ended;
    }
    [[nodiscard]] const std::string& received() const { return received_; }

private:
    QTcpSocket socket_;
    bool connected_ = false;
    std::string received_;
};

class LoopbackHttpListenerTest : public ::testing::Test {
protected:
    // The limits are small enough to pass with short strings, and they differ on purpose: a head
    // has 300 ms, a quiet connection 1000. Two bodies of 60 bytes each fit the limit of 64 but
    // together exceed the budget of 100.
    void SetUp() override {
        listener = std::make_unique<LoopbackHttpListener>(
            [this](HttpRequest&& request) {
                // Leaves a trace of each call, so an empty `served` proves that a request was
                // refused before the handler.
                served.push_back(request.path + " " + request.body);
                return HttpResponse::text(200, "ok " + request.body);
            },
            clock,
            LoopbackHttpListener::Limits{.maxHeadBytes = 1024,
                                         .maxBodyBytes = 64,
                                         .maxBufferedBodyBytes = 100,
                                         .maxConnections = 4,
                                         .headMilliseconds = 300,
                                         .idleMilliseconds = 1000});
        // Port 0 lets the system pick a free port, so the Host line can be built only after
        // listen().
        listener->listen(0);
        host = "Host: 127.0.0.1:" + std::to_string(listener->port()) + "\r\n";
    }

    void TearDown() override {
        // The order matters: the listener goes first, then what still sleeps on the clock is
        // cancelled, and the last run of the loop lets it end while the fixture's members exist.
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

    // Both requests go out in one write, and the second begins right after "one". Only the
    // Content-Length of 3 shows where the first body ends.
    client.send("POST /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\nonePOST /b HTTP/1.1\r\n" +
                host + "Content-Length: 3\r\n\r\ntwo");

    ASSERT_TRUE(client.awaitAnswers(2));
    EXPECT_EQ(client.answers(), (std::vector<int>{200, 200}));
    EXPECT_EQ(served, (std::vector<std::string>{"/a one", "/b two"}));
    EXPECT_FALSE(client.closed());
}

// Each request breaks one rule and must get its status, then a close, with no call of the handler.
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
        {"a body above the limit",
         "POST / HTTP/1.1\r\n" + host + "Content-Length: 65\r\n\r\n" + std::string(65, 'x'), 413},
        {"a head above the limit", "GET / HTTP/1.1\r\n" + host + "X: " + std::string(2000, 'a'),
         431},
        {"a chunked body", "POST / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n",
         501},
        {"a broken head", "GET /\r\n\r\n", 400},
        // Never followed by an empty CR LF line: refused before any deadline.
        {"a request line ending in LF alone", "GET / HTTP/1.1\n", 400},
        {"a header line ending in LF alone", "GET / HTTP/1.1\r\n" + host + "X: 1\n", 400},
        {"two Host headers", "GET / HTTP/1.1\r\n" + host + host + "\r\n", 400},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        RawClient client(listener->port());
        ASSERT_TRUE(client.connected());

        client.send(entry.request);

        // The clock is not moved in this test, so a refusal cannot come from a deadline.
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
    // Waits until both connections are accepted and the unfinished request has been read, so that
    // the time below counts against both.
    ASSERT_TRUE(runtime::runUntil([this] {
        return listener->connectionCount() == 2 && listener->partialRequestCount() == 1;
    }));

    // 999 ms is one short of the idle limit. The head is complete, so the body falls under that
    // limit and not the 300 ms for heads.
    clock.advanceBy(999);
    runtime::runUntilIdle();
    EXPECT_TRUE(unfinished.answers().empty());
    EXPECT_FALSE(idle.closed());
    clock.advanceBy(1);

    ASSERT_TRUE(unfinished.awaitAnswers(1));
    EXPECT_EQ(unfinished.answers(), std::vector<int>{408}) << unfinished.received();
    EXPECT_TRUE(idle.awaitClose());
    // Without a request begun there is nothing to answer, so the idle connection just closes.
    EXPECT_TRUE(idle.received().empty());
    EXPECT_TRUE(served.empty());
}

TEST_F(LoopbackHttpListenerTest, AnAnswerStartsTheDeadlineAgain) {
    RawClient client(listener->port());
    ASSERT_TRUE(client.connected());
    // 600 ms before the request and 600 after its answer make 1200, beyond the limit of 1000 if it
    // ran from the connection. Counted from the answer, 400 more are needed.
    clock.advanceBy(600);

    client.send("POST /a HTTP/1.1\r\n" + host + "Content-Length: 1\r\n\r\nx");
    ASSERT_TRUE(client.awaitAnswers(1));
    clock.advanceBy(600);
    runtime::runUntilIdle();

    EXPECT_FALSE(client.closed());
    clock.advanceBy(400);
    EXPECT_TRUE(client.awaitClose());
}

// Fills the four places with connections in given states, lets a fifth come, and checks which one
// gives way and that the rest still work. The clock does not move, so the order of events decides.
TEST_F(LoopbackHttpListenerTest, ANewConnectionAtTheLimitTakesThePlaceOfTheLongestIdle) {
    // What each of the four connections has done, in the order they were made; a refused one is
    // closing while the rest of its body is read and dropped.
    enum class State { idle, answered, headBegun, bodyArriving, refused };
    struct Case {
        const char* name;
        std::vector<State> states;
        // The connection closed for the new one; none when the new one is refused.
        std::optional<std::size_t> closed;
    };
    using enum State;
    // The answered connection of the fourth row became idle after the last one had connected, so
    // the last has waited longer and index 3 goes. A refused connection is already closing and is
    // never picked.
    const std::vector<Case> cases = {
        {"the first made of the idle ones", {idle, idle, idle, idle}, 0},
        {"an answer starts its wait again", {answered, idle, idle, idle}, 1},
        {"an idle one before one whose head has begun", {headBegun, idle, idle, idle}, 1},
        {"an idle one before one whose body is arriving",
         {bodyArriving, headBegun, answered, idle},
         3},
        // Connections that begin a request and say nothing more lock no one out.
        {"with none idle, the request waiting longest",
         {refused, bodyArriving, headBegun, bodyArriving},
         1},
        {"none when every one is closing", {refused, refused, refused, refused}, std::nullopt},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        served.clear();
        std::vector<std::unique_ptr<RawClient>> clients;
        for (std::size_t index = 0; index < entry.states.size(); ++index) {
            clients.push_back(std::make_unique<RawClient>(listener->port()));
            ASSERT_TRUE(clients.back()->connected());
            // Waiting for each connection to be counted before making the next fixes the order in
            // which the listener sees them, and so which is the longest idle.
            ASSERT_TRUE(
                runtime::runUntil([&] { return listener->connectionCount() == index + 1; }));
        }
        // Counts the requests begun but not finished. A refused one is not among them, though the
        // rest of its body is still due.
        std::size_t begun = 0;
        for (std::size_t index = 0; index < clients.size(); ++index) {
            auto& client = *clients[index];
            switch (entry.states[index]) {
                case idle:
                    break;
                case answered:
                    client.send("GET /a HTTP/1.1\r\n" + host + "\r\n");
                    ASSERT_TRUE(client.awaitAnswers(1));
                    break;
                case headBegun:
                    client.send("POST /b HTTP/1.1\r\n");
                    ++begun;
                    break;
                case bodyArriving:
                    client.send("POST /b HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\nx");
                    ++begun;
                    break;
                case refused:
                    // Announces 65 bytes and sends none: the refusal comes from the head alone,
                    // and the connection stays open for the body.
                    client.send("POST /e HTTP/1.1\r\n" + host + "Content-Length: 65\r\n\r\n");
                    ASSERT_TRUE(client.awaitAnswers(1));
                    ASSERT_EQ(client.answers(), std::vector<int>{413});
                    break;
            }
            // Each state has to reach the listener before the next client sends, or "waiting
            // longest" would depend on the order of delivery.
            ASSERT_TRUE(
                runtime::runUntil([&] { return listener->partialRequestCount() == begun; }));
        }

        // The fifth connection, against a limit of four.
        auto extra = std::make_unique<RawClient>(listener->port());
        ASSERT_TRUE(extra->connected());
        extra->send("GET /c HTTP/1.1\r\n" + host + "\r\n");
        ASSERT_TRUE(extra->awaitAnswers(1));

        if (entry.closed) {
            EXPECT_EQ(extra->answers(), std::vector<int>{200});
            EXPECT_TRUE(clients[*entry.closed]->awaitClose());
            // None of the connections chosen in the table has had an answer, so nothing at all may
            // have arrived, not even an error.
            EXPECT_TRUE(clients[*entry.closed]->received().empty());
        } else {
            EXPECT_EQ(extra->answers(), std::vector<int>{503});
            EXPECT_NE(extra->received().find("\r\nretry-after: 1\r\n"), std::string::npos)
                << extra->received();
            EXPECT_TRUE(extra->awaitClose());
        }
        // Every other connection is still served: the requests begun end and are answered.
        for (std::size_t index = 0; index < clients.size(); ++index) {
            // With an empty `closed` the comparison is false for each index, so all four
            // connections are checked.
            if (index == entry.closed) {
                continue;
            }
            SCOPED_TRACE(index);
            auto& client = *clients[index];
            if (entry.states[index] == refused) {
                // Closed once the rest of the refused body is in.
                client.send(std::string(65, 'z'));
                EXPECT_TRUE(client.awaitClose());
                continue;
            }
            // An answered connection already has one answer, so the new one is counted from here.
            const auto before = client.answers().size();
            switch (entry.states[index]) {
                case idle:
                case answered:
                    client.send("GET /d HTTP/1.1\r\n" + host + "\r\n");
                    break;
                case headBegun:
                    // Goes on after the request line sent before: the Host header, the length and
                    // the whole body.
                    client.send(host + "Content-Length: 2\r\n\r\nxy");
                    break;
                case bodyArriving:
                    client.send("y");
                    break;
                // Handled before the switch; named here so that each state has its case.
                case refused:
                    break;
            }
            ASSERT_TRUE(client.awaitAnswers(before + 1));
            ASSERT_EQ(client.answers().size(), before + 1);
            EXPECT_EQ(client.answers().back(), 200);
        }
        // The count must be back at 0, or the next row's wait for index + 1 connections would
        // start from leftovers.
        clients.clear();
        extra.reset();
        ASSERT_TRUE(runtime::runUntil([this] { return listener->connectionCount() == 0; }));
    }
}

// After the client ends its sending side, whole requests get their answers, a begun one gets 400,
// and then the connection closes.
TEST_F(LoopbackHttpListenerTest, AHalfClosedConnectionIsAnsweredForWhatItSentWhole) {
    const std::string whole = "POST /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\none";
    struct Case {
        const char* name;
        std::string sent;
        std::vector<int> answers;
        std::vector<std::string> served;
    };
    // In the last row the first request is served as usual and "POST" alone counts as a broken
    // second one, hence 200 and then 400. A connection that sent nothing closes without an answer.
    const std::vector<Case> cases = {
        {"nothing", "", {}, {}},
        {"a whole request", whole, {200}, {"/a one"}},
        {"two whole requests", whole + whole, {200, 200}, {"/a one", "/a one"}},
        {"part of a head", "POST /a HTTP/1.1\r\nHo", {400}, {}},
        {"a body cut short", whole.substr(0, whole.size() - 1), {400}, {}},
        {"a whole request and part of the next", whole + "POST", {200, 400}, {"/a one"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        served.clear();
        RawClient client(listener->port());
        ASSERT_TRUE(client.connected());
        client.send(entry.sent);

        client.halfClose();

        EXPECT_TRUE(client.awaitClose());
        EXPECT_EQ(client.answers(), entry.answers) << client.received();
        EXPECT_EQ(served, entry.served);
    }
    EXPECT_TRUE(runtime::runUntil([this] { return listener->connectionCount() == 0; }));
}

TEST_F(LoopbackHttpListenerTest, AHeadMustArriveSoonAfterItsFirstByte) {
    RawClient started(listener->port());
    RawClient idle(listener->port());
    ASSERT_TRUE(started.connected());
    ASSERT_TRUE(idle.connected());
    started.send("POST /a HTTP/1.1\r\n");
    // The head's time starts with its first byte, so that byte must have been read before the
    // clock moves.
    ASSERT_TRUE(runtime::runUntil([this] {
        return listener->connectionCount() == 2 && listener->partialRequestCount() == 1;
    }));

    // 299 and 1 make the 300 ms for a head. The idle connection, with its 1000 ms, is still open
    // then.
    clock.advanceBy(299);
    runtime::runUntilIdle();
    EXPECT_TRUE(started.answers().empty());
    clock.advanceBy(1);

    ASSERT_TRUE(started.awaitAnswers(1));
    EXPECT_EQ(started.answers(), std::vector<int>{408});
    EXPECT_TRUE(started.awaitClose());
    EXPECT_FALSE(idle.closed());
    EXPECT_TRUE(served.empty());
}

TEST_F(LoopbackHttpListenerTest, ABodyBeyondTheBudgetClosesTheOldestUnfinishedBody) {
    RawClient older(listener->port());
    RawClient newer(listener->port());
    ASSERT_TRUE(older.connected());
    ASSERT_TRUE(newer.connected());
    older.send("POST /old HTTP/1.1\r\n" + host + "Content-Length: 60\r\n\r\n" +
               std::string(10, 'o'));
    // Only 10 bytes have arrived but 60 are counted: the budget is charged with the announced
    // length.
    ASSERT_TRUE(runtime::runUntil([this] { return listener->bufferedBodyBytes() == 60; }));

    // The second body would bring the sum to 120, above the 100 allowed, so the older one is
    // dropped as soon as this head is read.
    newer.send("POST /new HTTP/1.1\r\n" + host + "Content-Length: 60\r\n\r\n" +
               std::string(30, 'n'));

    EXPECT_TRUE(older.awaitClose());
    EXPECT_TRUE(older.received().empty());
    // The older body's 60 were given back, and those counted now belong to the newer request.
    EXPECT_EQ(listener->bufferedBodyBytes(), 60U);
    newer.send(std::string(30, 'n'));
    ASSERT_TRUE(newer.awaitAnswers(1));
    EXPECT_EQ(newer.answers(), std::vector<int>{200});
    EXPECT_EQ(served, std::vector<std::string>{"/new " + std::string(60, 'n')});
    EXPECT_EQ(listener->bufferedBodyBytes(), 0U);
}

// Closing with unread bytes could reset the connection and lose the 413 on its way, so the
// listener first takes in the announced body.
TEST_F(LoopbackHttpListenerTest, ARefusedBodyIsReadBeforeTheConnectionCloses) {
    RawClient client(listener->port());
    ASSERT_TRUE(client.connected());

    client.send("POST /a HTTP/1.1\r\n" + host + "Content-Length: 65\r\n\r\n" +
                std::string(20, 'x'));

    ASSERT_TRUE(client.awaitAnswers(1));
    EXPECT_EQ(client.answers(), std::vector<int>{413});
    runtime::runUntilIdle();
    // 20 of the 65 announced bytes are in, so the answer has been sent but 45 are still due before
    // the close.
    EXPECT_FALSE(client.closed());
    client.send(std::string(45, 'x'));
    EXPECT_TRUE(client.awaitClose());
    // The refused body was read and dropped without being charged to the budget.
    EXPECT_EQ(listener->bufferedBodyBytes(), 0U);
    EXPECT_TRUE(served.empty());
}

}  // namespace
}  // namespace quorla::local_server
