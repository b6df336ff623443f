#include "Quorla/testing/VirtualDisplay.h"

#include <memory>
#include <stdexcept>

#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QtTest/QTest>

namespace quorla::app::testing {
namespace {

// Bounds what the X server and its clients take: on a busy machine a client's window took more
// than 10 s to show.
constexpr int kWaitMilliseconds = 60000;

// The display numbers tried: a number of its own makes Xvfb hold the display's lock file, which
// every network namespace sees. Its own choice (-displayfd) takes no lock, starts at 0 and, made
// in a network namespace of its own, takes over the socket of a display in use. Far above where
// that choice lands, spread by the process, so tests running at once rarely meet.
constexpr int kFirstDisplay = 3000;
constexpr int kDisplaySpread = 5000;
constexpr int kDisplayTries = 50;

}  // namespace

VirtualDisplay::VirtualDisplay() {
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    const int first = kFirstDisplay + static_cast<int>(::getpid() % kDisplaySpread);
    for (int display = first; display < first + kDisplayTries; ++display) {
        if (startedOn(display)) {
            return;
        }
    }
    throw std::runtime_error("Xvfb found no free display");
}

bool VirtualDisplay::startedOn(int display) {
    name_ = QStringLiteral(":%1").arg(display);
    // -noreset: the server would start over once its last client left, as the check below does,
    // and a client coming meanwhile finds no display.
    server_.start(
        QStringLiteral("Xvfb"),
        {name_, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x900x24"),
         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!server_.waitForStarted(kWaitMilliseconds)) {
        throw std::runtime_error("Xvfb did not start");
    }
    // Ours once its lock names it and it answers; a server that ends first found the number
    // taken.
    const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(display);
    QDeadlineTimer deadline(kWaitMilliseconds);
    while (!deadline.hasExpired() && server_.state() != QProcess::NotRunning) {
        QFile file(lock);
        if (file.open(QIODevice::ReadOnly) &&
            file.readAll().trimmed().toLongLong() == server_.processId() &&
            xdotool({QStringLiteral("getdisplaygeometry")})) {
            return true;
        }
        QTest::qWait(50);
    }
    server_.kill();
    server_.waitForFinished(kWaitMilliseconds);
    return false;
}

VirtualDisplay::~VirtualDisplay() {
    for (const auto& other : others_) {
        other->kill();
        other->waitForFinished(kWaitMilliseconds);
    }
    server_.terminate();
    if (!server_.waitForFinished(kWaitMilliseconds)) {
        server_.kill();
        server_.waitForFinished(kWaitMilliseconds);
    }
}

std::optional<QString> VirtualDisplay::xdotool(const QStringList& arguments) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kWaitMilliseconds) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

std::optional<QString> VirtualDisplay::focusedWindow() const {
    // The pointer's root ("1") is X's focus while no window has it.
    const std::optional<QString> focused = xdotool({QStringLiteral("getwindowfocus"), "-f"});
    if (!focused || focused->isEmpty() || *focused == QStringLiteral("1")) {
        return std::nullopt;
    }
    return focused;
}

std::vector<QString> VirtualDisplay::shownWindowsNamed(const QString& name) const {
    const std::optional<QString> found =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), QStringLiteral("^") + name + QStringLiteral("$")});
    std::vector<QString> windows;
    if (found) {
        for (const QString& line : found->split('\n', Qt::SkipEmptyParts)) {
            windows.push_back(line.trimmed());
        }
    }
    return windows;
}

std::optional<QString> VirtualDisplay::openOtherWindow(const QString& name) {
    auto& other = *others_.emplace_back(std::make_unique<QProcess>());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    other.setProcessEnvironment(environment);
    other.start(QStringLiteral("xmessage"),
                {QStringLiteral("-name"), name, QStringLiteral("-title"), name,
                 QStringLiteral("-geometry"), QStringLiteral("+1000+800"), name});
    QDeadlineTimer deadline(kWaitMilliseconds);
    while (!deadline.hasExpired()) {
        const std::vector<QString> shown = shownWindowsNamed(name);
        if (!shown.empty()) {
            return shown.front();
        }
        if (other.state() == QProcess::NotRunning) {
            return std::nullopt;
        }
        QTest::qWait(50);
    }
    return std::nullopt;
}

}  // namespace quorla::app::testing
