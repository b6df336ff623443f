// The release a signed update feed offers, read only after its signature verified.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "AppLogic/Config/AppSemanticVersion.h"

namespace quorla::mac_updater {

struct UpdateFeedRelease {
    app_logic::AppSemanticVersion version;
    // 1 to 64 scalars.
    std::string displayVersion;
    // https, or http to a loopback host.
    std::string archiveURL;
    // 1 to 2^40 bytes.
    std::uint64_t length = 0;
    // 64 lower-case hex digits.
    std::string sha256;
    bool informationOnly = false;

    bool operator==(const UpdateFeedRelease&) const = default;
};

// The release of a feed `{"payload": base64, "signature": base64}` whose signature is an
// Ed25519 signature of the decoded payload bytes under `publicKey`. The error is the code of the
// first failure (MacUpdaterErrorCodes.h): "feed" for an envelope that does not read, "signature"
// for one that does not verify (nothing of the payload is read then), "release" for a payload
// that is no release: `{"version", "displayVersion", "archiveURL", "length", "sha256",
// "informationOnly"?}` with the values above, other keys ignored.
[[nodiscard]] std::expected<UpdateFeedRelease, std::string_view> verifiedUpdateRelease(
    std::string_view feed, std::span<const std::uint8_t> publicKey);

}  // namespace quorla::mac_updater
