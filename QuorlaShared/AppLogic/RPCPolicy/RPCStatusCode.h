// The status codes a failed server call ends with, shared by the Connect and gRPC protocols.
#pragma once

#include <array>
#include <optional>

namespace quorla::app_logic {

// Each case's number is its code on the wire.
enum class RPCStatusCode {
    ok = 0,
    canceled = 1,
    unknown = 2,
    invalidArgument = 3,
    deadlineExceeded = 4,
    notFound = 5,
    alreadyExists = 6,
    permissionDenied = 7,
    resourceExhausted = 8,
    failedPrecondition = 9,
    aborted = 10,
    outOfRange = 11,
    unimplemented = 12,
    internalError = 13,
    unavailable = 14,
    dataLoss = 15,
    unauthenticated = 16,
};

// Every code, in wire order.
inline constexpr auto kAllRPCStatusCodes = [] {
    std::array<RPCStatusCode, 17> codes{};
    for (int code = 0; code < 17; ++code) {
        codes[static_cast<std::size_t>(code)] = static_cast<RPCStatusCode>(code);
    }
    return codes;
}();

// The code of wire number `rawValue`; none outside 0 to 16.
[[nodiscard]] constexpr std::optional<RPCStatusCode> rpcStatusCode(int rawValue) {
    if (rawValue < 0 || rawValue > 16) {
        return std::nullopt;
    }
    return static_cast<RPCStatusCode>(rawValue);
}

}  // namespace quorla::app_logic
