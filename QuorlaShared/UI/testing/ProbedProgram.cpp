/*
 * Runs a program as a child process and talks to it through two files in a temporary folder: the
 * program reports its screen as JSON in one, and commands are appended line by line to the other.
 * Waits for the screen poll the first file until a condition holds, the time is up or the process
 * has ended. Commands are matched to reports by running counts, so inputs go out one at a time.
 */
#include "UI/testing/ProbedProgram.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest/QTest>

#include <csignal>

#include <unistd.h>

#include "UI/Components/ScreenProbe.h"

namespace quorla::ui::testing {

ProbedProgram::ProbedProgram(const QString& program, const QStringList& arguments,
                             QProcessEnvironment environment,
                             const std::optional<ProgramUser>& probeOwner)
    : probeFile_(folder_.filePath(QStringLiteral("probe.json"))),
      inputFile_(folder_.filePath(QStringLiteral("input.jsonl"))) {
    // The program writes its probe there; the input file this test writes is the owner's to read.
    if (probeOwner &&
        ::chown(folder_.path().toLocal8Bit().constData(), probeOwner->uid, probeOwner->gid) != 0) {
        qWarning("the probe's folder could not be given to uid %u", probeOwner->uid);
    }
    // A program shown on a (virtual) display names its platform itself.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // Unlike the platform above, these replace whatever the caller's environment held under the
    // same names.
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QString::fromLatin1(ScreenProbe::kFileVariable), probeFile_);
    environment.insert(QString::fromLatin1(ScreenProbe::kInputVariable), inputFile_);
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own: what the program starts (a script's programs) ends with it.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    process_.start(program, arguments);
    // The child leads a group numbered by its own pid. The number is kept because processId()
    // gives 0 once the process has ended, while programs it started may live on.
    group_ = static_cast<pid_t>(process_.processId());
}

ProbedProgram::~ProbedProgram() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Runs after a normal exit too, since programs it started can outlast it.
    killGroup();
}

void ProbedProgram::killGroup() {
    // With a group of 0, the call would signal the test's own process group.
    if (group_ > 0) {
        ::kill(-group_, SIGKILL);
    }
}

bool ProbedProgram::waitUntil(const std::function<bool(const std::vector<ProbedItem>&)>& done,
                              int timeoutMilliseconds) {
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (!deadline.hasExpired()) {
        if (done(items())) {
            return true;
        }
        if (process_.state() == QProcess::NotRunning) {
            // The program may have written its last document after the check above, so the items
            // are read once more. The final return does the same at the deadline, so even a
            // timeout of 0 checks once.
            return done(items());
        }
        // The program is another process: only real time passes here.
        QTest::qWait(20);
    }
    return done(items());
}

bool ProbedProgram::waitForItem(const std::string& identifier, int timeoutMilliseconds) {
    return waitUntil(
        [&identifier](const std::vector<ProbedItem>& shown) {
            return std::ranges::any_of(
                shown, [&identifier](const ProbedItem& item) { return item.id == identifier; });
        },
        timeoutMilliseconds);
}

bool ProbedProgram::waitUntilStill(const std::string& identifier, int timeoutMilliseconds) {
    constexpr int kRestMilliseconds = 200;
    // Empty at first, so the first sighting counts as a move and starts the timer. With tops 300,
    // 260, 260 the timer restarts at the second poll, and true comes from the first poll at least
    // 200 ms later that still reads 260.
    std::optional<int> lastTop;
    QElapsedTimer still;
    return waitUntil(
        [&](const std::vector<ProbedItem>&) {
            const std::optional<ProbedItem> found = item(identifier);
            if (!found) {
                return false;
            }
            if (found->top != lastTop) {
                lastTop = found->top;
                still.start();
                return false;
            }
            return still.elapsed() >= kRestMilliseconds;
        },
        timeoutMilliseconds);
}

bool ProbedProgram::click(const std::string& identifier, int timeoutMilliseconds) {
    return send("click", identifier, timeoutMilliseconds);
}

bool ProbedProgram::type(const std::string& text, int timeoutMilliseconds) {
    return send("text", text, timeoutMilliseconds);
}

