// A Secret Service whose keyring is locked and whose unlock prompt nobody ever answers, for the
// start-up tests. It owns org.freedesktop.secrets on the session bus it is started on, prints that
// bus's address as its first line once it does, then one line per call it takes ("Prompt",
// "Dismiss", "CreateItem", ...). Its locked keyring holds no item (a first start's) or, given
// "--locked-item <account>", one item of that account (a returning user's), which every search
// for the account finds locked. Every unlock and every item made asks for a prompt, and a prompt
// completes only when the caller dismisses it; given "--dismiss-prompts", every prompt is
// dismissed as soon as it is shown, as a person who closes it at once. Given "--hang-writes", the
// dismissal of an item's prompt gets no answer at all, so the write never returns. It
// stores nothing, and ends when its standard input does.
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

// Tells a prompt's caller that it completed unanswered: nothing unlocked, nothing made.
void completeDismissed(const QDBusMessage& message, const QDBusConnection& connection) {
    QDBusMessage completed =
        QDBusMessage::createSignal(message.path(), QStringLiteral("org.freedesktop.Secret.Prompt"),
                                   QStringLiteral("Completed"));
    const QVariant nothing = message.path() == kUnlockPromptPath
                                 ? QVariant::fromValue(QList<QDBusObjectPath>{})
                                 : QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
    completed << true << QVariant::fromValue(QDBusVariant(nothing));
    connection.send(completed);
}

struct Behaviour {
    // The account of the one locked item, none for an empty keyring.
    QString lockedAccount;
    bool dismissPrompts = false;
    // An item's prompt, once shown, is never withdrawn.
    bool hangWrites = false;
};

class SilentSecretService final : public QDBusVirtualObject {
public:
    explicit SilentSecretService(Behaviour behaviour) : behaviour_(std::move(behaviour)) {}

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
            const bool found = !behaviour_.lockedAccount.isEmpty() &&
                               accountSearched(arguments[0]) == behaviour_.lockedAccount;
            // Unlocked items first, then the locked ones.
            reply << QVariant::fromValue(QList<QDBusObjectPath>{})
                  << QVariant::fromValue(found ? items() : QList<QDBusObjectPath>{});
        } else if (member == QLatin1String("Unlock")) {
            // Nothing to unlock needs no prompt, as with any Secret Service.
            const bool nothing = !arguments.isEmpty() && unlockedNothing(arguments[0]);
            reply << QVariant::fromValue(QList<QDBusObjectPath>{})
                  << QDBusObjectPath(nothing ? QStringLiteral("/") : kUnlockPromptPath);
        } else if (member == QLatin1String("CreateItem")) {
            reply << QDBusObjectPath(QStringLiteral("/")) << QDBusObjectPath(kCreatePromptPath);
        } else if (member == QLatin1String("Prompt")) {
            // Shown, and never answered unless dismissed at once.
            if (behaviour_.dismissPrompts) {
                connection.send(reply);
                completeDismissed(message, connection);
                return true;
            }
        } else if (member == QLatin1String("Dismiss")) {
            if (behaviour_.hangWrites && message.path() == kCreatePromptPath) {
                return true;
            }
            connection.send(reply);
            completeDismissed(message, connection);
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
        return behaviour_.lockedAccount.isEmpty() ? QList<QDBusObjectPath>{} : paths(kItemPath);
    }

    // Whether an unlock's objects (ao) are none.
    [[nodiscard]] static bool unlockedNothing(const QVariant& objects) {
        QList<QDBusObjectPath> paths;
        objects.value<QDBusArgument>() >> paths;
        return paths.isEmpty();
    }

    // The "account" attribute of a search's attributes (a{ss}).
    [[nodiscard]] static QString accountSearched(const QVariant& attributes) {
        QMap<QString, QString> searched;
        attributes.value<QDBusArgument>() >> searched;
        return searched.value(QStringLiteral("account"));
    }

    Behaviour behaviour_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype option = arguments.indexOf(QStringLiteral("--locked-item"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    SilentSecretService service(Behaviour{
        .lockedAccount =
            option >= 0 && option + 1 < arguments.size() ? arguments[option + 1] : QString(),
        .dismissPrompts = arguments.contains(QStringLiteral("--dismiss-prompts")),
        .hangWrites = arguments.contains(QStringLiteral("--hang-writes")),
    });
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
