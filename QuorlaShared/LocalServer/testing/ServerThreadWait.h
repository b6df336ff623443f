// Waiting for what the document service's threads change, which wakes no event loop.
#pragma once

#include <chrono>
#include <functional>

namespace quorla::local_server::testing {

// Runs the event loop until `done` answers true, looking again every few milliseconds as well as
// after each event; answers whether it did within `limit`, which every caller asserts.
[[nodiscard]] bool runUntilServerThreads(
    const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace quorla::local_server::testing
