/*
 * Turns each event into one compact JSON line and appends it to a file opened once in the
 * constructor. The public event methods only build their line; write() decides whether it reaches
 * the file, using the last line stored for each kind of event.
 */
#include "Quorla/QuorlaApp/AutomationReport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace quorla::app {
namespace {

QString reportText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Compact JSON escapes line breaks inside strings, so the added one is the only one in the record.
// QJsonObject keeps its keys sorted, so equal values give equal bytes, which the comparison in
// write() depends on.
QByteArray reportLine(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace

std::unique_ptr<AutomationReport> AutomationReport::fromEnvironment() {
    const QString file = qEnvironmentVariable(kFileVariable);
    if (file.isEmpty()) {
        return nullptr;
    }
    auto report = std::make_unique<AutomationReport>(file);
    if (!report->isOpen()) {
        qWarning("The automation report cannot be written to %s", qUtf8Printable(file));
        return nullptr;
    }
    return report;
}

AutomationReport::AutomationReport(const QString& file) : file_(file) {
    // Unbuffered, each line in one write: a reader never sees half a line.
    (void)file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void AutomationReport::window(int width, int height) {
    write("window", reportLine({{"event", "window"}, {"width", width}, {"height", height}}));
}

void AutomationReport::state(std::string_view state, std::string_view identifier,
                             std::string_view title) {
    write("state", reportLine({{"event", "state"},
                               {"state", reportText(state)},
                               {"identifier", reportText(identifier)},
                               {"title", reportText(title)}}));
}

void AutomationReport::environment(int builds) {
    write("environment", reportLine({{"event", "environment"}, {"builds", builds}}));
}

void AutomationReport::mcp(app_composition::LocalMCPPhase phase) {
    const char* name =
        QMetaEnum::fromType<app_composition::LocalMCPPhase>().valueToKey(static_cast<int>(phase));
    write("mcp", reportLine({{"event", "mcp"}, {"phase", QString::fromLatin1(name)}}));
}

void AutomationReport::quit(std::string_view stage) {
    write("quit", reportLine({{"event", "quit"}, {"stage", reportText(stage)}}));
}

void AutomationReport::exit(qint64 milliseconds) {
    write("exit", reportLine({{"event", "exit"}, {"milliseconds", milliseconds}}));
}

// Repeats are judged per kind: phases A, A, B leave two lines, while A, B, A leave three, even
// with other events in between.
void AutomationReport::write(const std::string& event, const QByteArray& line) {
    if (!file_.isOpen()) {
        return;
    }
    // A kind not seen before gets an empty entry, which never equals a line, as each ends with a
    // line feed.
    QByteArray& last = lastLines_[event];
    if (last == line) {
        return;
    }
    if (file_.write(line) != line.size()) {
        qWarning("The automation report could not be written");
        return;
    }
    // Remembered only after a complete write, so the same event is tried again after a failure.
    last = line;
}

}  // namespace quorla::app
