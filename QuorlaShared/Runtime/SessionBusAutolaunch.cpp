#include "Runtime/SessionBusAutolaunch.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QtGlobal>

namespace quorla::runtime {
namespace {

constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

// The bus of the user's session manager, which both libraries find there by themselves.
bool userBusSocketExists() {
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return !runtimeFolder.isEmpty() && ::stat((runtimeFolder + "/bus").constData(), &status) == 0 &&
           S_ISSOCK(status.st_mode);
}

}  // namespace

void preventSessionBusAutolaunch() {
    if (!qgetenv(kSessionBusVariable).isEmpty() || userBusSocketExists()) {
        return;
    }
    qputenv(kSessionBusVariable, kNoSessionBusAddress);
}

}  // namespace quorla::runtime
