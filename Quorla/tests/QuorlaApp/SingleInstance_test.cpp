/*
 * Checks how a later start of the program finds the running one and passes its request on, over a
 * local socket guarded by a file lock. A start claims a path, and another start calls handOff() on
 * the same path and learns whether the request was taken, nobody is there, or the holder is silent
 * or unreachable. The tests play the other process themselves, with a second open file on the lock
 * or a bare QLocalServer on the socket. Each one works in its own temporary folder, and requests
 * that reach a recording handler collect in a shared list.
 */
#include "Quorla/QuorlaApp/SingleInstance.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app {
namespace single_instance_test {

using namespace std::chrono_literals;

TEST(InstanceRequestTest, ReadsOnlyWellFormedRequests) {
    struct Case {
        const char* line;
        std::optional<InstanceRequest> request;
    };
    // One field of the wrong type rejects the whole line rather than just that field. An object
    // that asks for nothing, {}, is rejected too, while absent fields beside a valid one keep
    // their defaults: the line with only "urls" reads back with activate false.
    const Case cases[] = {
        {R"({"urls":["quorla:///?view=today"],"activate":true})",
         InstanceRequest{.urls = {"quorla:///?view=today"}, .activate = true}},
        {R"({"urls":[],"activate":true})", InstanceRequest{.activate = true}},
        {R"({"quit":true})", InstanceRequest{.quit = true}},
        {R"({"urls":["https://example.com/a"]})",
         InstanceRequest{.urls = {"https://example.com/a"}}},
        {"not json", std::nullopt},
        {R"(["quit"])", std::nullopt},
        {R"({"quit":"yes"})", std::nullopt},
        {R"({"activate":1})", std::nullopt},
        {R"({"urls":"quorla:///"})", std::nullopt},
        {R"({"urls":[7],"activate":true})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.line);

        EXPECT_EQ(decodeInstanceRequest(row.line), row.request);
    }
}

TEST(InstanceRequestTest, EncodesOneLineThatReadsBack) {
    const InstanceRequest open{.urls = {"quorla:///?view=today", "https://example.com"},
                               .activate = true};
    const InstanceRequest quit{.quit = true};

    for (const InstanceRequest& request : {open, quit}) {
        QByteArray line = encodeInstanceRequest(request);
        ASSERT_TRUE(line.endsWith('\n'));
        // The newline marks the end of a request, so a second one inside the text would cut it
        // short.
        EXPECT_EQ(line.count('\n'), 1);
        // decodeInstanceRequest() is given the line without its terminator, as in the cases above.
        line.chop(1);
        EXPECT_EQ(decodeInstanceRequest(line), request);
    }
}

class SingleInstanceTest : public ::testing::Test {
protected:
    // The instance at `at`, its requests recorded; none when it could not be claimed.
    std::unique_ptr<SingleInstance> claimRecording(const QString& at) {
        auto instance = SingleInstance::claim(at);
        if (instance) {
            // The handler captures the fixture, so the instance must not outlive it. The tests
            // hold instances as locals, which end before the fixture does.
            instance->setHandler(
                [this](InstanceRequest request) { received.push_back(std::move(request)); });
        }
        return instance;
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("app.quorla.Quorla.dev.instance"));
    std::vector<InstanceRequest> received;
};

// The instance's lock held by another open file, as another process holds it.
class HeldLock {
public:
    // flock() ties a lock to the open file, not to the process, so this separate open() conflicts
    // with the instance's own even inside one test program.
    explicit HeldLock(const QString& socketPath)
        : fd_(::open(QFile::encodeName(SingleInstance::lockPath(socketPath)).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    ~HeldLock() { release(); }
    // A copy would close the same descriptor a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking the test. A failed
    // open() also gives false.
    [[nodiscard]] bool take() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void release() {
        // Closing the descriptor gives up the lock. Setting it to -1 lets the destructor run after
        // an explicit release() without closing a number that may by then belong to another file.
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsRequestToTheRunningInstance) {
    const auto running = claimRecording(path);
    ASSERT_NE(running, nullptr);

    EXPECT_EQ(SingleInstance::handOff(path, {.urls = {"quorla:///?view=today"}, .activate = true}),
              SingleInstance::HandOff::taken);
    EXPECT_EQ(SingleInstance::handOff(path, {.quit = true}), SingleInstance::HandOff::taken);

    // No event loop is driven between the calls and this check, so a request reported as taken has
    // already reached the handler.
    EXPECT_EQ(received,
              (std::vector<InstanceRequest>{{.urls = {"quorla:///?view=today"}, .activate = true},
                                            {.quit = true}}));
    // Only the user reaches the socket.
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(SingleInstanceTest, WithNobodyListeningTheRequestIsNotTakenAndTheSocketIsTakenOver) {
    // No socket file, and one an ended instance left behind: its file stays, bound to nothing.
    const int leftBehind = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(leftBehind, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray stalePath = folder.filePath(QStringLiteral("stale.instance")).toUtf8();
    // The comparison is strict to leave room for the terminating zero, which comes from the zeroed
    // structure because memcpy copies only the path's own bytes.
    ASSERT_LT(static_cast<std::size_t>(stalePath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, stalePath.constData(),
                static_cast<std::size_t>(stalePath.size()));
    // Binding creates the socket file, and closing the descriptor afterwards does not remove it.
    ASSERT_EQ(::bind(leftBehind, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(leftBehind, 1), 0);
    ::close(leftBehind);
    ASSERT_TRUE(QFileInfo::exists(QString::fromUtf8(stalePath)));

    for (const QString& at : {path, QString::fromUtf8(stalePath)}) {
        SCOPED_TRACE(at.toStdString());
        const auto started = std::chrono::steady_clock::now();

        EXPECT_EQ(SingleInstance::handOff(at, {.activate = true}), SingleInstance::HandOff::nobody);
        // Refused at once: the answer timeout never ran out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, SingleInstance::kAnswerTimeout);

        // For the second path the claim has to succeed although a socket file already lies there.
        const auto taking = claimRecording(at);
        ASSERT_NE(taking, nullptr);
        EXPECT_EQ(SingleInstance::handOff(at, {.activate = true}), SingleInstance::HandOff::taken);
    }
    // One request per path: the one answered with nobody was not kept for the instance that came
    // after it.
    EXPECT_EQ(received, (std::vector<InstanceRequest>{{.activate = true}, {.activate = true}}));
}

TEST_F(SingleInstanceTest, AnInstanceThatHoldsTheSocketButStaysSilentIsNeverReplaced) {
    QLocalServer silent;
    // This server listens but nothing in the test takes the lock, so the living socket alone must
    // keep claim() from succeeding.
    ASSERT_TRUE(silent.listen(path));

    // The connection itself succeeds, and only the missing answer within 100 ms tells silence from
    // nobody.
    EXPECT_EQ(SingleInstance::handOff(path, {.activate = true}, 100ms),
              SingleInstance::HandOff::silent);

    // It keeps its socket: the later start starts nothing, and cannot take it over.
    EXPECT_EQ(SingleInstance::claim(path), nullptr);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(silent.isListening());
}

TEST_F(SingleInstanceTest, OnlyOneStartClaimsTheInstanceUntilItEnds) {
    auto first = claimRecording(path);
    ASSERT_NE(first, nullptr);

    // The refused claim must leave the first instance working, which the next hand-off confirms.
    EXPECT_EQ(SingleInstance::claim(path), nullptr);
    EXPECT_EQ(SingleInstance::handOff(path, {.activate = true}), SingleInstance::HandOff::taken);

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path)) << "the socket goes with the instance";
    EXPECT_EQ(SingleInstance::handOff(path, {.quit = true}), SingleInstance::HandOff::nobody);
    // The new instance is a temporary and ends with this statement.
    EXPECT_NE(claimRecording(path), nullptr);
    // The quit request found nobody, so only the activation was recorded.
    EXPECT_EQ(received, std::vector<InstanceRequest>{{.activate = true}});
}

TEST_F(SingleInstanceTest, WhileTheLockIsHeldALaterStartWaitsForTheSocketOrCallsTheHolderSilent) {
    HeldLock held(path);
    ASSERT_TRUE(held.take());
    EXPECT_EQ(SingleInstance::claim(path), nullptr);

    // The holder never listens: no answer in time is silence, never a start of its own.
    const auto started = std::chrono::steady_clock::now();
    // There is no socket file here, as in the nobody case, but the lock is held. That difference
    // makes handOff() wait out its whole 300 ms rather than report nobody at once.
    EXPECT_EQ(SingleInstance::handOff(path, {.activate = true}, 300ms),
              SingleInstance::HandOff::silent);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);

    // The holder listens a moment later, as a start that has just claimed the instance does.
    QLocalServer late;
    QObject::connect(&late, &QLocalServer::newConnection, &late, [&late] {
        QLocalSocket* socket = late.nextPendingConnection();
        // Any incoming bytes get the answer line, without reading the request, since the test is
        // about when the answer comes.
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [socket] { socket->write("ok\n"); });
    });
    // The timer and the server live in this thread, so they run only because handOff() handles
    // events while it waits. The socket appears after about 100 ms, well inside the 5 s allowed.
    QTimer::singleShot(100ms, &late, [&late, this] { ASSERT_TRUE(late.listen(path)); });
    EXPECT_EQ(SingleInstance::handOff(path, {.activate = true}, 5s),
              SingleInstance::HandOff::taken);
}

TEST_F(SingleInstanceTest, AnInstanceWithNoSocketToAnswerAtIsToldAtOnce) {
    // Longer than a socket may be (sun_path), as a runtime folder deep down makes it: the lock is
    // taken, the socket never made.
    const QString tooLong =
        folder.filePath(QString(110, QLatin1Char('d')) + QStringLiteral("/app.instance"));
    // The parent folder has to exist, so that the length of the path is the one thing in the way
    // of the socket.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(tooLong).path()));
    struct Case {
        const char* name;
        QString at;
        // Removes what the runtime folder's cleaning removes.
        bool removeSocket;
    };
    const Case cases[] = {
        {"its socket removed from the runtime folder", path, true},
        {"a socket it could not make", tooLong, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The claim succeeds in both cases, because holding the lock is enough to be the instance
        // even without a reachable socket.
        const auto running = claimRecording(row.at);
        ASSERT_NE(running, nullptr);
        if (row.removeSocket) {
            // Removing the file takes away the address but does not end the instance, which still
            // holds its lock.
            ASSERT_TRUE(QFile::remove(row.at));
        }
        const auto started = std::chrono::steady_clock::now();

        // The limit is 20 s and the check below allows 10 s, so a slow machine passes while an
        // answer given only at the deadline fails.
        EXPECT_EQ(SingleInstance::handOff(row.at, {.activate = true}, 20s),
                  SingleInstance::HandOff::unreachable);

        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "told only at the deadline";
        // The running instance still holds the lock, so being unreachable does not let another
        // start take its place.
        EXPECT_EQ(SingleInstance::claim(row.at), nullptr) << "a second instance over its data";
    }
    EXPECT_TRUE(received.empty());
}

// As a killed instance does while its last threads end: it holds the lock, and its socket takes
// connections that are then dropped unanswered.
TEST_F(SingleInstanceTest,
       AnInstanceThatDropsTheRequestWhileItEndsLeavesTheInstanceToTheLaterStart) {
    HeldLock held(path);
    ASSERT_TRUE(held.take());
    QLocalServer ending;
    int dropped = 0;
    QObject::connect(&ending, &QLocalServer::newConnection, &ending, [&ending, &dropped] {
        // The connection is cut without an answer, which handOff() must not take for a request
        // received.
        ending.nextPendingConnection()->abort();
        ++dropped;
    });
    ASSERT_TRUE(ending.listen(path));
    // The socket and the lock go in one callback, after 300 ms of dropped connections.
    QTimer::singleShot(300ms, &ending, [&ending, &held] {
        ending.close();
        held.release();
    });

    // A dropped connection does not settle the outcome while the lock is held. Once the socket and
    // lock are gone the result is nobody, which tells the later start that it may claim the
    // instance.
    EXPECT_EQ(SingleInstance::handOff(path, {.activate = true}, 10s),
              SingleInstance::HandOff::nobody);
    // The number of drops depends on how often handOff() tries within the 300 ms, so the test asks
    // only that one took place.
    EXPECT_GE(dropped, 1);
    EXPECT_NE(claimRecording(path), nullptr);
}

TEST_F(SingleInstanceTest, RequestsThatArriveBeforeTheHandlerReachItInOrder) {
    // Claimed directly rather than through claimRecording(), so that no handler is set yet.
    const auto instance = SingleInstance::claim(path);
    ASSERT_NE(instance, nullptr);

    // The sender is told taken before any handler exists, so the instance has to keep the request
    // until setHandler() delivers it.
    EXPECT_EQ(SingleInstance::handOff(path, {.urls = {"quorla:///?view=today"}}),
              SingleInstance::HandOff::taken);
    EXPECT_EQ(SingleInstance::handOff(path, {.activate = true}), SingleInstance::HandOff::taken);
    instance->setHandler(
        [this](InstanceRequest request) { received.push_back(std::move(request)); });
    EXPECT_EQ(SingleInstance::handOff(path, {.quit = true}), SingleInstance::HandOff::taken);

    EXPECT_EQ(received,
              (std::vector<InstanceRequest>{
                  {.urls = {"quorla:///?view=today"}}, {.activate = true}, {.quit = true}}));
}

TEST_F(SingleInstanceTest, AMalformedOrOverlongRequestIsDroppedUnanswered) {
    const auto running = claimRecording(path);
    ASSERT_NE(running, nullptr);

    // The first request is a complete line with a field of the wrong type. The second runs 10
    // bytes over the limit and has no newline, so its size, not a line end, has to trigger the
    // drop.
    for (const QByteArray& sent : {QByteArray("{\"quit\":\"yes\"}\n"),
                                   QByteArray(SingleInstance::kMaximumRequestBytes + 10, ' ')}) {
        QLocalSocket socket;
        socket.connectToServer(path);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(sent);
        // The sender sees the drop as a closed connection, and driving the event loop lets both
        // ends make progress in this one thread.
        ASSERT_TRUE(runtime::runUntil(
            [&socket] { return socket.state() == QLocalSocket::UnconnectedState; }));
        // Nothing was written back before the close, so a sender cannot mistake the drop for an
        // accepted request.
        EXPECT_EQ(socket.readAll(), QByteArray());
    }
    EXPECT_TRUE(received.empty());
}

}  // namespace single_instance_test
}  // namespace quorla::app
