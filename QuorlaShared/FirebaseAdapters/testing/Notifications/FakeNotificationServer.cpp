/*
 * Registers an object on a private D-Bus connection that counts GetServerInformation calls and
 * either replies or stays silent. The constructor connects, registers the object and then claims
 * the service name; the destructor gives these up again. Calls arrive on QtDBus's thread while the
 * test reads the count from its own, so the counter they share is atomic.
 */
#include "FirebaseAdapters/testing/Notifications/FakeNotificationServer.h"

#include <atomic>
#include <stdexcept>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QUuid>

namespace quorla::firebase_adapters::testing {
namespace {

constexpr char kServiceName[] = "org.freedesktop.Notifications";
constexpr char kObjectPath[] = "/org/freedesktop/Notifications";

// Answers on QtDBus's own thread; a virtual object needs no meta-object code.
class NotificationsObject final : public QDBusVirtualObject {
public:
    explicit NotificationsObject(FakeNotificationServer::Behaviour behaviour)
        : behaviour_(behaviour) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(kServiceName) ||
            message.member() != QLatin1String("GetServerInformation")) {
            // False tells QtDBus that the message was not handled here; such messages are not
            // counted.
            return false;
        }
        // Counted before the reply is sent, so a caller that has its answer finds the call already
        // in the count.
        ++calls;
        if (behaviour_ == FakeNotificationServer::Behaviour::answers) {
            connection.send(
                message.createReply({QStringLiteral("quorla-test"), QStringLiteral("quorla"),
                                     QStringLiteral("1.0"), QStringLiteral("1.2")}));
        }
        // True even when no reply was sent: the message counts as handled, and the caller waits
        // until its own timeout.
        return true;
    }

    std::atomic<int> calls = 0;

private:
    FakeNotificationServer::Behaviour behaviour_;
};

}  // namespace

// Lives on the heap behind a pointer, which keeps QtDBus types out of the header and gives the
// registered object a fixed address.
struct FakeNotificationServer::Served {
    QString connectionName;
    NotificationsObject object;

    Served(QString name, Behaviour behaviour)
        : connectionName(std::move(name)), object(behaviour) {}
};

FakeNotificationServer::FakeNotificationServer(const std::string& address, Behaviour behaviour)
    : served_(std::make_unique<Served>(
          "quorla-notification-server-" + QUuid::createUuid().toString(QUuid::WithoutBraces),
          behaviour)) {
    // Connection names are shared across the process, and connecting under a known name returns
    // the existing connection. The UUID in the name gives each server its own.
    auto connection =
        QDBusConnection::connectToBus(QString::fromStdString(address), served_->connectionName);
    // The object goes first and the service name last, so a client that sees the name also finds
    // the object. The first failing step skips the rest.
    if (!connection.isConnected() ||
        !connection.registerVirtualObject(kObjectPath, &served_->object,
                                          QDBusConnection::SingleNode) ||
        !connection.registerService(kServiceName)) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        QDBusConnection::disconnectFromBus(served_->connectionName);
        throw std::runtime_error("the fake notification server did not start on the test bus");
    }
}

FakeNotificationServer::~FakeNotificationServer() {
    // Looks up the open connection by name. The object it serves is destroyed after this body,
    // once it has been unregistered.
    QDBusConnection connection(served_->connectionName);
    connection.unregisterService(kServiceName);
    connection.unregisterObject(kObjectPath);
    QDBusConnection::disconnectFromBus(served_->connectionName);
}

int FakeNotificationServer::calls() const {
    return served_->object.calls;
}

}  // namespace quorla::firebase_adapters::testing
