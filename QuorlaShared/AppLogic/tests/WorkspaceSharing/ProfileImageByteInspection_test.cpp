/*
 * Feeds small hand-built JPEG byte strings to jpegContainsMetadata and jpegRemovingMetadata and
 * compares both answers with expected text. Inputs are joined from one constant per segment, so a
 * row shows which pieces go in and which must come out. described turns the result of either
 * function, value or error, into one string, which lets a single table hold bools, bytes and
 * errors. A last test passes the output of the removal back to the check.
 */
#include "AppLogic/WorkspaceSharing/ProfileImageByteInspection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace quorla::app_logic {
namespace profile_image_byte_inspection_test {

namespace Inspection = ProfileImageByteInspection;

// Takes std::uint8_t because 0xFF does not fit a signed char, so a braced list of char values
// could fail to compile as a narrowing conversion.
std::string bytes(std::initializer_list<std::uint8_t> values) {
    return {values.begin(), values.end()};
}

std::string operator+(const std::string& left, std::initializer_list<std::uint8_t> right) {
    return left + bytes(right);
}

// A readable form of either function's result, so one table covers both.
std::string hex(const std::string& data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : data) {
        // Where char is signed, 0xFF would be negative and the shift below would give a negative
        // index into kDigits. As an unsigned byte it is 255, which splits into 15 and 15 and
        // prints as FF.
        const auto value = static_cast<std::uint8_t>(c);
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[value >> 4U];
        text += kDigits[value & 0x0FU];
    }
    return text;
}

template <class Value>
std::string described(const std::expected<Value, ProfileImageByteInspectionError>& result) {
    // The error has to be handled first, since reading the value of a std::expected that holds an
    // error is undefined.
    if (!result) {
        return std::string("error ") + toString(result.error());
    }
    // The branch is chosen at compile time because hex(*result) would not compile for a bool.
    if constexpr (std::is_same_v<Value, bool>) {
        return *result ? "true" : "false";
    } else {
        return hex(*result);
    }
}

const std::string kSoi = bytes({0xFF, 0xD8});
const std::string kEoi = bytes({0xFF, 0xD9});
// A start-of-scan header, a little entropy-coded data and the end-of-image marker.
const std::string kScan = bytes({0xFF, 0xDA, 0x00, 0x03, 0x01, 0x12, 0x34, 0xFF, 0xD9});
// The two bytes after the marker are a big-endian length that counts themselves but not the
// marker: 0x0004 stands for two length bytes and two bytes of payload.
const std::string kApp0 = bytes({0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46});
const std::string kApp2 = bytes({0xFF, 0xE2, 0x00, 0x03, 0x49});
// Shares the marker 0xFFE1 with kXmp and differs only in length and payload; the table expects
// both to be dropped.
const std::string kExif = bytes({0xFF, 0xE1, 0x00, 0x04, 0x45, 0x78});
const std::string kXmp = bytes({0xFF, 0xE1, 0x00, 0x03, 0x68});
const std::string kIptc = bytes({0xFF, 0xED, 0x00, 0x03, 0x38});
const std::string kComment = bytes({0xFF, 0xFE, 0x00, 0x04, 0x68, 0x69});

struct InspectionCase {
    const char* name;
    std::string input;
    std::string containsMetadata;
    std::string removed;
};

