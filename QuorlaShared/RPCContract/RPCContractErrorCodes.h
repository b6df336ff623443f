// The error and rejection codes the contract's readers produce, sorted by code.
#pragma once

namespace quorla::rpc_contract {

inline constexpr char kInvalidResponse[] = "INVALID_RESPONSE";
inline constexpr char kUnknown[] = "UNKNOWN";

}  // namespace quorla::rpc_contract
