// One accepted stream connection over its descriptor, read and written without blocking the loop.
// Unlike QTcpSocket, which closes both directions when the peer ends its stream, it tells that end
// apart from a failure and keeps the sending side open, so a request followed by a half-close can
// still be answered.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QSocketNotifier;

namespace quorla::runtime {

// Main thread only. Watching is off until asked for, so bytes a client sends while it is not
// wanted wait in the system (TCP back-pressure) instead of waking the loop.
class NonBlockingSocket {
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
    // readiness that was asked for with watchReadable() or a pending write, and once on close();
    // it may close and destroy the socket.
    NonBlockingSocket(int descriptor, std::function<void()> wake);
    ~NonBlockingSocket();
    NonBlockingSocket(const NonBlockingSocket&) = delete;
    NonBlockingSocket& operator=(const NonBlockingSocket&) = delete;

    // The most one receive() appends, whatever it is asked for.
    static constexpr std::size_t kLargestReceive = 16384;

    // Appends at most `maxBytes` (and kLargestReceive) of what has arrived to `buffer`.
    Received receive(std::string& buffer, std::size_t maxBytes);

    // Calls `wake` once bytes or the end of the stream arrive, until switched off.
    void watchReadable(bool watching);

    // Hands `bytes`, after any still waiting, to the system as far as it takes them now; the rest
    // goes as the socket becomes writable, each step calling `wake`. Bytes are dropped once sending
    // failed.
    void write(std::string bytes);

    // Bytes not yet taken by the system; 0 once sending failed or the socket is closed.
    [[nodiscard]] std::size_t bytesToWrite() const;

    [[nodiscard]] bool isOpen() const { return descriptor_ >= 0; }

    // Closes the descriptor: what the system has taken still goes out, followed by the end of
    // stream; bytes it has not taken are dropped, and `wake` runs last. Safe any number of times.
    void close();

private:
    void flush();
    void watchWritable();
    void wakeOwner();

    struct NotifierDeleter {
        void operator()(QSocketNotifier* notifier) const;
    };

    int descriptor_;
    std::shared_ptr<const std::function<void()>> wake_;
    std::unique_ptr<QSocketNotifier, NotifierDeleter> readable_;
    std::unique_ptr<QSocketNotifier, NotifierDeleter> writable_;
    std::string pending_;
    std::size_t pendingOffset_ = 0;
};

// Ends a connection that will not be served with `answer`: drops what has arrived (closing with
// unread bytes would reset the connection, and the peer might lose the answer), hands `answer` to
// the system as far as it takes it at once and closes `descriptor`.
void refuseConnection(int descriptor, std::string_view answer);

}  // namespace quorla::runtime
