// Why the marker segments of a profile image could not be walked.
#pragma once

namespace quorla::app_logic {

enum class ProfileImageByteInspectionError {
    // The data does not begin with the start-of-image marker FF D8.
    invalidMimeType,
    // A segment does not begin with FF, or its length is below 2 or points past the end.
    malformedJPEG,
    // The data ends inside a run of FF fill bytes, or fewer than two bytes follow a marker code.
    truncatedJPEG,
    // Fewer than 3 bytes, or the segments end at the end of the data before a start-of-scan or
    // end-of-image marker.
    missingEndMarker,
};

// The case's name.
[[nodiscard]] const char* toString(ProfileImageByteInspectionError error) noexcept;

}  // namespace quorla::app_logic
