#include "Quorla/testing/VirtualDisplay.h"

#include <array>
#include <bit>
#include <cstdint>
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

// The fields of an XWD file's header this reads, by their place among its big-endian 32-bit words.
enum XwdField : std::size_t {
    headerSize = 0,
    pixmapWidth = 4,
    pixmapHeight = 5,
    byteOrder = 7,
    bitsPerPixel = 11,
    bytesPerLine = 12,
    redMask = 14,
    greenMask = 15,
    blueMask = 16,
    colorCount = 19,
};
constexpr std::size_t kXwdHeaderWords = 25;
constexpr std::size_t kXwdColorBytes = 12;

std::uint32_t bigEndianWord(const QByteArray& bytes, qsizetype at) {
    std::uint32_t word = 0;
    for (qsizetype index = 0; index < 4; ++index) {
        word = (word << 8) | static_cast<std::uint8_t>(bytes[at + index]);
    }
    return word;
}

// A channel under `mask` scaled to 8 bits.
int channel(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return static_cast<int>(((value & mask) >> shift) * 255 / maximum);
}

// The pixel of a true-colour ZPixmap dump of 24 or 32 bits a pixel.
std::optional<ScreenPixel> xwdPixel(const QByteArray& dump, int x, int y) {
    const auto words = static_cast<qsizetype>(kXwdHeaderWords * 4);
    if (dump.size() < words) {
        return std::nullopt;
    }
    std::array<std::uint32_t, kXwdHeaderWords> header{};
    for (std::size_t index = 0; index < header.size(); ++index) {
        header[index] = bigEndianWord(dump, static_cast<qsizetype>(index * 4));
    }
    const std::uint32_t bits = header[bitsPerPixel];
    if ((bits != 24 && bits != 32) || x < 0 || y < 0 ||
        static_cast<std::uint32_t>(x) >= header[pixmapWidth] ||
        static_cast<std::uint32_t>(y) >= header[pixmapHeight]) {
        return std::nullopt;
    }
    const qsizetype bytes = bits / 8;
    const qsizetype at = static_cast<qsizetype>(header[headerSize]) +
                         static_cast<qsizetype>(header[colorCount] * kXwdColorBytes) +
                         static_cast<qsizetype>(y) * header[bytesPerLine] + x * bytes;
    if (at + bytes > dump.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (qsizetype index = 0; index < bytes; ++index) {
        // Byte order 1 is most significant first.
        const qsizetype from = header[byteOrder] == 1 ? index : bytes - 1 - index;
        value = (value << 8) | static_cast<std::uint8_t>(dump[at + from]);
    }
    return ScreenPixel{.red = channel(value, header[redMask]),
                       .green = channel(value, header[greenMask]),
                       .blue = channel(value, header[blueMask])};
}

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

std::optional<ScreenPixel> VirtualDisplay::windowPixel(const QString& window, int x, int y) const {
    QProcess dump;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    dump.setProcessEnvironment(environment);
    dump.start(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"), window});
    if (!dump.waitForFinished(kWaitMilliseconds) || dump.exitStatus() != QProcess::NormalExit ||
        dump.exitCode() != 0) {
        return std::nullopt;
    }
    return xwdPixel(dump.readAllStandardOutput(), x, y);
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
