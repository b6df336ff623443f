// The warnings the process logs while a test looks, so a test can check what was reported.
#pragma once

#include <string>
#include <vector>

#include <QtGlobal>

namespace quorla::persistence::testing {

// Collects the warnings logged while it lives (one at a time per process), and puts the previous
// message handler back when it goes.
class CapturedWarnings {
public:
    CapturedWarnings();
    ~CapturedWarnings();
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    // In the order they were logged.
    [[nodiscard]] std::vector<std::string> messages() const;
    // How many of them contain `text`.
    [[nodiscard]] int countContaining(const std::string& text) const;

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace quorla::persistence::testing
