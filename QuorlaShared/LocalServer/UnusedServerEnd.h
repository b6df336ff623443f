// The end of a server its starter no longer needs, once no app uses it any more: a user's run
// started it, and other users' apps may still be connected to it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "Runtime/Cancellation.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::local_server {

// Main thread only. `openStreams` counts the Listen streams open now: every running app holds
// some while it is connected.
class UnusedServerEnd {
public:
    // A connected app that reopens its streams (a new account, a stream that failed) is without
    // them for a moment: the server ends only once none has been open this long.
    static constexpr double kGraceMilliseconds = 2000;
    // How often the streams are counted meanwhile.
    static constexpr double kCheckMilliseconds = 250;

    UnusedServerEnd(std::function<std::size_t()> openStreams, runtime::Clock& clock,
                    std::function<void()> end);
    ~UnusedServerEnd();
    UnusedServerEnd(const UnusedServerEnd&) = delete;
    UnusedServerEnd& operator=(const UnusedServerEnd&) = delete;

    // Calls `end` once: at once when no stream is open now, else once none has been open for
    // kGraceMilliseconds, checked every kCheckMilliseconds on the clock. A second request changes
    // nothing.
    void request();

private:
    std::function<std::size_t()> openStreams_;
    runtime::Clock& clock_;
    std::function<void()> end_;
    bool requested_ = false;
    runtime::CancellationSource checks_;
    // Held weakly by the checks, which may outlive this object by a turn of the loop.
    std::shared_ptr<UnusedServerEnd*> self_;
};

}  // namespace quorla::local_server
