// The support request in the messages of the server's submit call, and the failures of that call
// as the support form tells them.
#pragma once

#include <exception>

#include "AppLogic/Support/SupportRequestClientError.h"
#include "AppLogic/Support/SupportRequestClientPort.h"
#include "AppLogic/Support/SupportRequestDiagnostics.h"

namespace taskapp::v1 {
class SubmitSupportRequestRequest;
class SubmitSupportRequestResponse;
}  // namespace taskapp::v1

namespace quorla::app_logic::SupportRequestRPCLogic {

// The request: the operation identifier and texts as they are, the optional texts only when
// present, the enums by name, diagnostics always. Every count goes into its unsigned 32-bit field
// clamped to 0...4294967295: a negative count is sent as 0, a larger one as 4294967295.
[[nodiscard]] taskapp::v1::SubmitSupportRequestRequest request(
    const SupportRequestSubmission& submission, const SupportRequestDiagnostics& diagnostics);

// `success` for `submitted`; `failure(rpcNoticeHandled)` for `rejected`, whatever its reason, as
// the server-call layer shows the rejection's message; `failure(unexpected)` for no result.
[[nodiscard]] SupportRequestClientResult response(
    const taskapp::v1::SubmitSupportRequestResponse& response);

// `configuration` for a ClientMetadataError; for an RPCFailure: `unauthenticated` when the server
// refused the caller, `network` when offline, `unavailable` when the service answered deadline
// exceeded, resource exhausted, aborted or unavailable; `unexpected` for everything else, no
// error included. Never `rpcNoticeHandled`.
[[nodiscard]] SupportRequestClientError failure(const std::exception_ptr& error);

}  // namespace quorla::app_logic::SupportRequestRPCLogic
