// The one-shot HTTP listener on 127.0.0.1 to which the browser is redirected at the end of an
// installed application's OAuth sign-in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

class QTcpServer;

namespace quorla::runtime {
class Clock;
}

namespace quorla::firebase_adapters {

// Serves while the event loop runs; the query it hands on is never logged. A request is read up
// to 8 KiB (a longer one is refused with 431). Only a "GET /" whose query holds `state` as its one
// "state" item is taken; another path or method gets 404 and a redirect without that state (of
// another sign-in, or of any local process) gets 400, and neither ends the wait. A connection
// that sends nothing for 10 s is closed. The listener stops accepting once it has taken a
// redirect, or 10 min after listen() on `clock`, which must outlive it. Main thread only.
class LoopbackRedirectListener {
public:
    static constexpr std::size_t kMaxRequestBytes = 8 * 1024;
    static constexpr double kIdleTimeoutMilliseconds = 10 * 1000;
    static constexpr double kWaitLimitMilliseconds = 10 * 60 * 1000;

    LoopbackRedirectListener(runtime::Clock& clock, std::string state);
    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    // Listens on 127.0.0.1 at a port the system picks; false when it cannot.
    [[nodiscard]] bool listen();
    [[nodiscard]] std::uint16_t port() const;

    // The raw query of the redirect taken; none once the 10 min have passed without one, or
    // without listen(). runtime::CancellationError when `cancellation` fires first.
    [[nodiscard]] QCoro::Task<std::optional<std::string>> redirectQuery(
        runtime::CancellationToken cancellation);

    struct State;

private:
    std::unique_ptr<QTcpServer> server_;
    std::shared_ptr<State> state_;
};

}  // namespace quorla::firebase_adapters
