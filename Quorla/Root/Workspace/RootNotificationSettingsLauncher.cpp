/*
 * Goes through a fixed list of settings programs with the launcher's `find` and hands the first
 * hit to `start`, so the choice itself touches neither the file system nor a process.
 */
#include "Quorla/Root/Workspace/RootNotificationSettingsLauncher.h"

#include <array>
#include <utility>

#include <QProcess>
#include <QStandardPaths>

namespace quorla::app {

RootProgramLauncher RootProgramLauncher::system() {
    return {
        .find = [](const QString& program) { return QStandardPaths::findExecutable(program); },
        .start =
            [](const QString& path, const QStringList& arguments) {
                // The result is dropped: a program that is found but fails to start does not bring
                // the next one's turn.
                static_cast<void>(QProcess::startDetached(path, arguments));
            },
    };
}

void openNotificationSettings(const std::optional<std::string>& bundleIdentifier,
                              const RootProgramLauncher& launcher) {
    if (!bundleIdentifier || bundleIdentifier->empty()) {
        return;
    }
    const std::array<std::pair<QString, QString>, 3> programs{{
        {QStringLiteral("gnome-control-center"), QStringLiteral("notifications")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_notifications")},
        {QStringLiteral("systemsettings5"), QStringLiteral("kcm_notifications")},
    }};
    // Order is preference: with only the two KDE programs installed, "systemsettings" starts and
    // "systemsettings5" is not looked up.
    for (const auto& [program, page] : programs) {
        const QString path = launcher.find(program);
        if (!path.isEmpty()) {
            launcher.start(path, {page});
            return;
        }
    }
}

}  // namespace quorla::app