TEST(ProfileImageByteInspection, WalksTheHeaderSegmentsAndDropsOnlyMetadata) {
    const std::string noMetadata = kSoi + kApp0 + kApp2 + kScan;
    // Rows with errors pin which error wins. Too few bytes to read a marker or its length is
    // truncatedJPEG; a length below 2, or one that runs past the data, is malformedJPEG. For
    // example, 0x0004 followed by a single payload byte is one byte short. Segments that end
    // exactly at the end of the data give missingEndMarker instead.
    const std::vector<InspectionCase> cases = {
        {"an empty image", kSoi + kEoi, "false", hex(kSoi + kEoi)},
        {"an empty APP1", kSoi + bytes({0xFF, 0xE1, 0x00, 0x02}) + kEoi, "true", hex(kSoi + kEoi)},
        {"APP0 and APP2 kept", noMetadata, "false", hex(noMetadata)},
        {"EXIF, XMP, IPTC and a comment dropped",
         kSoi + kExif + kApp0 + kXmp + kIptc + kApp2 + kComment + kScan, "true", hex(noMetadata)},
        {"fill bytes go with their segment",
         kSoi + bytes({0xFF, 0xFF}) + kApp0 + bytes({0xFF}) + kExif + kScan, "true",
         hex(kSoi + bytes({0xFF, 0xFF}) + kApp0 + kScan)},
        {"markers without a length", kSoi + bytes({0xFF, 0x01, 0xFF, 0xD0}) + kExif + kScan, "true",
         hex(kSoi + bytes({0xFF, 0x01, 0xFF, 0xD0}) + kScan)},
        {"metadata after the scan is left alone", kSoi + kScan + kExif, "false",
         hex(kSoi + kScan + kExif)},
        {"trailing bytes after the end kept", kSoi + kComment + kEoi + bytes({0x00, 0x42}), "true",
         hex(kSoi + kEoi + bytes({0x00, 0x42}))},
        {"a PNG", bytes({0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}), "error invalidMimeType",
         "error invalidMimeType"},
        {"no data", "", "error invalidMimeType", "error invalidMimeType"},
        {"a single FF", bytes({0xFF}), "error invalidMimeType", "error invalidMimeType"},
        {"only the start of image", kSoi, "error missingEndMarker", "error missingEndMarker"},
        {"a lone FF after the start", kSoi + bytes({0xFF}), "error truncatedJPEG",
         "error truncatedJPEG"},
        {"fill bytes up to the end", kSoi + bytes({0xFF, 0xFF, 0xFF}), "error truncatedJPEG",
         "error truncatedJPEG"},
        {"a length cut short", kSoi + bytes({0xFF, 0xE0, 0x00}), "error truncatedJPEG",
         "error truncatedJPEG"},
        {"a standalone marker at the very end", kSoi + bytes({0xFF, 0xD0}), "error truncatedJPEG",
         "error truncatedJPEG"},
        {"a length of 1", kSoi + bytes({0xFF, 0xE0, 0x00, 0x01}) + kEoi, "error malformedJPEG",
         "error malformedJPEG"},
        {"a length of 0", kSoi + bytes({0xFF, 0xE0, 0x00, 0x00}) + kEoi, "error malformedJPEG",
         "error malformedJPEG"},
        {"a length one past the end", kSoi + bytes({0xFF, 0xE0, 0x00, 0x04, 0x00}),
         "error malformedJPEG", "error malformedJPEG"},
        {"an APP1 with a bad length", kSoi + bytes({0xFF, 0xE1, 0x00, 0x09, 0x00}),
         "error malformedJPEG", "error malformedJPEG"},
        {"no marker where a segment begins", kSoi + kApp0 + bytes({0x00, 0xFF, 0xD9}),
         "error malformedJPEG", "error malformedJPEG"},
        {"segments up to the end without a scan", kSoi + kApp0, "error missingEndMarker",
         "error missingEndMarker"},
        {"an APP1 up to the end", kSoi + kExif, "true", "error missingEndMarker"},
    };
    for (const auto& c : cases) {
        // The two answers can differ for one input: with an APP1 as the last segment the check
        // already says true, while the removal reports missingEndMarker.
        EXPECT_EQ(described(Inspection::jpegContainsMetadata(c.input)), c.containsMetadata)
            << c.name;
        EXPECT_EQ(described(Inspection::jpegRemovingMetadata(c.input)), c.removed) << c.name;
    }
}

TEST(ProfileImageByteInspection, TheCleanedFileHasNoMetadataLeft) {
    const std::string input = kSoi + kComment + kApp0 + kExif + kScan;
    const auto removed = Inspection::jpegRemovingMetadata(input);
    // Stops the test here on failure, because the next line dereferences the result.
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(described(Inspection::jpegContainsMetadata(*removed)), "false");
}

}  // namespace profile_image_byte_inspection_test
}  // namespace quorla::app_logic
