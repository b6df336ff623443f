#include "Quorla/QuorlaApp/SingleInstance.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace quorla::app {
namespace {

constexpr char kAnswer[] = "ok\n";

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

SingleInstance::HandOff SingleInstance::handOff(const QString& path, const InstanceRequest& request,
                                                std::chrono::milliseconds timeout) {
    QLocalSocket socket;
    QEventLoop loop;
    bool connected = false;
    bool answered = false;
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
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&loop] { loop.quit(); });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, [&loop] { loop.quit(); });
    QTimer::singleShot(timeout, &loop, [&loop] { loop.quit(); });
    socket.connectToServer(path);
    if (socket.state() != QLocalSocket::UnconnectedState) {
        loop.exec();
    }
    socket.abort();
    if (answered) {
        return HandOff::taken;
    }
    // A socket that takes a connection has a live process behind it; an ended one's refuses.
    return connected ? HandOff::silent : HandOff::nobody;
}

std::unique_ptr<SingleInstance> SingleInstance::listen(
    const QString& path, std::function<void(InstanceRequest)> onRequest) {
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file that refused the hand-off was left by an instance that ended: take it over.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qWarning("Cannot listen for other starts at %s: %s", qUtf8Printable(path),
                 qUtf8Printable(server->errorString()));
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(
        new SingleInstance(std::move(server), std::move(onRequest)));
}

SingleInstance::SingleInstance(std::unique_ptr<QLocalServer> server,
                               std::function<void(InstanceRequest)> onRequest)
    : server_(std::move(server)), onRequest_(std::move(onRequest)) {
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { accept(); });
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
            socket->disconnectFromServer();
            onRequest_(*request);
        });
    }
}

}  // namespace quorla::app
