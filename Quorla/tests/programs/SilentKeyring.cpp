// A Secret Service whose keyring is locked and whose unlock prompt nobody ever answers, for the
// start-up tests. It owns org.freedesktop.secrets on the session bus it is started on, prints that
// bus's address as its first line once it does, then one line per call it takes ("Prompt",
// "Dismiss", "CreateItem", ...). Its locked keyring holds no item (a first start's) or, given
// "--locked-item <account>", one item of that account (a returning user's), which every search
// for the account finds locked. Every unlock and every item made asks for a prompt, and a prompt
// completes only when the caller dismisses it. It stores nothing, and ends when its standard
// input does.
#include <unistd.h>

#include <cstdio>
#include <utility>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QMap>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kCollectionPath = QStringLiteral("/org/freedesktop/secrets/collection/login");
// An unlock's prompt completes with the paths unlocked, an item's with the item made.
const QString kUnlockPromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/unlock");
const QString kCreatePromptPath = QStringLiteral("/org/freedesktop/secrets/prompt/create");
const QString kSessionPath = QStringLiteral("/org/freedesktop/secrets/session/1");
const QString kItemPath = QStringLiteral("/org/freedesktop/secrets/collection/login/1");

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QList<QDBusObjectPath> paths(const QString& path) {
    return {QDBusObjectPath(path)};
}

QVariantMap propertiesOf(const QString& path, const QList<QDBusObjectPath>& items) {
    if (path == kServicePath) {
        return {{QStringLiteral("Collections"), QVariant::fromValue(paths(kCollectionPath))}};
    }
    if (path == kCollectionPath) {
        return {{QStringLiteral("Items"), QVariant::fromValue(items)},
                {QStringLiteral("Label"), QStringLiteral("Login")},
                {QStringLiteral("Locked"), true},
                {QStringLiteral("Created"), QVariant::fromValue(quint64{0})},
                {QStringLiteral("Modified"), QVariant::fromValue(quint64{0})}};
    }
    return {{QStringLiteral("Locked"), true}};
}

class SilentSecretService final : public QDBusVirtualObject {
public:
    // `lockedAccount`: the account of the one locked item, none for an empty keyring.
    explicit SilentSecretService(QString lockedAccount)
        : lockedAccount_(std::move(lockedAccount)) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        say(member);
        const QList<QVariant> arguments = message.arguments();
        QDBusMessage reply = message.createReply();
        if (member == QLatin1String("Ping")) {
            // The bare reply.
        } else if (member == QLatin1String("GetAll")) {
            reply << propertiesOf(message.path(), items());
        } else if (member == QLatin1String("Get") && arguments.size() == 2) {
            reply << QVariant::fromValue(
                QDBusVariant(propertiesOf(message.path(), items()).value(arguments[1].toString())));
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
        } else if (member == QLatin1String("SearchItems") && !arguments.isEmpty()) {
            const bool found =
                !lockedAccount_.isEmpty() && accountSearched(arguments[0]) == lockedAccount_;
            // Unlocked items first, then the locked ones.
            reply << QVariant::fromValue(QList<QDBusObjectPath>{})
                  << QVariant::fromValue(found ? items() : QList<QDBusObjectPath>{});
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

private:
    [[nodiscard]] QList<QDBusObjectPath> items() const {
        return lockedAccount_.isEmpty() ? QList<QDBusObjectPath>{} : paths(kItemPath);
    }

    // The "account" attribute of a search's attributes (a{ss}).
    [[nodiscard]] static QString accountSearched(const QVariant& attributes) {
        QMap<QString, QString> searched;
        attributes.value<QDBusArgument>() >> searched;
        return searched.value(QStringLiteral("account"));
    }

    QString lockedAccount_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--locked-item"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    SilentSecretService service(option >= 0 && option + 1 < arguments.size() ? arguments[option + 1]
                                                                             : QString());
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
