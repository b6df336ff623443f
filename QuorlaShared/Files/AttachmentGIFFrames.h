// The frames of a GIF as its blocks tell them, read without decoding: Qt cannot tell a frame
// without a delay from one whose delay is 0.
#pragma once

#include <optional>
#include <string_view>

namespace quorla::files {

struct AttachmentGIFFrames {
    // Image descriptors whose 9 bytes are all there.
    int count = 0;
    // Whether any image descriptor follows a Graphic Control Extension, the block that carries a
    // frame's delay (0 included).
    bool anyDelay = false;

    bool operator==(const AttachmentGIFFrames&) const = default;
};

// None unless `bytes` start with "GIF87a" or "GIF89a" and a whole logical screen descriptor. The
// walk stops at the trailer, at an unknown block or where the bytes end, keeping what it counted.
[[nodiscard]] std::optional<AttachmentGIFFrames> walkGIFFrames(std::string_view bytes);

}  // namespace quorla::files
