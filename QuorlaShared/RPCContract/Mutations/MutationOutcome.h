// The outcome cases that task and list mutation results share.
#pragma once

#include <string>

namespace quorla::rpc_contract {

// Applied without a stated effect; it answers every command.
struct UnstatedEffect {
    bool operator==(const UnstatedEffect&) const = default;
};

// Applied with nothing to change in the projection.
struct NoProjectionChange {
    bool operator==(const NoProjectionChange&) const = default;
};

// Refused for good, recorded under `rejectionCode` (the reason's name without its prefix, or
// "UNKNOWN").
struct Rejection {
    std::string rejectionCode;

    bool operator==(const Rejection&) const = default;
};

}  // namespace quorla::rpc_contract
