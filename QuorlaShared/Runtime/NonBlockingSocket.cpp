#include "Runtime/NonBlockingSocket.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include <QObject>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace quorla::runtime {

void NonBlockingSocket::NotifierDeleter::operator()(QSocketNotifier* notifier) const {
    // Off before the descriptor closes: a notifier on a closed descriptor would fire for ever.
    notifier->setEnabled(false);
    QObject::disconnect(notifier, nullptr, nullptr, nullptr);
    // The socket may be closed from within the notifier's own signal.
    notifier->deleteLater();
}

NonBlockingSocket::NonBlockingSocket(int descriptor, std::function<void()> wake)
    : descriptor_(descriptor),
      wake_(std::make_shared<const std::function<void()>>(std::move(wake))) {}

NonBlockingSocket::~NonBlockingSocket() {
    close();
}

NonBlockingSocket::Received NonBlockingSocket::receive(std::string& buffer, std::size_t maxBytes) {
    if (descriptor_ < 0) {
        return Received::failed;
    }
    // On the stack: a request of a few hundred bytes then costs no large allocation and fill.
    std::array<char, kLargestReceive> chunk;
    ssize_t count = 0;
    do {
        count = ::recv(descriptor_, chunk.data(), std::min(maxBytes, chunk.size()), MSG_DONTWAIT);
    } while (count < 0 && errno == EINTR);
    if (count > 0) {
        buffer.append(chunk.data(), static_cast<std::size_t>(count));
        return Received::bytes;
    }
    if (count == 0) {
        return Received::endOfStream;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK ? Received::nothingYet : Received::failed;
}

void NonBlockingSocket::watchReadable(bool watching) {
    if (readable_) {
        readable_->setEnabled(watching);
    } else if (watching && descriptor_ >= 0) {
        // Made enabled on first need: each change of a notifier wakes the event loop.
        readable_.reset(new QSocketNotifier(descriptor_, QSocketNotifier::Read));
        QObject::connect(readable_.get(), &QSocketNotifier::activated, readable_.get(),
                         [this] { wakeOwner(); });
    }
}

void NonBlockingSocket::write(std::string bytes) {
    if (descriptor_ < 0) {
        return;
    }
    if (pendingOffset_ == pending_.size()) {
        pending_ = std::move(bytes);
    } else {
        pending_.erase(0, pendingOffset_);
        pending_ += bytes;
    }
    pendingOffset_ = 0;
    flush();
}

std::size_t NonBlockingSocket::bytesToWrite() const {
    return pending_.size() - pendingOffset_;
}

void NonBlockingSocket::flush() {
    while (pendingOffset_ < pending_.size()) {
        // MSG_NOSIGNAL: a peer that is gone fails the send instead of raising SIGPIPE.
        const ssize_t sent = ::send(descriptor_, pending_.data() + pendingOffset_,
                                    pending_.size() - pendingOffset_, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            pendingOffset_ += static_cast<std::size_t>(sent);
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            watchWritable();
            return;
        } else {
            break;
        }
    }
    pending_.clear();
    pendingOffset_ = 0;
    if (writable_) {
        writable_->setEnabled(false);
    }
}

void NonBlockingSocket::watchWritable() {
    if (writable_) {
        writable_->setEnabled(true);
        return;
    }
    // Most answers go at once: the notifier is made only for one that does not.
    writable_.reset(new QSocketNotifier(descriptor_, QSocketNotifier::Write));
    QObject::connect(writable_.get(), &QSocketNotifier::activated, writable_.get(), [this] {
        flush();
        wakeOwner();
    });
}

void NonBlockingSocket::wakeOwner() {
    // Held here: the owner may close and destroy the socket from within.
    const auto wake = wake_;
    (*wake)();
}

void NonBlockingSocket::close() {
    if (descriptor_ < 0) {
        return;
    }
    readable_.reset();
    writable_.reset();
    ::close(descriptor_);
    descriptor_ = -1;
    pending_.clear();
    pendingOffset_ = 0;
    // A write waiting for the rest to go would otherwise wait for ever.
    wakeOwner();
}

void refuseConnection(int descriptor, std::string_view answer) {
    // A request's head, not whatever a client keeps sending.
    constexpr std::size_t kMostDropped = 4 * NonBlockingSocket::kLargestReceive;
    std::array<char, NonBlockingSocket::kLargestReceive> chunk;
    std::size_t dropped = 0;
    while (dropped < kMostDropped) {
        const ssize_t count = ::recv(descriptor, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (count > 0) {
            dropped += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    std::size_t sent = 0;
    while (sent < answer.size()) {
        const ssize_t step = ::send(descriptor, answer.data() + sent, answer.size() - sent,
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (step > 0) {
            sent += static_cast<std::size_t>(step);
        } else if (step < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(descriptor);
}

}  // namespace quorla::runtime
