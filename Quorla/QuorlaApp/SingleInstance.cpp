#include "Quorla/QuorlaApp/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

namespace quorla::app {
namespace {

constexpr char kAnswer[] = "ok\n";
// What the holder writes into its lock file once it has made its socket, or failed to.
constexpr char kClaimed[] = "claimed\n";
// How often a later start looks again for the socket of an instance that has just claimed it.
constexpr std::chrono::milliseconds kListenRetry{50};

// The lock file, opened for this process; -1 when it cannot be opened.
int openLock(const QString& path, int flags) {
    return ::open(QFile::encodeName(SingleInstance::lockPath(path)).constData(), flags | O_CLOEXEC,
                  0600);
}

// Whether some process holds the lock now. A lock file that is missing or cannot be opened is
// held by nobody.
bool lockHeld(const QString& path) {
    const int lock = openLock(path, O_RDONLY);
    if (lock < 0) {
        return false;
    }
    const bool held = ::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(lock);
    return held;
}

// Whether the lock file says that its holder has made its socket (or failed to): from then on a
// socket missing at the path stays missing.
bool claimFinished(const QString& path) {
    const int lock = openLock(path, O_RDONLY);
    if (lock < 0) {
        return false;
    }
    char text[sizeof(kClaimed)] = {};
    const ssize_t read = ::pread(lock, text, sizeof(kClaimed) - 1, 0);
    ::close(lock);
    return read == static_cast<ssize_t>(sizeof(kClaimed) - 1) &&
           std::memcmp(text, kClaimed, sizeof(kClaimed) - 1) == 0;
}

// Whether a process listens at `path`: a live listener takes the connection, the file an ended
// one left refuses it at once.
bool answersAt(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool connected = socket.waitForConnected(1000);
    socket.abort();
    return connected;
}

enum class Exchange { answered, silentUntilDeadline, closedUnanswered, refused };

// One connection: the request written, then the answer awaited until `deadline`.
Exchange exchange(const QString& path, const InstanceRequest& request,
                  const QDeadlineTimer& deadline) {
    QLocalSocket socket;
    QEventLoop loop;
    bool connected = false;
    bool answered = false;
    bool ended = false;
    QByteArray received;
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&socket, &request, &connected] {
        connected = true;
        socket.write(encodeInstanceRequest(request));
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        received += socket.read(sizeof(kAnswer));
        if (received == kAnswer) {
            answered = true;
            loop.quit();
        }
    });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&loop, &ended] {
        ended = true;
        loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, [&loop, &ended] {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), &loop,
                       [&loop] { loop.quit(); });
    socket.connectToServer(path);
    if (socket.state() != QLocalSocket::UnconnectedState) {
        loop.exec();
    }
    // Decided before the abort, which tells its own disconnection.
    const Exchange outcome = answered     ? Exchange::answered
                             : !connected ? Exchange::refused
                             : ended      ? Exchange::closedUnanswered
                                          : Exchange::silentUntilDeadline;
    socket.abort();
    return outcome;
}

void pause(std::chrono::milliseconds duration) {
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, [&loop] { loop.quit(); });
    loop.exec();
}

}  // namespace

QString SingleInstance::socketPath(std::string_view bundleIdentifier) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return QDir(folder).filePath(
        QString::fromUtf8(bundleIdentifier.data(),
                          static_cast<qsizetype>(bundleIdentifier.size())) +
        QStringLiteral(".instance"));
}

QString SingleInstance::lockPath(const QString& socketPath) {
    return socketPath + QStringLiteral(".lock");
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& path) {
    const int lock = openLock(path, O_RDWR | O_CREAT);
    if (lock < 0) {
        qWarning("Cannot open the instance lock %s: %s", qUtf8Printable(lockPath(path)),
                 std::strerror(errno));
    } else if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return nullptr;
    } else if (::ftruncate(lock, 0) != 0) {
        // An ended holder's claim then stands for this one's until it is made.
        qWarning("Cannot clear the instance lock %s: %s", qUtf8Printable(lockPath(path)),
                 std::strerror(errno));
    }
    // Held by an instance that took no lock (its lock file could not be made): it is the one.
    if (answersAt(path)) {
        if (lock >= 0) {
            ::close(lock);
        }
        return nullptr;
    }
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nothing answers on it: the file an ended instance left.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qWarning("Cannot listen for other starts at %s: %s", qUtf8Printable(path),
                 qUtf8Printable(server->errorString()));
        server.reset();
    }
    if (lock >= 0 && ::pwrite(lock, kClaimed, sizeof(kClaimed) - 1, 0) !=
                         static_cast<ssize_t>(sizeof(kClaimed) - 1)) {
        qWarning("Cannot mark the instance lock %s: %s", qUtf8Printable(lockPath(path)),
                 std::strerror(errno));
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(lock, std::move(server)));
}

SingleInstance::HandOff SingleInstance::handOff(const QString& path, const InstanceRequest& request,
                                                std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    // Looks in a row that found the holder's claim finished and no socket to answer at.
    int unreachableLooks = 0;
    while (true) {
        const Exchange outcome = exchange(path, request, deadline);
        switch (outcome) {
            case Exchange::answered:
                return HandOff::taken;
            case Exchange::silentUntilDeadline:
                return HandOff::silent;
            // An instance being killed still takes connections until its last thread has ended,
            // then drops them unanswered: it frees the instance in a moment.
            case Exchange::closedUnanswered:
            case Exchange::refused:
                break;
        }
        if (!lockHeld(path)) {
            return HandOff::nobody;
        }
        // Twice, 50 ms apart: a holder that has just taken the lock clears an ended holder's
        // claim a moment after.
        unreachableLooks =
            outcome == Exchange::refused && claimFinished(path) ? unreachableLooks + 1 : 0;
        if (unreachableLooks == 2) {
            return HandOff::unreachable;
        }
        if (deadline.hasExpired()) {
            return HandOff::silent;
        }
        pause(std::min(kListenRetry, std::chrono::milliseconds(deadline.remainingTime())));
    }
}

SingleInstance::SingleInstance(int lock, std::unique_ptr<QLocalServer> server)
    : lock_(lock), server_(std::move(server)) {
    if (server_) {
        QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                         [this] { accept(); });
    }
}

SingleInstance::~SingleInstance() {
    // The socket goes first, so a later start never finds the lock free and the socket held.
    server_.reset();
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

void SingleInstance::setHandler(std::function<void(InstanceRequest)> onRequest) {
    onRequest_ = std::move(onRequest);
    while (onRequest_ && !waiting_.empty()) {
        InstanceRequest request = std::move(waiting_.front());
        waiting_.pop_front();
        onRequest_(std::move(request));
    }
}

void SingleInstance::deliver(InstanceRequest request) {
    if (onRequest_) {
        onRequest_(std::move(request));
    } else {
        waiting_.push_back(std::move(request));
    }
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaximumRequestBytes) {
                    qWarning("A request of another start was too long; dropped");
                    socket->abort();
                }
                return;
            }
            QByteArray line = socket->readLine(kMaximumRequestBytes + 1);
            line.chop(1);
            const std::optional<InstanceRequest> request = decodeInstanceRequest(line);
            if (!request) {
                qWarning("A request of another start did not read; dropped");
                socket->abort();
                return;
            }
            socket->write(kAnswer);
            // Sent before the request is acted on: a quit may end the loop that would send it.
            socket->flush();
            socket->disconnectFromServer();
            deliver(*request);
        });
    }
}

}  // namespace quorla::app
