// What this build says about its updates: where the signed feed lives, the key it is signed
// with, and the version that runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/Config/AppSemanticVersion.h"

namespace quorla::mac_updater {

struct UpdateConfiguration {
    // Empty: this build has no updates.
    std::string feedURL;
    // Standard base64 of the 32-byte raw Ed25519 public key; empty: this build has no updates.
    std::string publicKey;
    std::string runningVersion;

    // QUORLA_UPDATE_FEED_URL, QUORLA_UPDATE_PUBLIC_KEY and QUORLA_APP_VERSION.
    [[nodiscard]] static UpdateConfiguration fromBuild();

    bool operator==(const UpdateConfiguration&) const = default;
};

// A configuration an updater can check with.
struct CheckedUpdateConfiguration {
    std::string feedURL;
    std::vector<std::uint8_t> publicKey;
    app_logic::AppSemanticVersion runningVersion;
};

// None when the feed URL or the key is empty. Throws UpdaterError("configuration") for a feed
// URL that is not https (or http to a loopback host), a key that does not decode to 32 bytes, or
// a running version that is no semantic version.
[[nodiscard]] std::optional<CheckedUpdateConfiguration> checkedUpdateConfiguration(
    const UpdateConfiguration& configuration);

// "https" with a host, or "http" to a loopback host (a feed served on this machine for tests).
[[nodiscard]] bool isAcceptedUpdateURL(const std::string& url);

}  // namespace quorla::mac_updater
