// Whether the machine has a network at all, asked when a transfer fails.
#pragma once

namespace quorla::uikit_text {

class Connectivity {
public:
    virtual ~Connectivity() = default;

    // True only when the system says no network is reachable; false when it cannot tell.
    [[nodiscard]] virtual bool isOffline() const = 0;
};

}  // namespace quorla::uikit_text
