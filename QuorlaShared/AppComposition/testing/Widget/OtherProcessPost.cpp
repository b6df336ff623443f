/*
 * Sends `name` as a session bus signal over a separately named connection instead of the process's
 * default one.
 */
#include "AppComposition/testing/Widget/OtherProcessPost.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "AppComposition/Widget/SessionBusNotifications.h"

namespace quorla::app_composition::testing {

bool postFromAnotherProcess(const std::string& name) {
    static const QString kConnection = QStringLiteral("another process of the application");
    // Later calls with the same name get this connection back rather than opening another.
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
    QDBusMessage signal =
        QDBusMessage::createSignal(kSessionBusNotificationPath, kSessionBusNotificationInterface,
                                   kSessionBusNotificationMember);
    signal << QString::fromStdString(name);
    return other.isConnected() && other.send(signal);
}

}  // namespace quorla::app_composition::testing
