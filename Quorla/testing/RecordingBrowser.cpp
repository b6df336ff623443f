/*
 * A shell script stands in for the browser: it appends each URL it is given as a line to a file,
 * which awaitOpenedPage() polls, and environment() puts the script's folder ahead of the rest of
 * PATH.
 */
#include "Quorla/testing/RecordingBrowser.h"

#include <stdexcept>

#include <QDeadlineTimer>
#include <QFile>
#include <QtTest/QTest>

#include <unistd.h>

namespace quorla::app::testing {

RecordingBrowser::RecordingBrowser(const std::optional<ui::testing::ProgramUser>& user) {
    QFile file(folder_.filePath("xdg-open"));
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("the browser script could not be written");
    }
    file.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened().toStdString() + "'\n").c_str());
    file.close();
    // The script itself still belongs to the test's user after the chown below, so another user
    // needs the read and execute bits for others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (user && ::chown(folder_.path().toLocal8Bit().constData(), user->uid, user->gid) != 0) {
        throw std::runtime_error("the browser's folder could not be given to its user");
    }
}

std::vector<std::pair<QString, QString>> RecordingBrowser::environment() const {
    return {{"PATH", folder_.path() + ":" + qEnvironmentVariable("PATH")},
            {"BROWSER", folder_.filePath("xdg-open")}};
}

std::optional<std::string> RecordingBrowser::awaitOpenedPage(int timeoutMilliseconds) const {
    // Polled: nothing tells this process when the script has written.
    const QDeadlineTimer deadline(timeoutMilliseconds);
    // A timeout of 0 returns none without looking.
    while (!deadline.hasExpired()) {
        QFile file(opened());
        if (file.open(QIODevice::ReadOnly)) {
            // Later pages are appended, so the first line stays the answer; an empty one means
            // waiting on.
            if (std::string url = file.readLine().trimmed().toStdString(); !url.empty()) {
                return url;
            }
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

}  // namespace quorla::app::testing
