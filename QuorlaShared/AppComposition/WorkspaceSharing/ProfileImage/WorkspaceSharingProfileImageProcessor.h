// Turns the bytes of a picked image into the profile image the server takes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "AppComposition/WorkspaceSharing/ProfileImage/WorkspaceSharingProcessedProfileImage.h"

namespace quorla::app_composition::WorkspaceSharingProfileImageProcessor {

inline constexpr std::size_t kMaximumByteSize = 1048576;
// The JPEG writer's quality for the encoding's compression factor of 0.9.
inline constexpr int kJpegQuality = 90;

// Decodes `picked` in any format Qt reads, upright by its EXIF orientation, scales it so its
// shorter side fills 512 pixels, crops the longer side equally at both ends onto an opaque white
// canvas (transparency comes out white) and encodes it as JPEG, then finishes it. Throws
// WorkspaceSharingProfileImageError or ProfileImageByteInspectionFailure. Blocking: any thread.
[[nodiscard]] WorkspaceSharingProcessedProfileImage process(std::string_view picked);

// The checks after encoding: the JPEG without its metadata segments, at most kMaximumByteSize
// bytes and not empty, with no metadata left. Throws as process does.
[[nodiscard]] WorkspaceSharingProcessedProfileImage finish(std::string_view jpeg);

}  // namespace quorla::app_composition::WorkspaceSharingProfileImageProcessor
