// The shapes of request and staging file name the attachment HTTP client accepts before it sends
// anything.
#pragma once

#include <string_view>

#include "Files/AttachmentHTTPExchange.h"

namespace quorla::files {

// True when the method is exactly `method`, the URL has no user, password or fragment (a query is
// fine), its scheme is exactly "https" with a non-empty host or exactly "http" with a loopback host
// (rpc_contract::isLoopbackHost of its canonical form), the time-out is finite and positive, and
// every header is a token name with a value free of CR, LF and NUL, so no header can add another.
[[nodiscard]] bool isValidAttachmentRequest(const AttachmentHTTPRequest& request,
                                            std::string_view method);

// ".partial-" and 1 to 100 of A-Z a-z 0-9 "_" "-".
[[nodiscard]] bool isValidStagingFileLeaf(std::string_view leaf);

}  // namespace quorla::files
