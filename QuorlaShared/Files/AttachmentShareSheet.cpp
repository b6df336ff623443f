/*
 * Gives a copy of an attachment to the desktop portal's app chooser, or to the desktop's default
 * opener when the portal does not take it. present() checks the source item and the file
 * reference, has the copy made on the thread pool, then asks the portal over D-Bus; it waits for
 * the portal's reply, not for the user's choice. Open choosers sit in a main-thread map by request
 * path until their Response signal removes them. The map entry and the subscription are made
 * before the call is sent, so an early answer finds both.
 */
#include "Files/AttachmentShareSheet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "Files/AttachmentShareCopies.h"
#include "Files/AttachmentShareFileName.h"
#include "Files/AttachmentSharePresentation.h"
#include "Files/AttachmentShareSheetError.h"
#include "Runtime/Offload.h"

namespace quorla::files::AttachmentShareSheet {
namespace {

namespace fs = std::filesystem;

constexpr char kPortalService[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kOpenURIInterface[] = "org.freedesktop.portal.OpenURI";
constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";

// The bus is kept with the presentation because the signal must be disconnected on the connection
// that subscribed to it.
struct OpenSharePresentation {
    QDBusConnection bus;
    std::unique_ptr<AttachmentSharePresentation> presentation;
};

// By portal request object path. Main thread only.
std::map<QString, OpenSharePresentation>& sharePresentations() {
    static std::map<QString, OpenSharePresentation> open;
    return open;
}

void connectShareResponse(OpenSharePresentation& open, const QString& path) {
    // The slot is named by text and looked up at run time, so this signature must match the one
    // AttachmentSharePresentation declares.
    open.bus.connect(kPortalService, path, kRequestInterface, "Response", open.presentation.get(),
                     SLOT(response(uint, QVariantMap)));
}

void disconnectShareResponse(OpenSharePresentation& open, const QString& path) {
    open.bus.disconnect(kPortalService, path, kRequestInterface, "Response",
                        open.presentation.get(), SLOT(response(uint, QVariantMap)));
}

// Leaves the registry; the presentation goes once the slot that may be running has returned.
void endSharePresentation(const QString& path) {
    auto& open = sharePresentations();
    const auto found = open.find(path);
    // An unknown path is no error: the entry may already have been ended.
    if (found == open.end()) {
        return;
    }
    // Must come before release(), since disconnecting needs the presentation's pointer.
    disconnectShareResponse(found->second, path);
    found->second.presentation.release()->deleteLater();
    open.erase(found);
}

// The path of a plain reference to a regular local file; see present().
fs::path checkedSharePath(const QUrl& fileURL) {
    if (!fileURL.isLocalFile() || !fileURL.host().isEmpty() || !fileURL.userName().isEmpty() ||
        !fileURL.password().isEmpty() || fileURL.hasQuery() || fileURL.hasFragment()) {
        throw AttachmentShareSheetError::invalidFileReference;
    }
    // Decoded before it is split, so a segment written as %2E%2E is also found to be "..".
    const QString path = fileURL.path(QUrl::FullyDecoded);
    if (path.split(u'/').contains(QStringLiteral(".."))) {
        throw AttachmentShareSheetError::invalidFileReference;
    }
    const fs::path local = path.toStdString();
    struct stat status {};
    // An early check only; makeAttachmentShareCopy() tests the file again once it is open.
    if (::stat(local.c_str(), &status) != 0) {
        throw fs::filesystem_error("stat", local, std::error_code(errno, std::system_category()));
    }
    if (!S_ISREG(status.st_mode)) {
        throw AttachmentShareSheetError::invalidFileReference;
    }
    return local;
}

// The portal's parent window handle: X11 windows can be named, a Wayland surface only through an
// export this desktop may not offer, so there the chooser has no parent.
QString portalParentWindow(const QQuickWindow& window) {
    if (QGuiApplication::platformName() == u"xcb") {
        // The window number goes out in hexadecimal without a prefix: 60817415 becomes
        // "x11:3a00007".
        return QStringLiteral("x11:") + QString::number(window.winId(), 16);
    }
    return {};
}

// The request path the portal will use for `token` on `bus`, known before the call so that no
// Response can come before its subscription.
QString expectedRequestPath(const QDBusConnection& bus, const QString& token) {
    // Drops the leading colon of the unique bus name and replaces its dots: ":1.42" with token "t"
    // gives ".../request/1_42/t".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' + token;
}

// True once the portal has taken the file; false when there is no portal to take it.
QCoro::Task<bool> askSharePortal(QDBusConnection bus, fs::path copy, QString fileName,
                                 QString parentWindow) {
    // False sends present() on to the default opener.
    if (!bus.isConnected()) {
        co_return false;
    }
    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw fs::filesystem_error("open", copy, std::error_code(errno, std::system_category()));
    }
    // The message holds a duplicate.
    const QDBusUnixFileDescriptor descriptor(fd);
    ::close(fd);

    // The random part keeps the request paths of choosers open at the same time apart.
    const QString token = QStringLiteral("quorla_share_") +
                          QString::number(QRandomGenerator::global()->generate64(), 16);
    const QString path = expectedRequestPath(bus, token);
    const auto entry =
        sharePresentations()
            .try_emplace(path,
                         OpenSharePresentation{
                             bus, std::make_unique<AttachmentSharePresentation>(
                                      QUrl::fromLocalFile(QString::fromStdString(copy)), fileName)})
            .first;
    // Captures the path by value, because the user may choose long after this coroutine has ended.
    entry->second.presentation->onChoose = [path](uint /*code*/) { endSharePresentation(path); };
    connectShareResponse(entry->second, path);

    auto call =
        QDBusMessage::createMethodCall(kPortalService, kPortalPath, kOpenURIInterface, "OpenFile");
    call << parentWindow << QVariant::fromValue(descriptor)
         << QVariantMap{{QStringLiteral("ask"), true}, {QStringLiteral("handle_token"), token}};
    const QDBusPendingCall calling = bus.asyncCall(call);
    // The main thread runs on while this waits, so the Response may arrive and remove the entry
    // before the reply is handled; `entry` must not be used past this point.
    const QDBusMessage reply = co_await calling;
    // After an error reply no answer is expected under this path, so the entry is taken back
    // before the fallback.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        endSharePresentation(path);
        co_return false;
    }
    // A portal older than handle tokens names its own request.
    const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
    auto& open = sharePresentations();
    // Looked up afresh: a missing entry means the chooser has already answered, and an empty or
    // equal handle leaves the expected path in force.
    if (const auto found = open.find(path);
        !handle.isEmpty() && handle != path && found != open.end()) {
        disconnectShareResponse(found->second, path);
        auto moved = std::move(found->second);
        open.erase(found);
        const auto renamed = open.try_emplace(handle, std::move(moved)).first;
        // The callback is replaced as well, since the first one captured the old path and would no
        // longer find the entry.
        renamed->second.presentation->onChoose = [handle](uint /*code*/) {
            endSharePresentation(handle);
        };
        connectShareResponse(renamed->second, handle);
    }
    co_return true;
}

}  // namespace

