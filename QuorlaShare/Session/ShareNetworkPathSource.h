// Where the share tool hears of the network: whether a path to the internet is there.
#pragma once

#include <functional>

namespace quorla::share {

// Main thread only. Reports the path (satisfied or not) once it is known and at every change
// until cancelled; it may report from within `start`.
class ShareNetworkPathSource {
public:
    virtual ~ShareNetworkPathSource() = default;

    virtual void start(std::function<void(bool satisfied)> report) = 0;
    // No report after this. Idempotent.
    virtual void cancel() = 0;
};

}  // namespace quorla::share
