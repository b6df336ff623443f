// Turning any error of a server call into the failure its caller gets and the notice it offers.
#pragma once

#include <exception>
#include <vector>

#include "AppLogic/RPCPolicy/RPCErrorNotice.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"

namespace quorla::rpc {

struct RPCClientError;

// An RPCFailure stays itself; a client error whose underlying error is an RPCFailure gives that
// failure; any other client error is classified by its code (none outside 0 to 16), its
// TaskAppErrorDetails, itself as the underlying error and whether its underlying error is a
// network failure; any other error by itself alone, without code or details.
[[nodiscard]] app_logic::RPCFailure rpcFailure(const std::exception_ptr& error);

// The first non-empty message among a client error's TaskAppErrorDetails as a server message;
// otherwise the failure rpcFailure() gives.
[[nodiscard]] app_logic::RPCErrorNotice errorNotice(const std::exception_ptr& error);

// True for a NetworkError other than a cancellation or the late answer of a server that took the
// request (`answerTimedOut`), and for a client error whose underlying error is one (looked into
// recursively).
[[nodiscard]] bool isNetworkFailure(const std::exception_ptr& error);

// The details typed exactly "taskapp.v1.TaskAppErrorDetail", then those whose type name holds "/"
// and names that type after its last "/", each group in arrival order; undecodable ones skipped.
[[nodiscard]] std::vector<taskapp::v1::TaskAppErrorDetail> taskAppErrorDetails(
    const RPCClientError& error);

}  // namespace quorla::rpc
