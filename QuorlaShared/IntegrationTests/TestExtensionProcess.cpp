/*
 * Runs the test extension program as a child process and waits for it by driving this process's
 * event loop, so that the application's side can work meanwhile. The constructor starts the child
 * and records in started_ whether that succeeded. A child that never started counts as finished,
 * and wait answers -1 for it at once.
 */
#include "TestExtensionProcess.h"

#include <chrono>

#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::integration {

TestExtensionProcess::TestExtensionProcess(const QStringList& arguments,
                                           const std::optional<QProcessEnvironment>& environment)
    : process_(std::make_unique<QProcess>()) {
    process_->setProgram(QUORLA_TEST_EXTENSION);
    process_->setArguments(arguments);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (environment) {
        process_->setProcessEnvironment(*environment);
    }
    process_->start();
    started_ = process_->waitForStarted();
}

TestExtensionProcess::~TestExtensionProcess() {
    // kill only requests the end; waitForFinished blocks until the child is gone, before its
    // QProcess is destroyed.
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
}

bool TestExtensionProcess::finished() const {
    return !started_ || process_->state() == QProcess::NotRunning;
}

int TestExtensionProcess::wait() {
    if (!started_) {
        return -1;
    }
    // A sanitized child takes a few seconds to start and end.
    if (!runtime::runUntil([this] { return finished(); }, std::chrono::seconds(30))) {
        return -1;
    }
    // The exit code is meaningful only after a normal exit, so a crash is sorted out first.
    if (process_->exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process_->exitCode();
}

int runTestExtension(const QStringList& arguments,
                     const std::optional<QProcessEnvironment>& environment) {
    TestExtensionProcess child(arguments, environment);
    return child.wait();
}

}  // namespace quorla::integration
