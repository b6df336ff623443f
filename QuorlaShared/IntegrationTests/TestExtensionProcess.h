// The widget extension's process of the two-process flows (programs/TestExtension.cpp).
#pragma once

#include <memory>
#include <optional>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace quorla::integration {

// One run of quorla-test-extension with `arguments`, in `environment` when given (else this
// process's, with its session bus address); its error output joins this process's. Ends the
// child when destroyed before it finished.
class TestExtensionProcess {
public:
    explicit TestExtensionProcess(
        const QStringList& arguments,
        const std::optional<QProcessEnvironment>& environment = std::nullopt);
    ~TestExtensionProcess();
    TestExtensionProcess(const TestExtensionProcess&) = delete;
    TestExtensionProcess& operator=(const TestExtensionProcess&) = delete;

    [[nodiscard]] bool finished() const;
    // Runs the event loop until the child ends (the application's side goes on answering
    // meanwhile). Its exit status, or -1 when it did not start, crashed or had not ended after a
    // few seconds.
    [[nodiscard]] int wait();

private:
    std::unique_ptr<QProcess> process_;
    bool started_ = false;
};

// Starts the child and waits for it.
[[nodiscard]] int runTestExtension(
    const QStringList& arguments,
    const std::optional<QProcessEnvironment>& environment = std::nullopt);

}  // namespace quorla::integration
