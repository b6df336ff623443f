// One running application per user: a later start hands its request to the running one over a
// local socket and ends.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include <QLocalServer>
#include <QString>

#include "Quorla/QuorlaApp/InstanceRequest.h"

namespace quorla::app {

// Main thread only. Only the user's own processes reach the socket: it lies in the user's
// runtime folder (0700), and the fallback in the temporary folder is made owner-only.
class SingleInstance final {
public:
    // How long a running instance may stay silent before it counts as gone.
    static constexpr std::chrono::milliseconds kAnswerTimeout{1000};
    // A request longer than this is no request: the connection is dropped unread.
    static constexpr qint64 kMaximumRequestBytes = 64 * 1024;

    // "<bundle id>.instance" in $XDG_RUNTIME_DIR, else in the temporary folder.
    [[nodiscard]] static QString socketPath(std::string_view bundleIdentifier);

    // Gives `request` to the instance listening at `path`: true once it answered that it took
    // it; false at once when nobody listens, and after `timeout` when the listener stays silent.
    // Runs the event loop while it waits.
    [[nodiscard]] static bool handOff(const QString& path, const InstanceRequest& request,
                                      std::chrono::milliseconds timeout = kAnswerTimeout);

    // Listens at `path`, replacing a socket nobody serves. Every well-formed request is answered
    // and passed to `onRequest`; a malformed one is logged and dropped. None when the socket
    // cannot be made.
    [[nodiscard]] static std::unique_ptr<SingleInstance> listen(
        const QString& path, std::function<void(InstanceRequest)> onRequest);

private:
    SingleInstance(std::unique_ptr<QLocalServer> server,
                   std::function<void(InstanceRequest)> onRequest);
    void accept();

    std::unique_ptr<QLocalServer> server_;
    std::function<void(InstanceRequest)> onRequest_;
};

}  // namespace quorla::app
