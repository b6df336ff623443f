// A Secret Service whose keyring is locked and whose unlock prompt nobody ever answers, for the
// start-up tests. It owns org.freedesktop.secrets on the session bus it is started on, prints that
// bus's address as its first line once it does, then one line per call it takes ("Prompt",
// "Dismiss", "CreateItem", ...). Its locked keyring holds no item yet (a first start's), every
// unlock and every item made asks for a prompt, and a prompt completes only when the caller
// dismisses it. It stores nothing, and ends when its standard input does.
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QSocketNotifier>
#include <QString>
#include <QVariantMap>

namespace {

const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kCollectionPath = QStringLiteral("/org/freedesktop/secrets/collection/login");
// An unlock's prompt completes with the paths unlocked, an item's with the item made.
const QString kUnlockPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/unlock");
const QString kCreatePromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/create");
const QString kSessionPath = QStringLiteral("/org/freedesktop/secrets/session/1");

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QList<QDBusObjectPath> paths(const QString& path) {
    return {QDBusObjectPath(path)};
}

QVariantMap propertiesOf(const QString& path) {
    if (path == kServicePath) {
        return {{QStringLiteral("Collections"), QVariant::fromValue(paths(kCollectionPath))}};
    }
    if (path == kCollectionPath) {
        return {{QStringLiteral("Items"), QVariant::fromValue(QList<QDBusObjectPath>{})},
                {QStringLiteral("Label"), QStringLiteral("Login")},
                {QStringLiteral("Locked"), true},
                {QStringLiteral("Created"), QVariant::fromValue(quint64{0})},
                {QStringLiteral("Modified"), QVariant::fromValue(quint64{0})}};
    }
    return {{QStringLiteral("Locked"), true}};
}

class SilentSecretService final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        say(member);
        const QList<QVariant> arguments = message.arguments();
        QDBusMessage reply = message.createReply();
        if (member == QLatin1String("Ping")) {
            // The bare reply.
        } else if (member == QLatin1String("GetAll")) {
            reply << propertiesOf(message.path());
        } else if (member == QLatin1String("Get") && arguments.size() == 2) {
            reply << QVariant::fromValue(
                QDBusVariant(propertiesOf(message.path()).value(arguments[1].toString())));
        } else if (member == QLatin1String("OpenSession") && !arguments.isEmpty()) {
            if (arguments[0].toString() != QLatin1String("plain")) {
                reply = message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
                    QStringLiteral("only plain sessions"));
            } else {
                reply << QVariant::fromValue(QDBusVariant(QString()))
                      << QDBusObjectPath(kSessionPath);
            }
        } else if (member == QLatin1String("ReadAlias")) {
            reply << QDBusObjectPath(kCollectionPath);
        } else if (member == QLatin1String("SearchItems")) {
            reply << QVariant::fromValue(QList<QDBusObjectPath>{})
                  << QVariant::fromValue(QList<QDBusObjectPath>{});
        } else if (member == QLatin1String("Unlock")) {
            reply << QVariant::fromValue(QList<QDBusObjectPath>{})
                  << QDBusObjectPath(kUnlockPromptPath);
        } else if (member == QLatin1String("CreateItem")) {
            reply << QDBusObjectPath(QStringLiteral("/")) << QDBusObjectPath(kCreatePromptPath);
        } else if (member == QLatin1String("Prompt")) {
            // Shown, and never answered.
        } else if (member == QLatin1String("Dismiss")) {
            connection.send(reply);
            QDBusMessage completed = QDBusMessage::createSignal(
                message.path(), QStringLiteral("org.freedesktop.Secret.Prompt"),
                QStringLiteral("Completed"));
            const QVariant nothing =
                message.path() == kUnlockPromptPath
                    ? QVariant::fromValue(QList<QDBusObjectPath>{})
                    : QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
            completed << true << QVariant::fromValue(QDBusVariant(nothing));
            connection.send(completed);
            return true;
        } else {
            reply = message.createErrorReply(
                QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), member);
        }
        connection.send(reply);
        return true;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    SilentSecretService service;
    if (!bus.registerVirtualObject(kServicePath, &service, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        std::fprintf(stderr, "quorla-silent-keyring: the bus refused the Secret Service\n");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&application] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            application.quit();
        }
    });
    say(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
    return application.exec();
}
