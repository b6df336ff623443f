// The widget and the share tool beside a run of scripts/run, started as a person starts them:
// nothing tells them where the run's local server is, and the run has no network but loopback
// where the machine allows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QProcess>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

const QString kAppleLine = QStringLiteral("Sign in with Apple is not configured");

// The titles of the widget's rows, top to bottom.
std::vector<std::string> widgetRowTitles(const std::vector<ProbedItem>& items) {
    std::vector<ProbedItem> titles;
    std::ranges::copy_if(items, std::back_inserter(titles), [](const ProbedItem& item) {
        return item.visible && item.id.starts_with("widget-row-") && item.id.ends_with("-title");
    });
    std::ranges::stable_sort(titles, {}, &ProbedItem::top);
    std::vector<std::string> texts;
    for (const ProbedItem& item : titles) {
        texts.push_back(item.text);
    }
    return texts;
}

// Types `title` into the composer, gives it today's due from the composer's due menu and submits
// it, as Today (the widget's default) holds only what is due.
void addTaskDueToday(ProbedProgram& program, const std::string& title) {
    ASSERT_TRUE(clickOnceReady(program, "app-shell-task-list-create-title")) << screenOf(program);
    ASSERT_TRUE(program.type(title, kEndToEndStartTimeout));
    // The due button shows once the composer holds a title, and grows into its place first.
    ASSERT_TRUE(clickOnceReady(program, "app-shell-task-list-create-title-due"))
        << screenOf(program);
    ASSERT_TRUE(program.waitForItem("app-shell-task-list-create-title-due-today"))
        << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-task-list-create-title-due-today"));
    ASSERT_TRUE(program.press("Return"));
}

TEST(EndToEndTest, TheWidgetAndTheShareToolFindTheRunsLocalServerAndItsSignedInUser) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true, .typedLog = true});
    std::cout << (run.isolatedFromNetwork() ? "no network but loopback\n"
                                            : "this machine allows no network namespace: "
                                              "loopback beside the machine's network\n");
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    addTaskDueToday(program, "Water plants");
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsRows(items, {"Water plants"});
    })) << joined(rowTexts(program.items()));

    // The widget reads the signed-in user's account: its Today holds the task due today. One
    // that did not find the run's configuration says the app is needed instead.
    const std::unique_ptr<ProbedProgram> widget =
        run.startCompanion(QStringLiteral(QUORLA_WIDGET_PROGRAM),
                           {QStringLiteral("--family"), QStringLiteral("large")});
    EXPECT_TRUE(widget->waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return widgetRowTitles(items) == std::vector<std::string>{"Water plants"};
        },
        kEndToEndStartTimeout))
        << joined(widgetRowTitles(widget->items())) << screenOf(*widget)
        << widget->errorOutput().toStdString();

    // The server places a new task before the open tasks it holds when the task reaches it, so
    // "Water plants" is pushed before the share tool adds its task (the widget read the app's
    // database, not the server).
    EXPECT_TRUE(program.waitUntil(
        [&run](const std::vector<ProbedItem>&) {
            return serverTasksTitled(run, "Water plants") == 1 && appOutboxCount(run) == 0;
        },
        kEndToEndStartTimeout))
        << "the app's outbox holds " << appOutboxCount(run).value_or(-1);

    // The share tool offers its add at once: the run's server is on loopback, which no route of
    // the machine decides.
    const std::unique_ptr<ProbedProgram> share =
        run.startCompanion(QStringLiteral(QUORLA_SHARE_PROGRAM),
                           {QStringLiteral("--text"), QStringLiteral("Buy milk")});
    ASSERT_TRUE(share->waitForItem("share-task-add", kEndToEndStartTimeout))
        << screenOf(*share) << share->errorOutput().toStdString();
    ASSERT_TRUE(share->click("share-task-add")) << share->errorOutput().toStdString();
    QProcess& shareProcess = share->process();
    ASSERT_TRUE(shareProcess.state() == QProcess::NotRunning ||
                shareProcess.waitForFinished(kEndToEndStartTimeout))
        << share->errorOutput().toStdString();
    EXPECT_EQ(shareProcess.exitCode(), 0) << share->errorOutput().toStdString();

    // The server's document comes back to the app, the newest task first.
    EXPECT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return showsRows(items, {"Buy milk", "Water plants"});
        },
        kEndToEndStartTimeout))
        << joined(rowTexts(program.items()));

    // A build without Sign in with Apple says so once, as information; the companions sign
    // nobody in and say nothing of it.
    const QString appLog = QString::fromUtf8(program.errorOutput());
    EXPECT_EQ(appLog.count(kAppleLine), 1) << appLog.toStdString();
    EXPECT_EQ(appLog.count(QStringLiteral("info: ") + kAppleLine), 1) << appLog.toStdString();
    EXPECT_EQ(QString::fromUtf8(widget->errorOutput()).count(kAppleLine), 0);
    EXPECT_EQ(QString::fromUtf8(share->errorOutput()).count(kAppleLine), 0);

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

}  // namespace
}  // namespace quorla::app::testing
