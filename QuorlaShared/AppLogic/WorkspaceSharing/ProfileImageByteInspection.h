// The metadata segments of a profile image: whether its JPEG header holds one, and the file
// without them. Profile images leave the device without EXIF, XMP, IPTC or comments.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "AppLogic/WorkspaceSharing/ProfileImageByteInspectionError.h"

namespace quorla::app_logic::ProfileImageByteInspection {

// The segments walked are those before the first start-of-scan (DA) or end-of-image (D9) marker;
// nothing after it is looked at. Metadata are APP1 (E1), APP13 (ED) and COM (FE). Both functions
// fail with the first fault in walking order.

// True when an APP1, APP13 or COM segment comes before the first start-of-scan or end-of-image.
[[nodiscard]] std::expected<bool, ProfileImageByteInspectionError> jpegContainsMetadata(
    std::string_view jpeg);

// The same bytes without the header's APP1, APP13 and COM segments (their fill bytes included);
// every other byte is kept in order, from the start-of-scan or end-of-image marker on unchanged.
[[nodiscard]] std::expected<std::string, ProfileImageByteInspectionError> jpegRemovingMetadata(
    std::string_view jpeg);

}  // namespace quorla::app_logic::ProfileImageByteInspection
