/*
 * Answers OpenFile calls on a D-Bus connection of its own and keeps what each call carried. The
 * constructor connects, registers one virtual object at the portal's path and then takes the
 * service name. From then on handleMessage replies to each matching call with a request path and
 * appends a record to the list that calls() exposes. respond() picks a record by index and emits
 * the Response signal from its request path, so a call must have been recorded before it can be
 * answered.
 */
#include "Files/testing/FakeOpenURIPortal.h"

#include <unistd.h>

#include <array>
#include <stdexcept>
#include <utility>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>

namespace quorla::files::testing {
namespace {

constexpr char kOpenURIService[] = "org.freedesktop.portal.Desktop";
constexpr char kOpenURIPath[] = "/org/freedesktop/portal/desktop";
constexpr char kOpenURIInterface[] = "org.freedesktop.portal.OpenURI";

// readlink writes no terminator, so the returned length bounds the string. A failed call, such as
// one on a bad descriptor, gives an empty path.
std::string openURIDescriptorPath(int fd) {
    std::array<char, 4096> target{};
    const auto link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size() - 1);
    return length < 0 ? std::string() : std::string(target.data(), static_cast<size_t>(length));
}

// pread takes its own offset, so the file position that the caller may share with this descriptor
// does not move. Both end of file and an error end the loop, with the bytes read so far as the
// result.
std::string openURIDescriptorBytes(int fd) {
    std::string bytes;
    std::array<char, 4096> buffer{};
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (got <= 0) {
            return bytes;
        }
        bytes.append(buffer.data(), static_cast<size_t>(got));
        offset += got;
    }
}

class OpenURIObject final : public QDBusVirtualObject {
public:
    QString introspect(const QString& /*path*/) const override { return {}; }

    // Returning false marks the message as not handled, and Qt then replies with an error itself.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const auto arguments = message.arguments();
        if (message.interface() != kOpenURIInterface || message.member() != "OpenFile" ||
            arguments.size() != 3) {
            return false;
        }
        FakeOpenURIPortalCall call;
        call.parentWindow = arguments.at(0).toString();
        const auto descriptor = arguments.at(1).value<QDBusUnixFileDescriptor>();
        // Path and bytes are captured here because the descriptor is closed once the message and
        // its copies are gone.
        call.filePath = openURIDescriptorPath(descriptor.fileDescriptor());
        call.fileBytes = openURIDescriptorBytes(descriptor.fileDescriptor());
        call.options = qdbus_cast<QVariantMap>(arguments.at(2));
        // The request path the portal makes from the caller's name and its token.
        QString sender = message.service().mid(1);
        // A unique name such as ":1.42" has lost its colon above and becomes "1_42", since an
        // object path element may not hold a dot. With the token "t" the path ends in
        // "/request/1_42/t".
        sender.replace(u'.', u'_');
        call.requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender +
                           u'/' + call.options.value(QStringLiteral("handle_token")).toString();
        connection.send(
            message.createReply(QVariant::fromValue(QDBusObjectPath(call.requestPath))));
        calls.push_back(std::move(call));
        return true;
    }

    std::vector<FakeOpenURIPortalCall> calls;
};

}  // namespace

struct FakeOpenURIPortal::Served {
    Served(QString name, QDBusConnection bus)
        : connectionName(std::move(name)), connection(std::move(bus)) {}

    QString connectionName;
    QDBusConnection connection;
    OpenURIObject object;
};

FakeOpenURIPortal::FakeOpenURIPortal(const std::string& address) {
    const QString name = QStringLiteral("fake-openuri-portal");
    auto connection = QDBusConnection::connectToBus(QString::fromStdString(address), name);
    if (!connection.isConnected()) {
        throw std::runtime_error("the OpenURI portal could not reach the test bus");
    }
    served_ = std::make_unique<Served>(name, connection);
    // The object goes first, so whoever sees the service name appear can already reach it. Qt
    // keeps the raw pointer, which stays valid because Served lives on the heap.
    if (!served_->connection.registerVirtualObject(kOpenURIPath, &served_->object) ||
        !served_->connection.registerService(kOpenURIService)) {
        throw std::runtime_error("the OpenURI portal could not take its name");
    }
}

FakeOpenURIPortal::~FakeOpenURIPortal() {
    served_->connection.unregisterService(kOpenURIService);
    served_->connection.unregisterObject(kOpenURIPath);
    // Copied out because reset() destroys the original, and the connection handle has to be gone
    // before the named connection is closed.
    const QString name = served_->connectionName;
    served_.reset();
    QDBusConnection::disconnectFromBus(name);
}

const std::vector<FakeOpenURIPortalCall>& FakeOpenURIPortal::calls() const {
    return served_->object.calls;
}

// An index with no recorded call makes at() throw std::out_of_range, and nothing is sent.
void FakeOpenURIPortal::respond(std::size_t index, uint code) {
    auto signal = QDBusMessage::createSignal(served_->object.calls.at(index).requestPath,
                                             "org.freedesktop.portal.Request", "Response");
    signal << code << QVariantMap();
    served_->connection.send(signal);
}

}  // namespace quorla::files::testing
