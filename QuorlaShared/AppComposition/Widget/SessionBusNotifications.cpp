/*
 * Sends and hears named notifications as one fixed D-Bus signal that carries the name as its
 * string argument. Posting queues the signal and, when a flush is asked for, makes a round trip to
 * the bus. Listening registers a match on the argument and leads hits to a private slot, which
 * filters by name and sender before running the action. Both sides must use the same path,
 * interface, member and argument type, or nothing matches.
 */
#include "AppComposition/Widget/SessionBusNotifications.h"

#include <atomic>
#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <QStringList>

namespace quorla::app_composition {
namespace {

Q_LOGGING_CATEGORY(sessionBusLog, "quorla.widget.session-bus")

// Long enough for a loaded bus, short enough that an extension stuck on a hung bus still ends.
constexpr int kFlushTimeoutMilliseconds = 2000;

// May return an unconnected bus, so callers test it again. The atomic exchange lets only one
// thread log the warning.
QDBusConnection connectedSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        static std::atomic<bool> warned = false;
        if (!warned.exchange(true)) {
            qCWarning(sessionBusLog,
                      "no session bus: the other processes of the application are not told of "
                      "changes");
        }
    }
    return bus;
}

}  // namespace

void postOnSessionBus(const std::string& name, SessionBusDelivery delivery) {
    QDBusConnection bus = connectedSessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(kSessionBusNotificationPath, kSessionBusNotificationInterface,
                                   kSessionBusNotificationMember);
    signal << QString::fromStdString(name);
    if (!bus.send(signal)) {
        qCWarning(sessionBusLog, "the notification %s could not be sent", name.c_str());
        return;
    }
    if (delivery == SessionBusDelivery::flushed) {
        // The bus answers a connection's messages in order, so its answer comes after it has taken
        // the signal.
        const QDBusMessage call = QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId");
        // Blocks the caller for at most 2000 ms; a timeout comes back as an error message, which
        // is logged and not thrown.
        const QDBusMessage answer = bus.call(call, QDBus::Block, kFlushTimeoutMilliseconds);
        if (answer.type() != QDBusMessage::ReplyMessage) {
            qCWarning(sessionBusLog, "the session bus did not confirm the notification %s",
                      name.c_str());
        }
    }
}

SessionBusNotificationReceiver::SessionBusNotificationReceiver(QString name,
                                                               std::function<void()> onPosted,
                                                               SessionBusSenders senders)
    : name_(std::move(name)), senders_(senders), onPosted_(std::move(onPosted)) {}

std::unique_ptr<SessionBusNotificationReceiver> SessionBusNotificationReceiver::listen(
    const std::string& name, std::function<void()> onPosted, SessionBusSenders senders) {
    // Taken directly, so a missing bus gives null without using up the one warning meant for
    // posts.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return nullptr;
    }
    std::unique_ptr<SessionBusNotificationReceiver> receiver(new SessionBusNotificationReceiver(
        QString::fromStdString(name), std::move(onPosted), senders));
    // The empty service name accepts any sender. Qt fills the slot's trailing message parameter
    // itself, so the signature stays "s".
    if (!bus.connect(QString(), kSessionBusNotificationPath, kSessionBusNotificationInterface,
                     kSessionBusNotificationMember, QStringList{receiver->name_}, "s",
                     receiver.get(), SLOT(receive(QString, QDBusMessage)))) {
        qCWarning(sessionBusLog, "the notification %s cannot be observed", name.c_str());
        return nullptr;
    }
    return receiver;
}

SessionBusNotificationReceiver::~SessionBusNotificationReceiver() {
    // These arguments must equal those given to `connect`, or Qt finds no registration to remove.
    QDBusConnection::sessionBus().disconnect(QString(), kSessionBusNotificationPath,
                                             kSessionBusNotificationInterface,
                                             kSessionBusNotificationMember, QStringList{name_}, "s",
                                             this, SLOT(receive(QString, QDBusMessage)));
}

void SessionBusNotificationReceiver::receive(const QString& name, const QDBusMessage& message) {
    if (name != name_) {
        return;
    }
    // The bus stamps a signal with its sender's unique name: if this process is ":1.42", a post
    // from ":1.42" is dropped and one from ":1.57" goes through.
    if (senders_ == SessionBusSenders::otherProcesses &&
        message.service() == QDBusConnection::sessionBus().baseService()) {
        return;
    }
    // A copy: the action may end this receiver.
    const auto onPosted = onPosted_;
    onPosted();
}

}  // namespace quorla::app_composition
