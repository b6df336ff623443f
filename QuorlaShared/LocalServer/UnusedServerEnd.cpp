/*
 * Ends the server at once or starts a polling loop that waits for a long enough stretch without
 * streams. The loop reaches this object through a weak pointer, and the destructor cancels its
 * sleep.
 */
#include "LocalServer/UnusedServerEnd.h"

#include <optional>

#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::local_server {

UnusedServerEnd::UnusedServerEnd(std::function<std::size_t()> openStreams, runtime::Clock& clock,
                                 std::function<void()> end)
    : openStreams_(std::move(openStreams)),
      clock_(clock),
      end_(std::move(end)),
      self_(std::make_shared<UnusedServerEnd*>(this)) {}

UnusedServerEnd::~UnusedServerEnd() {
    checks_.cancel();
}

void UnusedServerEnd::request() {
    if (requested_) {
        return;
    }
    // Set before end_ runs, so a request made from within it returns at once.
    requested_ = true;
    if (openStreams_() == 0) {
        end_();
        return;
    }
    runtime::spawn([weak = std::weak_ptr<UnusedServerEnd*>(self_), clock = &clock_,
                    token = checks_.token()]() -> QCoro::Task<void> {
        std::optional<double> unusedSince;
        while (true) {
            try {
                co_await clock->sleep(clock->nowMilliseconds() + kCheckMilliseconds, token);
            } catch (const runtime::CancellationError&) {
                co_return;
            }
            // Locked anew after each sleep, as the object may have gone meanwhile; the clock is
            // used before this check and must outlive the loop.
            const auto self = weak.lock();
            if (!self) {
                co_return;
            }
            UnusedServerEnd& end = **self;
            const double now = clock->nowMilliseconds();
            if (end.openStreams_() > 0) {
                unusedSince.reset();
            } else if (!unusedSince) {
                // Unused since 1000 ends at 3000; a stream seen at 2000 starts the wait over.
                unusedSince = now;
            } else if (now - *unusedSince >= kGraceMilliseconds) {
                end.end_();
                co_return;
            }
        }
    });
}

}  // namespace quorla::local_server