QCoro::Task<void> present(QUrl fileURL, QString fileName, QQuickItem* source, QRectF rect) {
    return present(std::move(fileURL), std::move(fileName), source, rect,
                   QDBusConnection::sessionBus());
}

QCoro::Task<void> present(QUrl fileURL, QString fileName, QQuickItem* source, QRectF /*rect*/,
                          QDBusConnection bus) {
    // The item serves only to name the parent window, so one that is in no window cannot present
    // anything.
    if (source == nullptr || source->window() == nullptr) {
        throw AttachmentShareSheetError::openFailed;
    }
    const fs::path path = checkedSharePath(fileURL);
    // Worked out before the first co_await; `source` and its window are not touched again, so they
    // may go away while the copy is made.
    const QString parentWindow = portalParentWindow(*source->window());
    const QString name = attachmentShareFileName(fileName);
    const fs::path runtimeFolder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString();
    // Operands of co_await are named: GCC 12 destroys their temporaries twice.
    auto copying = [&runtimeFolder, &path, &name] {
        // The copy gets the cleaned `name`, while the presentation keeps `fileName` as it was
        // given.
        return makeAttachmentShareCopy(runtimeFolder, path, name);
    };
    const fs::path copy = co_await runtime::offload(std::move(copying));
    auto asking = askSharePortal(bus, copy, fileName, parentWindow);
    if (co_await std::move(asking)) {
        co_return;
    }
    // Reached when there is no session bus or the portal answered with an error. The copy stays on
    // disk even if this fails too, until the process exits.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(copy)))) {
        throw AttachmentShareSheetError::unavailable;
    }
}

std::vector<QString> activeSharePresentations() {
    std::vector<QString> paths;
    // Lists the request paths still waiting for an answer, sorted because the map is ordered by
    // path.
    for (const auto& [path, open] : sharePresentations()) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace quorla::files::AttachmentShareSheet
