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
    // How long a later start waits for a running instance's answer. A window busy with its own
    // start can take seconds.
    static constexpr std::chrono::milliseconds kAnswerTimeout{10000};
    // A request longer than this is no request: the connection is dropped unread.
    static constexpr qint64 kMaximumRequestBytes = 64 * 1024;

    // "<bundle id>.instance" in $XDG_RUNTIME_DIR, else in the temporary folder.
    [[nodiscard]] static QString socketPath(std::string_view bundleIdentifier);

    enum class HandOff {
        // The running instance answered that it took the request.
        taken,
        // Nobody listens (no socket, or one an ended instance left): this start is the instance.
        nobody,
        // An instance holds the socket but gave no answer in time: it runs, busy or hung, and a
        // second instance over the same data must not start.
        silent,
    };

    // Gives `request` to the instance listening at `path`. Answers at once when nobody listens,
    // after `timeout` when the listener stays silent. Runs the event loop while it waits.
    [[nodiscard]] static HandOff handOff(const QString& path, const InstanceRequest& request,
                                         std::chrono::milliseconds timeout = kAnswerTimeout);

    // Listens at `path`, replacing a socket an ended instance left. Every well-formed request is
    // answered and passed to `onRequest`; a malformed one is logged and dropped. None when the
    // socket cannot be made.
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
