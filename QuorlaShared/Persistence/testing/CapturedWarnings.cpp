/*
 * Routes Qt's messages into one process-wide list of warnings while an object lives; a mutex
 * guards the list, as any thread may log.
 */
#include "Persistence/testing/CapturedWarnings.h"

#include <algorithm>
#include <mutex>

#include <QString>

namespace quorla::persistence::testing {
namespace {

// Logged from pool threads too.
std::mutex capturedMutex;
std::vector<std::string> captured;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Other message types are dropped, and nothing is passed on to the previous handler.
    if (type == QtWarningMsg) {
        const std::lock_guard guard(capturedMutex);
        captured.push_back(message.toStdString());
    }
}

}  // namespace

CapturedWarnings::CapturedWarnings() {
    const std::lock_guard guard(capturedMutex);
    captured.clear();
    previous_ = qInstallMessageHandler(&captureWarning);
}

CapturedWarnings::~CapturedWarnings() {
    // The handler is put back before the list is cleared, so new warnings go to the previous one.
    qInstallMessageHandler(previous_);
    const std::lock_guard guard(capturedMutex);
    captured.clear();
}

std::vector<std::string> CapturedWarnings::messages() const {
    const std::lock_guard guard(capturedMutex);
    return captured;
}

int CapturedWarnings::countContaining(const std::string& text) const {
    // Searches a copy, so logging threads aren't blocked meanwhile.
    const auto all = messages();
    return static_cast<int>(std::ranges::count_if(all, [&text](const std::string& message) {
        return message.find(text) != std::string::npos;
    }));
}

}  // namespace quorla::persistence::testing
