/*
 * Stands in for the settings portal on a test bus. A virtual object handles the incoming Read
 * calls from a map of values, and the outer class fills that map, sends change signals and can
 * hold answers back. Holding lets a test decide whether a read's answer or a change arrives first.
 */
#include "DesktopPortal/testing/FakeSettingsPortal.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace quorla::desktop_portal::testing {
namespace {

constexpr char kService[] = "org.freedesktop.portal.Desktop";
constexpr char kPath[] = "/org/freedesktop/portal/desktop";
constexpr char kInterface[] = "org.freedesktop.portal.Settings";

class SettingsObject final : public QDBusVirtualObject {
public:
    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the message to QtDBus, which answers the caller with an error;
        // such calls are not counted as reads.
        if (message.interface() != kInterface || message.member() != "Read" ||
            message.arguments().size() != 2) {
            return false;
        }
        // Counted on arrival, before any answer, so a test can wait for a read that is still held.
        ++reads;
        const auto key =
            std::pair(message.arguments().at(0).toString(), message.arguments().at(1).toString());
        const auto found = values.find(key);
        // The portal answers the value inside a second variant.
        auto answer = found == values.end()
                          ? message.createErrorReply("org.freedesktop.portal.Error.NotFound",
                                                     "no such setting")
                          : message.createReply(QVariant::fromValue(
                                QDBusVariant(QVariant::fromValue(QDBusVariant(found->second)))));
        // The answer is already built here, so a held read keeps the value it found: set to 1,
        // read, then changed to 2, it still answers 1.
        if (holding) {
            held.push_back({message, std::move(answer)});
        } else {
            connection.send(answer);
        }
        return true;
    }

    // The read is kept beside its answer because the destructor needs it to build an error reply
    // instead.
    struct HeldRead {
        QDBusMessage read;
        QDBusMessage answer;
    };

    std::map<std::pair<QString, QString>, QVariant> values;
    int reads = 0;
    bool holding = false;
    std::vector<HeldRead> held;
};

}  // namespace

struct FakeSettingsPortal::Served {
    Served(QString name, QDBusConnection bus)
        : connectionName(std::move(name)), connection(std::move(bus)) {}

    QString connectionName;
    QDBusConnection connection;
    SettingsObject object;
};

FakeSettingsPortal::FakeSettingsPortal(const std::string& address) {
    // The name is fixed and connections are looked up by name, so one portal can exist at a time
    // in a process.
    const QString name = QStringLiteral("fake-settings-portal");
    auto connection = QDBusConnection::connectToBus(QString::fromStdString(address), name);
    if (!connection.isConnected()) {
        throw std::runtime_error("the settings portal could not reach the test bus");
    }
    served_ = std::make_unique<Served>(name, connection);
    // The object is registered before the service name, so a caller that sees the name finds the
    // object behind it.
    if (!served_->connection.registerVirtualObject(kPath, &served_->object) ||
        !served_->connection.registerService(kService)) {
        throw std::runtime_error("the settings portal could not take its name");
    }
}

FakeSettingsPortal::~FakeSettingsPortal() {
    // Callers still waiting get an error now, not a wait until their call times out.
    for (const auto& read : served_->object.held) {
        served_->connection.send(
            read.read.createErrorReply("org.freedesktop.DBus.Error.Failed", "the portal went"));
    }
    served_->connection.unregisterService(kService);
    served_->connection.unregisterObject(kPath);
    // Copied out because reset destroys the string it comes from.
    const QString name = served_->connectionName;
    // Lets go of this reference to the connection before it is closed by name.
    served_.reset();
    QDBusConnection::disconnectFromBus(name);
}

void FakeSettingsPortal::set(const QString& settingsNamespace, const QString& key,
                             const QVariant& value) {
    served_->object.values.insert_or_assign(std::pair(settingsNamespace, key), value);
}

void FakeSettingsPortal::change(const QString& settingsNamespace, const QString& key,
                                const QVariant& value) {
    set(settingsNamespace, key, value);
    auto signal = QDBusMessage::createSignal(kPath, kInterface, "SettingChanged");
    // One variant layer here against two in Read's answer, so readers must cope with both depths.
    signal << settingsNamespace << key << QVariant::fromValue(QDBusVariant(value));
    served_->connection.send(signal);
}

void FakeSettingsPortal::holdReads() {
    served_->object.holding = true;
}

void FakeSettingsPortal::answerHeldReads() {
    served_->object.holding = false;
    // The list is emptied before sending, so no held read is answered again by a later call or by
    // the destructor.
    for (const auto& read : std::exchange(served_->object.held, {})) {
        served_->connection.send(read.answer);
    }
}

int FakeSettingsPortal::reads() const {
    return served_->object.reads;
}

}  // namespace quorla::desktop_portal::testing
