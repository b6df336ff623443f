/*
 * Opens encoded images from memory and checks what the source reports about them before and after
 * decoding: type, image count, primary index, GIF frames, stored size and decoded size. Opening
 * yields nothing for bytes that no decoder accepts. Image indexes start at 0, and an index past
 * the end gives an empty answer.
 */
#include "Files/AttachmentImageSource.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Files/testing/TestImages.h"

namespace quorla::files {
namespace {

TEST(AttachmentImageSourceTest, TellsWhatEachDecoderReadsOfItsFile) {
    const auto small = testing::cornerImage(40, 20);
    struct Row {
        std::string name;
        std::string bytes;
        std::string mimeType;
        int count;
        int primary;
        std::optional<AttachmentGIFFrames> gif;
        // Defaults for the shared 40 x 20 sample, whose thumbnail at 10 is 10 x 5. The GIF row
        // overrides both, since its picture is 4 x 4 and is not enlarged.
        AttachmentPixelSize size = {40, 20};
        QSize thumbnail = {10, 5};
    };
    const std::vector<Row> rows = {
        {"a JPEG", testing::encodedImage(small, "jpeg"), "image/jpeg", 1, 0, std::nullopt},
        {"a PNG", testing::encodedImage(small, "png"), "image/png", 1, 0, std::nullopt},
        {"a WebP", testing::encodedImage(small, "webp"), "image/webp", 1, 0, std::nullopt},
        {"a GIF",
         testing::gif({{}, {.withControl = true}, {}}),
         "image/gif",
         3,
         0,
         AttachmentGIFFrames{3, true},
         {4, 4},
         {4, 4}},
        {"a HEIC", testing::heic({small}), "image/heic", 1, 0, std::nullopt},
        {"a HEIC with its second image primary", testing::heic({small, small, small}, 1),
         "image/heic", 3, 1, std::nullopt},
        {"a HEIF of the general brand", testing::withOnlyGeneralBrand(testing::heic({small})),
         "image/heif", 1, 0, std::nullopt},
    };
    for (const auto& [name, bytes, mimeType, count, primary, gif, size, thumbnail] : rows) {
        SCOPED_TRACE(name);

        const auto source = AttachmentImageSource::open(bytes);

        // The lines below go through source, so the test has to stop here if nothing was opened.
        ASSERT_TRUE(source);
        EXPECT_EQ(source->mimeType(), mimeType);
        EXPECT_EQ(source->imageCount(), count);
        EXPECT_EQ(source->primaryIndex(), primary);
        EXPECT_EQ(source->gifFrames(), gif);
        EXPECT_EQ(source->pixelSize(primary), size);
        EXPECT_EQ(source->thumbnail(primary, 10).size(), thumbnail);
    }
}

TEST(AttachmentImageSourceTest, OpensNothingThatNoDecoderTakes) {
    // The last sample announces a box of 0x18 = 24 bytes but ends after 12, so a HEIC brand alone
    // is not enough. Its length is given because it begins with NULs. The literal is split because
    // the f of "ftyp" is a hex digit and would otherwise become part of the \x18 escape.
    for (const auto& bytes : {std::string("abc"), std::string(), std::string("%PDF-1.4\n%%EOF\n"),
                              std::string("\0\0\0\x18"
                                          "ftypheic",
                                          12)}) {
        SCOPED_TRACE(bytes);

        EXPECT_FALSE(AttachmentImageSource::open(bytes));
    }
}

TEST(AttachmentImageSourceTest, GivesTheStoredSizeAndDecodesUprightAtTheSizeAsked) {
    const auto rotated = testing::jpegWithOrientation(testing::cornerImage(400, 300), 6);

    const auto source = AttachmentImageSource::open(rotated);

    ASSERT_TRUE(source);
    // The size is the stored one, before any turning, and the size passed to decode() is meant the
    // same way: asking for 200 x 150 returns an upright image of 150 x 200.
    EXPECT_EQ(source->pixelSize(0), (AttachmentPixelSize{400, 300}));
    EXPECT_FALSE(source->pixelSize(1));
    EXPECT_EQ(source->decode(0, AttachmentPixelSize{200, 150}).size(), QSize(150, 200));
    EXPECT_EQ(source->decode(0, std::nullopt).size(), QSize(300, 400));
    EXPECT_TRUE(source->decode(1, std::nullopt).isNull());
}

}  // namespace
}  // namespace quorla::files
