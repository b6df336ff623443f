// The wall time the server stamps documents and tokens with.
#pragma once

#include <cstdint>

namespace quorla::local_server {

// Read from the HTTP thread and from the document service's threads alike, so implementations
// are thread-safe. Readings may repeat or step back (the system clock is set); the store makes
// its own stamps strictly increasing.
class ServerClock {
public:
    virtual ~ServerClock() = default;

    // Microseconds since 1970-01-01T00:00:00Z.
    [[nodiscard]] virtual std::int64_t nowMicroseconds() const = 0;
};

// CLOCK_REALTIME.
class SystemServerClock final : public ServerClock {
public:
    [[nodiscard]] std::int64_t nowMicroseconds() const override;
};

}  // namespace quorla::local_server
