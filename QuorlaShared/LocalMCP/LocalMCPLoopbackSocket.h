// One accepted connection of the loopback listener over its descriptor. Unlike QTcpSocket, which
// closes both directions when the peer ends its stream, it tells that end apart from a failure and
// keeps the sending side open, so a request cut short by a half-close can still be answered.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace quorla::local_mcp {

// Main thread only. Watching is off until asked for, so bytes a client sends while its request is
// being handled wait in the system (TCP back-pressure) instead of waking the loop.
class LocalMCPLoopbackSocket {
public:
    enum class Received {
        // Bytes were appended.
        bytes,
        // Nothing has arrived yet.
        nothingYet,
        // The peer has ended its stream; it may still read an answer.
        endOfStream,
        // Reset, or closed on this side.
        failed,
    };

    // Takes over `descriptor`, which it never blocks on, whatever its mode. `wake` runs on every
    // readiness that was asked for with watchReadable() or a pending write.
    LocalMCPLoopbackSocket(int descriptor, std::function<void()> wake);
    ~LocalMCPLoopbackSocket();
    LocalMCPLoopbackSocket(const LocalMCPLoopbackSocket&) = delete;
    LocalMCPLoopbackSocket& operator=(const LocalMCPLoopbackSocket&) = delete;

    // The most one receive() appends, whatever it is asked for.
    static constexpr std::size_t kLargestReceive = 16384;

    // Appends at most `maxBytes` (and kLargestReceive) of what has arrived to `buffer`.
    Received receive(std::string& buffer, std::size_t maxBytes);

    // Calls `wake` once bytes or the end of the stream arrive, until switched off.
    void watchReadable(bool watching);

    // Hands `bytes` to the system as far as it takes them now; the rest goes as the socket becomes
    // writable, each step calling `wake`. Bytes are dropped once sending failed.
    void write(std::string bytes);

    // Bytes not yet taken by the system; 0 once sending failed or the socket is closed.
    [[nodiscard]] std::size_t bytesToWrite() const;

    [[nodiscard]] bool isOpen() const { return descriptor_ >= 0; }

    // Closes the descriptor: what the system has taken still goes out, followed by the end of
    // stream; bytes it has not taken are dropped, and `wake` runs. Safe any number of times.
    void close();

private:
    void flush();
    void watchWritable();

    struct NotifierDeleter {
        void operator()(QSocketNotifier* notifier) const;
    };

    int descriptor_;
    std::function<void()> wake_;
    std::unique_ptr<QSocketNotifier, NotifierDeleter> readable_;
    std::unique_ptr<QSocketNotifier, NotifierDeleter> writable_;
    std::string pending_;
    std::size_t pendingOffset_ = 0;
};

}  // namespace quorla::local_mcp
