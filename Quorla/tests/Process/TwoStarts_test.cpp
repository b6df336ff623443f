// Two starts of the program at the same moment over one HOME: one runs, the other hands over and
// ends, and the quit ends the one that runs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "Quorla/testing/QuorlaProcess.h"

namespace quorla::app::testing {
namespace {

constexpr int kTwoStartsTimeout = 120000;

// The exit code once the program has ended by itself; none when it runs on or was killed.
std::optional<int> exitCodeWithin(QuorlaProcess& run, int milliseconds) {
    QProcess& process = run.program().process();
    // A program that has ended already is waited for no more.
    if ((process.state() != QProcess::NotRunning && !process.waitForFinished(milliseconds)) ||
        process.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return process.exitCode();
}

TEST(TwoStartsTest, TwoStartsAtOnceLeaveOneProgramWhichTheQuitEnds) {
    auto home = std::make_shared<QTemporaryDir>();
    QuorlaProcess first({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                         .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                         .home = home,
                         .withoutNetwork = true});
    QuorlaProcess second({.home = home, .withoutNetwork = true});

    // One of them hands its start over and ends at once; the other runs.
    QuorlaProcess* ended = nullptr;
    QuorlaProcess* running = nullptr;
    QDeadlineTimer deadline(kTwoStartsTimeout);
    while (ended == nullptr && !deadline.hasExpired()) {
        for (auto [one, other] : {std::pair(&first, &second), std::pair(&second, &first)}) {
            if (one->program().process().state() == QProcess::NotRunning) {
                ended = one;
                running = other;
            }
        }
        QTest::qWait(20);
    }
    ASSERT_NE(ended, nullptr) << "both run";
    EXPECT_EQ(exitCodeWithin(*ended, 0), std::optional<int>(0))
        << ended->program().errorOutput().toStdString();
    ASSERT_TRUE(
        running->waitForReport({{"event", "state"}, {"state", "running"}}, kTwoStartsTimeout))
        << running->program().errorOutput().toStdString();
    EXPECT_TRUE(ended->report().empty()) << "the start that handed over opened no window";

    QuorlaProcess quit({.arguments = {"--quit"}, .home = home, .withoutNetwork = true});
    EXPECT_EQ(exitCodeWithin(quit, kTwoStartsTimeout), std::optional<int>(0));
    EXPECT_EQ(exitCodeWithin(*running, kTwoStartsTimeout), std::optional<int>(0))
        << "the quit reached the program that runs";

    // Nobody runs any more: a second quit ends at once, and so does nothing else.
    QuorlaProcess again({.arguments = {"--quit"}, .home = home, .withoutNetwork = true});
    EXPECT_EQ(exitCodeWithin(again, kTwoStartsTimeout), std::optional<int>(0));
    EXPECT_TRUE(again.report().empty());
}

TEST(TwoStartsTest, ALaterStartThatFindsTheSocketGoneSaysAtOnceWhatToDo) {
    auto home = std::make_shared<QTemporaryDir>();
    QuorlaProcess running({.cloudConfig = QuorlaProcess::closedCloudConfig(),
                           .runtimeConfig = QuorlaProcess::closedRuntimeConfig(),
                           .home = home,
                           .withoutNetwork = true});
    ASSERT_TRUE(
        running.waitForReport({{"event", "state"}, {"state", "running"}}, kTwoStartsTimeout))
        << running.program().errorOutput().toStdString();
    // As a cleaning of the runtime folder leaves it: the lock stays held, the socket is gone.
    const QString socket =
        QString::fromStdString((running.runtimeHome() / "app.quorla.Quorla.dev.instance").string());
    ASSERT_TRUE(QFile::remove(socket));

    QuorlaProcess later({.home = home, .withoutNetwork = true});
    QElapsedTimer told;
    told.start();

    EXPECT_EQ(exitCodeWithin(later, kTwoStartsTimeout), std::optional<int>(1));
    EXPECT_LT(told.elapsed(), 30000) << "told only once the answer timeout ran out";
    const std::string errors = later.program().errorOutput().toStdString();
    EXPECT_NE(errors.find("quorla: Quorla is already running, but it can’t be reached at " +
                          socket.toStdString() +
                          ", so this start can’t hand over to it. Quit the running Quorla, then "
                          "start Quorla again.\n"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(later.report().empty()) << "the later start opened a window";
    EXPECT_EQ(running.program().terminate(), std::optional<int>(0));
}

}  // namespace
}  // namespace quorla::app::testing
