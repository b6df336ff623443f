// The test mains' hang watch, seen from outside: this executable started again on a test that
// never ends.
#include <cstdlib>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

constexpr char kHangProbe[] = "QUORLA_TEST_HANG_PROBE";

// Runs only in the child the test below starts; skipped in every normal run.
TEST(TestHangWatchProbe, NeverEnds) {
    if (std::getenv(kHangProbe) == nullptr) {
        GTEST_SKIP() << "the hang watch's probe runs only when its test starts it";
    }
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

TEST(TestHangWatchTest, AHungTestIsNamedAndTheRunAborts) {
    QProcess child;
    auto environment = QProcessEnvironment::systemEnvironment();
    // The child runs the probe alone: not a shard of this run, and leaving no report of its own.
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE",
                             "GTEST_OUTPUT", "GTEST_FILTER"}) {
        environment.remove(name);
    }
    environment.insert(kHangProbe, "1");
    environment.insert("QUORLA_TEST_HANG_SECONDS", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=TestHangWatchProbe.NeverEnds"});

    ASSERT_TRUE(child.waitForFinished(30000)) << "the watch let the hung test run on";

    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(child.readAllStandardError().contains(
        "TestHangWatchProbe.NeverEnds still runs after 1 s: stopping the run as hung"));
}

}  // namespace
