// The one-shot HTTP listener on 127.0.0.1 to which the browser is redirected at the end of an
// installed application's OAuth sign-in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

class QTcpServer;

namespace quorla::firebase_adapters {

// Serves while the event loop runs; the query it hands on is never logged. A request is read up
// to 8 KiB (a longer one is refused with 431), only "GET /" is taken (anything else gets 404),
// and the listener stops accepting once it has taken one. Main thread only.
class LoopbackRedirectListener {
public:
    static constexpr std::size_t kMaxRequestBytes = 8 * 1024;

    LoopbackRedirectListener();
    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    // Listens on 127.0.0.1 at a port the system picks; false when it cannot.
    [[nodiscard]] bool listen();
    [[nodiscard]] std::uint16_t port() const;

    // The raw query of the first "GET /" (empty without one); runtime::CancellationError when
    // `cancellation` fires first.
    [[nodiscard]] QCoro::Task<std::string> redirectQuery(runtime::CancellationToken cancellation);

    struct State;

private:
    std::unique_ptr<QTcpServer> server_;
    std::shared_ptr<State> state_;
};

}  // namespace quorla::firebase_adapters
