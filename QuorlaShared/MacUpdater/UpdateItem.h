// The values an updater hands its user driver: the update found, the user's answer and the
// answer to the permission request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla::mac_updater {

struct UpdateItem {
    // The version as the feed gives it for display.
    std::string displayVersion;
    // The download's size in bytes; none when the feed gives none.
    std::optional<std::uint64_t> contentLength;
    // The application cannot install it itself: the user fetches it from the release page.
    bool informationOnly = false;

    bool operator==(const UpdateItem&) const = default;
};

// What the updater knows of the check that found the update.
struct UpdateState {
    bool userInitiated = false;

    bool operator==(const UpdateState&) const = default;
};

// The answer to an offered or ready update. The driver never sends `skip`.
enum class UpdateUserChoice { skip = 0, install = 1, dismiss = 2 };

struct UpdatePermissionResponse {
    bool automaticChecks = false;
    bool sendSystemProfile = false;

    bool operator==(const UpdatePermissionResponse&) const = default;
};

}  // namespace quorla::mac_updater
