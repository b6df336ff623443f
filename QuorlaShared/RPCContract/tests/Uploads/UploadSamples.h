// Values and builders the upload and grant tests share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quorla::rpc_contract::testing {

// A well-formed attachment id: 22 base64url characters ending in "w".
inline const std::string kSampleAttachmentId = "0123456789abcdef_-XYZw";

// A prepared upload's expiry as {seconds, nanos}; none leaves it unset.
using SampleExpiry = std::optional<std::pair<std::int64_t, std::int32_t>>;

// Writes the target fields of a prepared avatar or attachment upload.
template <class Prepared>
void setSampleTarget(Prepared& prepared, const std::string& uploadUrl,
                     const SampleExpiry& expiresAt, const std::string& ifNoneMatch) {
    prepared.set_upload_url(uploadUrl);
    if (expiresAt) {
        prepared.mutable_expires_at()->set_seconds(expiresAt->first);
        prepared.mutable_expires_at()->set_nanos(expiresAt->second);
    }
    prepared.set_upload_if_none_match(ifNoneMatch);
}

}  // namespace quorla::rpc_contract::testing
