#include "Files/AttachmentGIFFrames.h"

#include <cstddef>
#include <cstdint>

namespace quorla::files {
namespace {

constexpr std::size_t kHeaderBytes = 6;
constexpr std::size_t kScreenDescriptorBytes = 7;
constexpr std::size_t kImageDescriptorBytes = 9;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;

// Reads the GIF's blocks from a position, never past the end.
class BlockReader {
public:
    explicit BlockReader(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] bool has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    [[nodiscard]] std::uint8_t byte(std::size_t offset) const {
        return static_cast<std::uint8_t>(bytes_[at_ + offset]);
    }
    // Moves on by `count`; false, staying put, when fewer bytes are left.
    bool skip(std::size_t count) {
        if (!has(count)) {
            return false;
        }
        at_ += count;
        return true;
    }
    // Skips a colour table of 3 × 2^(size + 1) bytes when `flags` has its bit 7.
    bool skipColourTable(std::uint8_t flags) {
        return (flags & 0x80) == 0 || skip(std::size_t{3} << ((flags & 0x07) + 1));
    }
    // Skips data sub-blocks up to and including the empty one that ends them.
    bool skipSubBlocks() {
        while (has(1)) {
            const std::size_t length = byte(0);
            if (!skip(1 + length)) {
                return false;
            }
            if (length == 0) {
                return true;
            }
        }
        return false;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<AttachmentGIFFrames> walkGIFFrames(std::string_view bytes) {
    if (!(bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) ||
        bytes.size() < kHeaderBytes + kScreenDescriptorBytes) {
        return std::nullopt;
    }
    BlockReader reader(bytes);
    reader.skip(kHeaderBytes);
    const std::uint8_t screenFlags = reader.byte(4);
    reader.skip(kScreenDescriptorBytes);
    AttachmentGIFFrames frames;
    if (!reader.skipColourTable(screenFlags)) {
        return frames;
    }
    bool controlPending = false;
    while (reader.has(1)) {
        const std::uint8_t introducer = reader.byte(0);
        if (introducer == kExtensionIntroducer) {
            if (!reader.has(2)) {
                break;
            }
            controlPending = controlPending || reader.byte(1) == kGraphicControlLabel;
            if (!reader.skip(2) || !reader.skipSubBlocks()) {
                break;
            }
        } else if (introducer == kImageSeparator) {
            if (!reader.has(1 + kImageDescriptorBytes)) {
                break;
            }
            ++frames.count;
            frames.anyDelay = frames.anyDelay || controlPending;
            controlPending = false;
            const std::uint8_t imageFlags = reader.byte(kImageDescriptorBytes);
            // The descriptor, its colour table, the LZW code size byte, then the image data.
            if (!reader.skip(1 + kImageDescriptorBytes) || !reader.skipColourTable(imageFlags) ||
                !reader.skip(1) || !reader.skipSubBlocks()) {
                break;
            }
        } else {
            // The trailer (0x3B) or a block that is no GIF block.
            break;
        }
    }
    return frames;
}

}  // namespace quorla::files
