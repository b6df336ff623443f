// One running application per user: the first start takes a lock file before anything else and
// listens on a local socket beside it; a later start hands its request over that socket and ends.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include <QLocalServer>
#include <QString>

#include "Quorla/QuorlaApp/InstanceRequest.h"

namespace quorla::app {

// Main thread only. Only the user's own processes reach the socket and the lock: they lie in the
// user's runtime folder (0700), and in the temporary folder are made owner-only.
class SingleInstance final {
public:
    // How long a later start waits for a running instance's answer. The instance answers from its
    // event loop, which its own start holds until the window is up: on a loaded machine that
    // takes tens of seconds, and a hung instance must still not hold a later start for ever.
    static constexpr std::chrono::milliseconds kAnswerTimeout{90000};
    // A request longer than this is no request: the connection is dropped unread.
    static constexpr qint64 kMaximumRequestBytes = 64 * 1024;

    // "<bundle id>.instance" in $XDG_RUNTIME_DIR, else in the temporary folder.
    [[nodiscard]] static QString socketPath(std::string_view bundleIdentifier);
    // The lock file beside the socket: "<socket path>.lock".
    [[nodiscard]] static QString lockPath(const QString& socketPath);

    // Takes the instance: holds the lock file (flock, for the life of the returned object, and
    // released by the kernel however the process ends), then listens at `path` and marks in the
    // lock file that its claim has finished. A socket file is
    // replaced only when no process answers on it. None when another process holds the lock, or
    // still answers on the socket; the instance is then that process's. A socket that cannot be
    // made is logged: the lock alone keeps this the only instance, reachable by no later start.
    [[nodiscard]] static std::unique_ptr<SingleInstance> claim(const QString& path);

    enum class HandOff {
        // The running instance answered that it took the request.
        taken,
        // Nobody holds the instance (no lock held, and nothing answers on the socket).
        nobody,
        // An instance holds the lock or the socket but gave no answer in time: it runs, busy or
        // hung, and a second instance over the same data must not start.
        silent,
        // An instance holds the lock and has made its socket, or failed to, but nothing is at the
        // socket's path (a cleaned runtime folder removed it): it runs, and no start reaches it.
        unreachable,
    };

    // Gives `request` to the instance at `path`. While the lock is held but nothing listens yet
    // (an instance that has just claimed it) or the connection is dropped unanswered (one that is
    // ending), it tries again until `timeout`. Answers at once when nobody holds the instance,
    // and within 50 ms when the holder has made its socket but none is at `path`. Runs the event
    // loop while it waits.
    [[nodiscard]] static HandOff handOff(const QString& path, const InstanceRequest& request,
                                         std::chrono::milliseconds timeout = kAnswerTimeout);

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Every well-formed request is answered at once; it reaches `onRequest`, the requests that
    // arrived before it was set first, in order. A malformed one is logged and dropped.
    void setHandler(std::function<void(InstanceRequest)> onRequest);

private:
    SingleInstance(int lock, std::unique_ptr<QLocalServer> server);
    void accept();
    void deliver(InstanceRequest request);

    int lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void(InstanceRequest)> onRequest_;
    std::deque<InstanceRequest> waiting_;
};

}  // namespace quorla::app
