// Values the upload and grant tests share.
#pragma once

#include <string>

namespace quorla::rpc_contract::testing {

// A well-formed attachment id: 22 base64url characters ending in "w".
inline const std::string kSampleAttachmentId = "0123456789abcdef_-XYZw";

}  // namespace quorla::rpc_contract::testing
