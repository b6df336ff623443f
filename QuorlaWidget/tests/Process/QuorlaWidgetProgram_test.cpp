// The built quorla-widget run as a process over "u1"'s database in the group folder of a
// temporary home, read through its screen probe.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/Widget/DBusWidgetTimelineCenter.h"
#include "QuorlaWidget/testing/QuorlaWidgetProcess.h"
#include "Runtime/BundleInfo.h"
#include "Secrets/testing/PrivateSessionBus.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/TaskWidgetContentView/TaskWidgetContentModel.h"
#include "WidgetTestProcess.h"

namespace quorla::widget {
namespace {

using testing::ApplicationAccount;
using testing::QuorlaWidgetProcess;

// Starts the widget executable in a temporary home and judges it from outside, by its probed
// screen items, its error output and its exit. The first test fills the account database before
// the start, then adds a task and asks for a reload, waiting each time for the complete list of
// titles. The second gives unreadable arguments and compares the stored configuration before and
// after. The helpers build overdue tasks and reduce the probed items to visible titles.
std::string programRowTitle(const std::string& taskID) {
    return std::string(ui::TaskWidgetContentModel::kRowIdentifierPrefix) +
           ui::encodeIdentifierComponent(taskID) + "-title";
}

// An open task of "l1" in "w1" due minutes ago: Today's (as overdue) at any hour.
domain::Task programTask(const std::string& id, const std::string& title, int minutesAgo) {
    // taskOfL1 titles the task after its id, so the title is replaced here.
    domain::Task task = testing::taskOfL1(id);
    task.title = domain::TaskTitle{title};
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Three minutes ago gives now minus 180 seconds, so a larger minutesAgo is due earlier.
    task.due = domain::ScheduledDue{{now - minutesAgo * 60, 0}, domain::IanaTimeZone{"UTC"}};
    return task;
}

// The titles of the rows the probe shows, in screen order.
std::vector<std::string> shownTitles(const std::vector<ui::testing::ProbedItem>& items) {
    std::vector<std::string> titles;
    for (const ui::testing::ProbedItem& item : items) {
        // Both ends must match what programRowTitle builds, so other items of a row are passed
        // over, as are hidden titles.
        if (item.id.starts_with(ui::TaskWidgetContentModel::kRowIdentifierPrefix) &&
            item.id.ends_with("-title") && item.visible) {
            titles.push_back(item.text);
        }
    }
    return titles;
}

// A file that cannot be opened reads as "", so a deleted configuration fails the comparison.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(QuorlaWidgetProgramTest, ShowsTodaysTasksReadsAgainWhenToldAndEndsOnSIGTERM) {
    // Must come before this process first uses the session bus, because Qt connects it once; the
    // reload below is sent over it.
    testing::useTestSessionBus();
    QuorlaWidgetProcess widget;
    ApplicationAccount account(
        widget.dataHome(), {app_logic::testing::widgetList("l1", "Errands", "w1")},
        // "Pay rent" is due first: Today's order, not the ids', puts it on top.
        {programTask("t2", "Buy milk", 2), programTask("t9", "Pay rent", 3)});
    widget.start({"--family", "medium"}, secrets::testing::PrivateSessionBus::bare().address());

    // The whole list is compared, so a missing, extra or misplaced row keeps the wait going until
    // it fails.
    ASSERT_TRUE(widget.program().waitUntil([](const auto& items) {
        return shownTitles(items) == std::vector<std::string>{"Pay rent", "Buy milk"};
    })) << widget.program().errorOutput().toStdString();

    // The task is stored before the reload is requested, so the new read can find it. Due one
    // minute ago, it belongs last.
    account.receiveTasks({programTask("t5", "Call mum", 1)});
    app_composition::DBusWidgetTimelineCenter(runtime::BundleInfo::main()).reloadAllTimelines();

    EXPECT_TRUE(widget.program().waitUntil([](const auto& items) {
        return shownTitles(items) == std::vector<std::string>{"Pay rent", "Buy milk", "Call mum"};
    })) << widget.program().errorOutput().toStdString();
    EXPECT_TRUE(widget.program().item(programRowTitle("t5")).has_value());
    // Comparing with an optional also fails when there is no exit code.
    EXPECT_EQ(widget.program().terminate(), std::optional<int>(0))
        << widget.program().errorOutput().toStdString();
}

TEST(QuorlaWidgetProgramTest, ACommandLineThatDoesNotReadExitsWithTwoAndLeavesTheConfiguration) {
    struct Case {
        QStringList arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--family", "huge"}, R"(quorla-widget: unknown family "huge" (small, medium, large))"},
        {{"--size", "small"}, R"(quorla-widget: unknown option "--size")"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.message);
        QuorlaWidgetProcess widget;
        const std::filesystem::path stored = widget.configHome() / "quorla-widget" / "widgets.ini";
        std::filesystem::create_directories(stored.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the widget starts.
        std::ofstream(stored) << "[default]\nsourceId=l1\nsourceName=Errands\n";
        widget.start(row.arguments, secrets::testing::PrivateSessionBus::bare().address());

        // The exit status and code mean something only once the process has finished.
        ASSERT_TRUE(widget.program().process().waitForFinished(30000));

        EXPECT_EQ(widget.program().process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(widget.program().process().exitCode(), 2);
        // Equality, not a search, so any further line of error output fails the case.
        EXPECT_EQ(widget.program().errorOutput().toStdString(), row.message + "\n");
        EXPECT_EQ(fileText(stored), "[default]\nsourceId=l1\nsourceName=Errands\n");
    }
}

}  // namespace
}  // namespace quorla::widget
