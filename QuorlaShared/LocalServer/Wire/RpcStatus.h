// The status a call of the server ends with: a gRPC code, a message and encoded details.
#pragma once

#include <string>
#include <vector>

#include "RPCContract/ErrorDetails.h"

namespace quorla::local_server {

// Codes are gRPC's (0 OK ... 16 UNAUTHENTICATED). Details are type names with their encoded
// messages; the type name is written as "type.googleapis.com/<name>" on the wire.
struct RpcStatus {
    int code = 0;
    std::string message;
    std::vector<rpc_contract::ErrorDetailPayload> details;

    bool operator==(const RpcStatus&) const = default;
};

// gRPC's codes by name, for the call sites that choose one.
namespace rpc_code {
inline constexpr int kOk = 0;
inline constexpr int kCancelled = 1;
inline constexpr int kUnknown = 2;
inline constexpr int kInvalidArgument = 3;
inline constexpr int kDeadlineExceeded = 4;
inline constexpr int kNotFound = 5;
inline constexpr int kAlreadyExists = 6;
inline constexpr int kPermissionDenied = 7;
inline constexpr int kResourceExhausted = 8;
inline constexpr int kFailedPrecondition = 9;
inline constexpr int kAborted = 10;
inline constexpr int kOutOfRange = 11;
inline constexpr int kUnimplemented = 12;
inline constexpr int kInternal = 13;
inline constexpr int kUnavailable = 14;
inline constexpr int kDataLoss = 15;
inline constexpr int kUnauthenticated = 16;
}  // namespace rpc_code

}  // namespace quorla::local_server
