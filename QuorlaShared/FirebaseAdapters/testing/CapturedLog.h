// The messages the process logs while a test looks, with their category.
#pragma once

#include <string>
#include <vector>

#include <QtGlobal>

namespace quorla::firebase_adapters::testing {

struct LogEntry {
    QtMsgType type = QtDebugMsg;
    std::string category;
    std::string message;

    bool operator==(const LogEntry&) const = default;
};

// Collects every message logged while it lives (one at a time per process), and puts the previous
// handler back when it goes.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // In the order they were logged.
    [[nodiscard]] std::vector<LogEntry> entries() const;

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace quorla::firebase_adapters::testing
