/*
 * Pins each attachment media type to its raw text, file extension and JSON form, in both
 * directions, and checks that near misses are refused.
 */
#include "Domain/Task/AttachmentMimeType.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

namespace quorla::domain {
namespace {

TEST(AttachmentMimeTypeTest, MapsEachCaseToRawValueAndExtension) {
    struct Row {
        AttachmentMimeType type;
        const char* rawValue;
        const char* extension;
    };
    const Row rows[] = {
        {AttachmentMimeType::jpeg, "image/jpeg", "jpg"},
        {AttachmentMimeType::png, "image/png", "png"},
        {AttachmentMimeType::gif, "image/gif", "gif"},
        {AttachmentMimeType::heic, "image/heic", "heic"},
        {AttachmentMimeType::heif, "image/heif", "heif"},
        {AttachmentMimeType::webp, "image/webp", "webp"},
        {AttachmentMimeType::pdf, "application/pdf", "pdf"},
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i. It
    // also makes a newly added type fail here until it gets a row, and rows must follow the order
    // of kAllAttachmentMimeTypes.
    ASSERT_EQ(std::size(rows), kAllAttachmentMimeTypes.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].rawValue);
        EXPECT_EQ(kAllAttachmentMimeTypes[i], rows[i].type);
        EXPECT_EQ(toRawValue(rows[i].type), rows[i].rawValue);
        EXPECT_EQ(fileExtension(rows[i].type), rows[i].extension);
        EXPECT_EQ(fromRawValue<AttachmentMimeType>(rows[i].rawValue), rows[i].type);
        EXPECT_EQ(nlohmann::json(rows[i].type), rows[i].rawValue);
        EXPECT_EQ(nlohmann::json(rows[i].rawValue).get<AttachmentMimeType>(), rows[i].type);
    }
}

TEST(AttachmentMimeTypeTest, MatchesRawValuesExactly) {
    // Matching ignores neither case nor spaces and knows no aliases. The direct lookup answers
    // with nullopt, while JSON decoding throws for the same text.
    for (const char* text : {"image/JPEG", "image/jpg", " image/png", "image/svg+xml", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fromRawValue<AttachmentMimeType>(text), std::nullopt);
        EXPECT_THROW(nlohmann::json(text).get<AttachmentMimeType>(), nlohmann::json::exception);
    }
}

}  // namespace
}  // namespace quorla::domain