bool ProbedProgram::scroll(const std::string& identifier, int timeoutMilliseconds) {
    return send("wheel", identifier, timeoutMilliseconds);
}

bool ProbedProgram::press(const std::string& keyName, int timeoutMilliseconds) {
    return send("key", keyName, timeoutMilliseconds);
}

bool ProbedProgram::send(const char* name, const std::string& argument, int timeoutMilliseconds) {
    // Taken before the line is written, so that a failure of this input shows as a rise. With
    // handled 2 and failed 1 before the call, the third input waits for handled 3 and succeeds if
    // failed is still 1.
    const int failedBefore = inputCounts().second;
    QFile file(inputFile_);
    const QByteArray line =
        QJsonDocument(QJsonObject{{QLatin1String(name), QString::fromStdString(argument)}})
            .toJson(QJsonDocument::Compact) +
        '\n';
    if (!file.open(QIODevice::Append) || file.write(line) != line.size()) {
        return false;
    }
    // Closing flushes the buffered line to the file, so the program can read it during the wait
    // below.
    file.close();
    // An input that timed out stays counted, so the next call waits until both are handled.
    const int sent = ++inputsSent_;
    QDeadlineTimer deadline(timeoutMilliseconds);
    while (inputCounts().first < sent) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
            return false;
        }
        // The program is another process: only real time passes here.
        QTest::qWait(20);
    }
    return inputCounts().second == failedBefore;
}

std::pair<int, int> ProbedProgram::inputCounts() const {
    QFile file(probeFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {0, 0};
    }
    // A missing or unparsable document reads as zeros, which keeps send polling.
    const QJsonObject input =
        QJsonDocument::fromJson(file.readAll()).object().value("input").toObject();
    return {input.value("handled").toInt(), input.value("failed").toInt()};
}

std::vector<ProbedItem> ProbedProgram::items() const {
    QFile file(probeFile_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<ProbedItem> shown;
    const QJsonArray items =
        QJsonDocument::fromJson(file.readAll()).object().value("items").toArray();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        // Absent keys fall back to empty, false or 0, but a missing "enabled" means true.
        shown.push_back({.id = item.value("id").toString().toStdString(),
                         .text = item.value("text").toString().toStdString(),
                         .visible = item.value("visible").toBool(),
                         .top = item.value("top").toInt(),
                         .enabled = item.value("enabled").toBool(true)});
    }
    return shown;
}

std::optional<ProbedItem> ProbedProgram::item(const std::string& identifier) const {
    for (ProbedItem& shown : items()) {
        if (shown.id == identifier) {
            return shown;
        }
    }
    return std::nullopt;
}

std::optional<int> ProbedProgram::terminate(int timeoutMilliseconds) {
    // An ended program is not signalled: its processId() is 0, and kill with 0 would reach the
    // test's own group.
    if (process_.state() == QProcess::NotRunning) {
        return process_.exitStatus() == QProcess::NormalExit ? std::optional(process_.exitCode())
                                                             : std::nullopt;
    }
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(timeoutMilliseconds)) {
        process_.kill();
        process_.waitForFinished(5000);
        killGroup();
        return std::nullopt;
    }
    return process_.exitStatus() == QProcess::NormalExit ? std::optional(process_.exitCode())
                                                         : std::nullopt;
}

QByteArray ProbedProgram::errorOutput() {
    // Reading drains the process's buffer, so the pieces are gathered and a later call still
    // returns the whole text.
    errorOutput_ += process_.readAllStandardError();
    return errorOutput_;
}

bool clickScrolledTo(ProbedProgram& program, const std::string& scroller,
                     const std::string& identifier) {
    // More notches than any screen needs; each waits for the program.
    constexpr int kNotches = 40;
    // A row that comes into sight after three notches takes three failed clicks and a fourth that
    // lands. The row must be among the probe's items even while out of sight, or waitUntilStill
    // gives up.
    for (int notch = 0; notch < kNotches; ++notch) {
        if (program.click(identifier)) {
            return true;
        }
        if (!program.scroll(scroller) || !program.waitUntilStill(identifier)) {
            return false;
        }
    }
    return program.click(identifier);
}

}  // namespace quorla::ui::testing
