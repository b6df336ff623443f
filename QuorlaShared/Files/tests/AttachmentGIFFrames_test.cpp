/*
 * Feeds hand-built GIF byte strings to walkGIFFrames and compares the frame count and delay flag
 * it returns, or nullopt when the bytes lack a complete GIF header and screen. Most inputs come
 * from testing::gif, cut with substr where truncation matters; one helper splices in further
 * blocks by hand.
 */
#include "Files/AttachmentGIFFrames.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Files/testing/TestImages.h"

namespace quorla::files {
namespace {

using testing::GIFFrame;

// A frame with a local colour table of 4 entries and a comment before it, which is no delay.
std::string withCommentAndLocalTable() {
    std::string bytes = testing::gif({});
    // Takes off the trailer 0x3B, which would end the walk before the added blocks; it goes back
    // on at the end.
    bytes.pop_back();
    // The explicit length keeps the NUL terminator of the block, which a plain C string would
    // lose.
    bytes += std::string("\x21\xFE\x03hey\x00", 7);
    // The packed byte 0x81 sets the local table flag, and its low bits, 1, give 2^(1+1) = 4
    // entries of 3 bytes: the 12 bytes added next. A walk that did not skip them would take 0x10
    // for a block type.
    bytes += std::string("\x2C\0\0\0\0\x04\0\x04\0\x81", 10);
    bytes += std::string(12, '\x10');
    bytes += std::string("\x02\x01\x00\x00", 4);
    return bytes + '\x3B';
}

TEST(AttachmentGIFFramesTest, CountsFramesAndSeesWhetherAnyHasADelay) {
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<AttachmentGIFFrames> frames;
    };
    // A zero delay still sets the flag. A frame counts once its descriptor is complete, so a cut
    // in its data keeps it and a cut in the descriptor does not. The 13 bytes of header and screen
    // are enough for zero frames, while 8 bytes give nullopt.
    const std::vector<Case> cases = {
        {"a still image", testing::gif({{}}), AttachmentGIFFrames{1, false}},
        {"a still image with a delay", testing::gif({{.withControl = true, .delay = 10}}),
         AttachmentGIFFrames{1, true}},
        {"two frames with delays",
         testing::gif({{.withControl = true, .delay = 10}, {.withControl = true, .delay = 10}}),
         AttachmentGIFFrames{2, true}},
        {"two frames, the second with a zero delay",
         testing::gif({{}, {.withControl = true, .delay = 0}}), AttachmentGIFFrames{2, true}},
        {"two frames without any control block", testing::gif({{}, {.colour = 1}}),
         AttachmentGIFFrames{2, false}},
        {"a comment and a local colour table", withCommentAndLocalTable(),
         AttachmentGIFFrames{1, false}},
        {"cut inside the second frame's data",
         testing::gif({{}, {.withControl = true}}).substr(0, 70), AttachmentGIFFrames{2, true}},
        {"cut inside the second descriptor", testing::gif({{}, {}}).substr(0, 50),
         AttachmentGIFFrames{1, false}},
        {"only a header and screen", std::string("GIF87a\x04\0\x04\0\0\0\0", 13),
         AttachmentGIFFrames{0, false}},
        {"a screen cut short", std::string("GIF89a\x04\0", 8), std::nullopt},
        {"a PNG", "\x89PNG\r\n\x1a\n0000000", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& [name, bytes, frames] : cases) {
        SCOPED_TRACE(name);

        EXPECT_EQ(walkGIFFrames(bytes), frames);
    }
}

}  // namespace
}  // namespace quorla::files
