/*
 * Turns signals into calls on the event loop through a pipe: the handler writes the signal number
 * as one byte, the notifier sees the read end become readable, and drain() passes each byte to the
 * callback. The handler finds the pipe through a process-wide atomic, as it receives no object.
 */
#include "Runtime/TerminationSignals.h"

#include <array>
#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QtGlobal>

namespace quorla::runtime {
namespace {

constexpr std::array<int, 3> kTerminationSignals{SIGTERM, SIGINT, SIGHUP};

// The write end of the live instance's pipe; -1 while none lives.
std::atomic<int> writeEnd{-1};

extern "C" void forwardTerminationSignal(int signal) {
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // Nothing to do about a full pipe: the requests already waiting say enough.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onRequest)
    : onRequest_(std::move(onRequest)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        qFatal("No pipe for the termination signals");
    }
    // Published before the handlers are installed; a signal arriving while it is still -1 would be
    // dropped.
    writeEnd.store(pipe_[1]);
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { drain(); });
    struct sigaction action {};
    action.sa_handler = forwardTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Restartable system calls interrupted by the handler resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : kTerminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : kTerminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
    // Cleared before the pipe closes, so a handler does not pick up a descriptor number that may
    // be reused.
    writeEnd.store(-1);
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::drain() {
    unsigned char byte = 0;
    // One activation may cover several signals; the non-blocking read fails once the pipe is
    // empty, which ends the loop.
    while (::read(pipe_[0], &byte, 1) == 1) {
        onRequest_(byte);
    }
}

}  // namespace quorla::runtime
