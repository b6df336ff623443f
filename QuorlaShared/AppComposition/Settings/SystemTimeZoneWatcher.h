// Tells the application when the machine's time zone setting changes.
#pragma once

#include <memory>
#include <string>

#include "AppComposition/Settings/SystemDisplayTimeZoneSource.h"

class QFileSystemWatcher;

namespace quorla::runtime {
class NotificationCenter;
}

namespace quorla::app_composition {

// Main thread only. Watches the source's configuration folder, not the "localtime" link's
// target: the system's tools replace the link by a rename, which a watch on the old target never
// sees. Every change in the folder reads the zone again, and "Quorla.SystemTimeZoneDidChange" is
// posted only when it differs from the last one read.
class SystemTimeZoneWatcher {
public:
    SystemTimeZoneWatcher(SystemDisplayTimeZoneSource source,
                          runtime::NotificationCenter& notificationCenter);
    ~SystemTimeZoneWatcher();
    SystemTimeZoneWatcher(const SystemTimeZoneWatcher&) = delete;
    SystemTimeZoneWatcher& operator=(const SystemTimeZoneWatcher&) = delete;

private:
    void folderChanged();

    SystemDisplayTimeZoneSource source_;
    runtime::NotificationCenter& notificationCenter_;
    std::string identifier_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
};

}  // namespace quorla::app_composition
