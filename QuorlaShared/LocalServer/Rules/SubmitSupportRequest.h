// SubmitSupportRequest: no mail is sent from here, so a request is kept in the data folder
// ("support/<id>.json", 0600) for whoever runs the server.
#pragma once

#include "LocalServer/Rules/RuleCall.h"
#include "RPCContract/ServiceMessageDeclarations.h"

namespace quorla::local_server {

// `submitted` once the request is kept; a resend under the same operation id with the same draft
// is `submitted` again without keeping it twice, one with another draft IDEMPOTENCY_CONFLICT.
// Refused as the client's own checks refuse a draft (INVALID_OPERATION_ID, INVALID_SOURCE,
// INVALID_MESSAGE, REPLY_TO_EMAIL_REQUIRED, INVALID_REPLY_TO_EMAIL, INVALID_CONTEXT_REFERENCE,
// with the support form's text where it has one); DELIVERY_UNAVAILABLE naming the support address
// when the server takes no requests. Never `submitted` for a request that was not kept: a file
// that cannot be written throws (the call ends as internal) and the operation is not recorded.
[[nodiscard]] taskapp::v1::SubmitSupportRequestResponse submitSupportRequestCall(
    const RuleCall& call, const taskapp::v1::SubmitSupportRequestRequest& request);

}  // namespace quorla::local_server
