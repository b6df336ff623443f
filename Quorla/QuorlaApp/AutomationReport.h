// A test hook of the executable: what the application went through, as JSON lines in the file
// QUORLA_AUTOMATION_REPORT names, for a test that runs it as a process. Off by default.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <QFile>
#include <QString>

#include "AppComposition/LocalMCP/LocalMCPLifecycleController.h"

namespace quorla::app {

// Main thread only. Each event is one line appended and flushed at once:
// {"event":"window","width","height"}, {"event":"state","state","identifier","title"},
// {"event":"environment","builds"} (each build of the environment the launch begins),
// {"event":"mcp","phase"}, {"event":"quit","stage"} and {"event":"exit","milliseconds"}. An
// event that repeats its kind's last line is not written again.
class AutomationReport final {
public:
    static constexpr const char* kFileVariable = "QUORLA_AUTOMATION_REPORT";

    // A report into the file the environment names; none when it names none or the file cannot
    // be opened (then a warning says so).
    [[nodiscard]] static std::unique_ptr<AutomationReport> fromEnvironment();

    // Appends to `file`; `isOpen()` says whether that worked.
    explicit AutomationReport(const QString& file);

    [[nodiscard]] bool isOpen() const { return file_.isOpen(); }

    void window(int width, int height);
    // `state` is "loading", "failed" or "running".
    void state(std::string_view state, std::string_view identifier, std::string_view title);
    // `builds` counts the environment's builds begun so far, this one included.
    void environment(int builds);
    void mcp(app_composition::LocalMCPPhase phase);
    // `stage` is "requested", "mcp-stopped" or "done".
    void quit(std::string_view stage);
    // The exit's work is over (ended, or given up): `milliseconds` since the first termination
    // request, or since the event loop ended without one.
    void exit(qint64 milliseconds);

private:
    void write(const std::string& event, const QByteArray& line);

    QFile file_;
    std::map<std::string, QByteArray, std::less<>> lastLines_;
};

}  // namespace quorla::app
