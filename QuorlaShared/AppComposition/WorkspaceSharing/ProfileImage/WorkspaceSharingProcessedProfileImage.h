// A profile image in the one form the server takes: a 512 x 512 JPEG of at most 1 MiB without
// metadata segments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorla::app_composition {

struct WorkspaceSharingProcessedProfileImage {
    static constexpr int kSide = 512;

    // The JPEG file.
    std::string data;
    int width = kSide;
    int height = kSide;

    [[nodiscard]] static constexpr std::string_view mimeType() { return "image/jpeg"; }
    [[nodiscard]] std::size_t byteSize() const { return data.size(); }
    [[nodiscard]] static constexpr bool metadataRemoved() { return true; }

    bool operator==(const WorkspaceSharingProcessedProfileImage&) const = default;
};

}  // namespace quorla::app_composition
