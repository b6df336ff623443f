/*
 * Walks the marker segments of a JPEG header to find metadata or copy the file without it. One
 * walker does the bounds checks and passes each segment to a callback; the search stops at its
 * first hit, while the removal lets the walk run to the scan or end marker and copies the rest
 * from there. Compressed image data is therefore not parsed. Faults come back as values, not
 * exceptions.
 */
#include "AppLogic/WorkspaceSharing/ProfileImageByteInspection.h"

#include <cstddef>
#include <cstdint>

namespace quorla::app_logic::ProfileImageByteInspection {
namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

std::uint8_t byteAt(std::string_view bytes, std::size_t position) {
    // The cast matters where char is signed: a raw 0xFF would otherwise compare as -1 and match no
    // marker constant.
    return static_cast<std::uint8_t>(bytes[position]);
}

bool isMetadataMarker(std::uint8_t code) {
    return code == 0xE1 || code == 0xED || code == 0xFE;
}

// TEM, RST0 to RST7 and a repeated SOI carry no length field.
bool isStandaloneMarker(std::uint8_t code) {
    // D9 is not listed because the walk returns on it before asking.
    return code == 0x01 || (code >= 0xD0 && code <= 0xD8);
}

// One header segment: its code, where its fill bytes begin and one past its end.
struct JpegSegment {
    std::uint8_t code = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Walks the header segments of `bytes`, handing each to `onSegment` (which returns true to stop
// the walk at once), and returns where the start-of-scan or end-of-image segment begins; the
// position is meaningless when `onSegment` stopped the walk.
template <class OnSegment>
std::expected<std::size_t, ProfileImageByteInspectionError> walkHeaderSegments(
    std::string_view bytes, OnSegment onSegment) {
    const std::size_t count = bytes.size();
    if (count < 2 || byteAt(bytes, 0) != kMarkerPrefix || byteAt(bytes, 1) != kStartOfImage) {
        return std::unexpected(ProfileImageByteInspectionError::invalidMimeType);
    }
    // The loop reads the byte at position 2 straight away, so two bytes alone must be turned down
    // here.
    if (count < 3) {
        return std::unexpected(ProfileImageByteInspectionError::missingEndMarker);
    }
    std::size_t position = 2;
    while (true) {
        if (byteAt(bytes, position) != kMarkerPrefix) {
            return std::unexpected(ProfileImageByteInspectionError::malformedJPEG);
        }
        // A marker may be preceded by several FF bytes. The segment keeps the first of them as its
        // beginning, so dropping or copying a segment takes its fill bytes along.
        std::size_t markerAt = position;
        while (markerAt < count && byteAt(bytes, markerAt) == kMarkerPrefix) {
            ++markerAt;
        }
        if (markerAt >= count) {
            return std::unexpected(ProfileImageByteInspectionError::truncatedJPEG);
        }
        const std::uint8_t code = byteAt(bytes, markerAt);
        if (code == kEndOfImage || code == kStartOfScan) {
            return position;
        }
        // Two bytes must follow the code, which keeps the length read below in bounds. Standalone
        // markers are held to this as well: FF D8 FF 01 FF fails, since 3 + 2 reaches the count of
        // 5.
        if (markerAt + 2 >= count) {
            return std::unexpected(ProfileImageByteInspectionError::truncatedJPEG);
        }
        std::size_t end = markerAt + 1;
        if (!isStandaloneMarker(code)) {
            // The length is big-endian and counts its own two bytes, hence the minimum of 2. With
            // the code at 3 and length bytes 00 10, the segment ends at 3 + 1 + 16 = 20, where the
            // next marker must begin.
            const std::size_t length =
                (static_cast<std::size_t>(byteAt(bytes, markerAt + 1)) << 8U) |
                byteAt(bytes, markerAt + 2);
            if (length < 2) {
                return std::unexpected(ProfileImageByteInspectionError::malformedJPEG);
            }
            end = markerAt + 1 + length;
            if (end > count) {
                return std::unexpected(ProfileImageByteInspectionError::malformedJPEG);
            }
        }
        // The callback sees the segment before the check for data after it, so a metadata segment
        // that ends the data is still reported as found.
        if (onSegment(JpegSegment{.code = code, .begin = position, .end = end})) {
            return position;
        }
        // Keeps the next position inside the data. As the end is also past the current position,
        // the walk must finish.
        if (end >= count) {
            return std::unexpected(ProfileImageByteInspectionError::missingEndMarker);
        }
        position = end;
    }
}

}  // namespace

std::expected<bool, ProfileImageByteInspectionError> jpegContainsMetadata(std::string_view jpeg) {
    bool found = false;
    // The flag is overwritten for each segment, but the first true stops the walk, so it cannot be
    // reset. Faults after that segment go unnoticed.
    const auto walked = walkHeaderSegments(jpeg, [&found](const JpegSegment& segment) {
        found = isMetadataMarker(segment.code);
        return found;
    });
    if (!walked) {
        return std::unexpected(walked.error());
    }
    return found;
}

std::expected<std::string, ProfileImageByteInspectionError> jpegRemovingMetadata(
    std::string_view jpeg) {
    // The walk starts after the two start-of-image bytes, so they are copied by hand. Input
    // shorter than that is fine here, since the walk then fails and the copy is dropped.
    std::string kept(jpeg.substr(0, 2));
    const auto scanAt = walkHeaderSegments(jpeg, [&kept, jpeg](const JpegSegment& segment) {
        if (!isMetadataMarker(segment.code)) {
            kept.append(jpeg.substr(segment.begin, segment.end - segment.begin));
        }
        // Must stay false: only a walk that was not stopped returns the position from which the
        // tail is copied.
        return false;
    });
    if (!scanAt) {
        return std::unexpected(scanAt.error());
    }
    kept.append(jpeg.substr(*scanAt));
    return kept;
}

}  // namespace quorla::app_logic::ProfileImageByteInspection
