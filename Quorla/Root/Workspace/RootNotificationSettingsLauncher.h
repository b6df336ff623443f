// Opening the desktop's notification settings. Decided for Linux: there is no portable place to
// open for one application, so the first settings program found opens its notifications page.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

namespace quorla::app {

struct RootProgramLauncher {
    // The program's path, empty when it is not installed.
    std::function<QString(const QString& program)> find;
    // Starts the program apart from this process.
    std::function<void(const QString& path, const QStringList& arguments)> start;

    // QStandardPaths::findExecutable and QProcess::startDetached.
    [[nodiscard]] static RootProgramLauncher system();
};

// With the application's bundle identifier, starts the first found of "gnome-control-center
// notifications", "systemsettings kcm_notifications" and "systemsettings5 kcm_notifications";
// else, or with none found, does nothing.
void openNotificationSettings(const std::optional<std::string>& bundleIdentifier,
                              const RootProgramLauncher& launcher);

}  // namespace quorla::app
