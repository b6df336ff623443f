/*
 * Feeds an AutomationReport a fixed series of calls and compares the JSON lines that reach its
 * file, then checks which environment values turn reporting on. Both tests write only inside
 * temporary folders.
 */
#include "Quorla/QuorlaApp/AutomationReport.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorla::app {
namespace automation_report_test {

// The file's lines, each as compact JSON.
std::vector<std::string> linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that can't be opened counts as no lines, so the caller's comparison fails.
        return {};
    }
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The newline that ends the last line leaves an empty piece after the split.
        if (!line.isEmpty()) {
            // Parsing and printing again evens out spacing and sorts the keys, so "height" comes
            // before "width" below. A line that isn't JSON becomes an empty string and still
            // counts.
            lines.push_back(
                QJsonDocument::fromJson(line).toJson(QJsonDocument::Compact).toStdString());
        }
    }
    return lines;
}

TEST(AutomationReportTest, WritesOneLinePerChangeAsItHappens) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.jsonl"));
    AutomationReport report(path);
    ASSERT_TRUE(report.isOpen());

    report.window(960, 760);
    report.state("loading", "app-shell-bootstrap-state", "Getting things ready");
    // Read while the report is still open: every line is already in the file.
    EXPECT_EQ(linesOf(path).size(), 2U);
    // Repeats add no line: the eleven calls here leave nine lines. The second "loading" is dropped
    // although other events came in between.
    report.window(960, 760);
    report.environment(1);
    report.mcp(app_composition::LocalMCPPhase::portConflict);
    report.state("loading", "app-shell-bootstrap-state", "Getting things ready");
    report.state("running", "", "");
    report.quit("requested");
    report.quit("mcp-stopped");
    report.quit("done");
    report.exit(420);

    EXPECT_EQ(
        linesOf(path),
        (std::vector<std::string>{
            R"({"event":"window","height":760,"width":960})",
            R"({"event":"state","identifier":"app-shell-bootstrap-state","state":"loading","title":"Getting things ready"})",
            R"({"builds":1,"event":"environment"})", R"({"event":"mcp","phase":"portConflict"})",
            R"({"event":"state","identifier":"","state":"running","title":""})",
            R"({"event":"quit","stage":"requested"})", R"({"event":"quit","stage":"mcp-stopped"})",
            R"({"event":"quit","stage":"done"})", R"({"event":"exit","milliseconds":420})"}));
}

TEST(AutomationReportTest, IsOffUnlessTheEnvironmentNamesAWritableFile) {
    QTemporaryDir folder;
    // The variable belongs to the whole process, so it is put back at the end; EXPECT checks let a
    // failing test get that far.
    const QByteArray before = qgetenv(AutomationReport::kFileVariable);

    qunsetenv(AutomationReport::kFileVariable);
    EXPECT_EQ(AutomationReport::fromEnvironment(), nullptr);
    qputenv(AutomationReport::kFileVariable, folder.filePath("missing/report.jsonl").toUtf8());
    EXPECT_EQ(AutomationReport::fromEnvironment(), nullptr);
    qputenv(AutomationReport::kFileVariable, folder.filePath("report.jsonl").toUtf8());
    EXPECT_NE(AutomationReport::fromEnvironment(), nullptr);

    if (before.isEmpty()) {
        qunsetenv(AutomationReport::kFileVariable);
    } else {
        qputenv(AutomationReport::kFileVariable, before);
    }
}

}  // namespace automation_report_test
}  // namespace quorla::app
