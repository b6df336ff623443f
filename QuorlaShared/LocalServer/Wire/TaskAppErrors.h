// The refusals every call of the task service can end with, each carrying its
// taskapp.v1.TaskAppErrorDetail.
#pragma once

#include <string>
#include <string_view>

#include "LocalServer/Wire/RpcStatus.h"

namespace quorla::local_server {

// 16 (unauthenticated) with reason INVALID_ID_TOKEN: no token, or one this server did not sign,
// that has expired or names no account of this server.
[[nodiscard]] RpcStatus invalidIdTokenStatus();

// 3 (invalid argument) with reason INVALID_CLIENT_METADATA naming the header at fault.
[[nodiscard]] RpcStatus invalidClientMetadataStatus(std::string_view headerName);

// 9 (failed precondition) with reason CLIENT_UPDATE_REQUIRED, the lowest version served and where
// to get it.
[[nodiscard]] RpcStatus clientUpdateRequiredStatus(std::string_view minimumVersion,
                                                   std::string_view storeURL);

// 3 (invalid argument) with reason INVALID_REQUEST: a request message that does not read.
[[nodiscard]] RpcStatus invalidRequestStatus(std::string_view message);

// 7 (permission denied) with reason MEMBERSHIP_NOT_FOUND: the caller is no member of the
// workspace the call names.
[[nodiscard]] RpcStatus membershipNotFoundStatus();

// 12 (unimplemented): a method this server does not serve.
[[nodiscard]] RpcStatus unimplementedStatus(std::string_view method);

// 13 (internal): the store failed; the call changed nothing.
[[nodiscard]] RpcStatus internalStatus();

}  // namespace quorla::local_server
