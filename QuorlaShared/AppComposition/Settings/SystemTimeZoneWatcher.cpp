/*
 * Turns change signals from the time zone folder into a notification by comparing each new reading
 * with the last one kept.
 */
#include "AppComposition/Settings/SystemTimeZoneWatcher.h"

#include <utility>

#include <QFileSystemWatcher>
#include <QString>

#include "Runtime/NotificationCenter.h"

namespace quorla::app_composition {

// Members are initialised in the order of their declaration, so source_ must stay declared before
// identifier_, which reads from it.
SystemTimeZoneWatcher::SystemTimeZoneWatcher(SystemDisplayTimeZoneSource source,
                                             runtime::NotificationCenter& notificationCenter)
    : source_(std::move(source)),
      notificationCenter_(notificationCenter),
      identifier_(source_.current()),
      watcher_(std::make_unique<QFileSystemWatcher>()) {
    watcher_->addPath(QString::fromStdString(source_.configurationDirectory().string()));
    // The watcher is also the context object, so the connection ends with it and the captured this
    // is not used afterwards.
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(),
                     [this] { folderChanged(); });
}

SystemTimeZoneWatcher::~SystemTimeZoneWatcher() = default;

void SystemTimeZoneWatcher::folderChanged() {
    std::string identifier = source_.current();
    if (identifier == identifier_) {
        return;
    }
    identifier_ = std::move(identifier);
    notificationCenter_.post(runtime::kSystemTimeZoneDidChangeNotification);
}

}  // namespace quorla::app_composition
