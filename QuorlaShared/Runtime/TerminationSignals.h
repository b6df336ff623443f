// The signals that ask a process to end (SIGTERM, SIGINT, SIGHUP) as calls on the main loop.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quorla::runtime {

// One per process, made on the main thread after the application object; while it lives the
// three signals no longer end the process: each arrival calls `onRequest` with its number on a
// later turn of the loop (a signal handler may do almost nothing, so it only writes a byte to a
// pipe). Destroying it restores the default actions.
class TerminationSignals final {
public:
    explicit TerminationSignals(std::function<void(int signal)> onRequest);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void drain();

    std::function<void(int)> onRequest_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quorla::runtime
