/*
 * Decides whether downloaded bytes are the file that the cache record describes. verify compares
 * size, type and hash in turn and stops at the first mismatch; the hash arrives already computed
 * as hex text. matchesMime looks at leading bytes and does not decode the content. For HEIC and
 * HEIF it collects the brands of the file type box into a set and decides by which brand families
 * occur in it.
 */
#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace quorla::app_logic::AttachmentIntegrityLogic {

namespace {

using domain::AttachmentMimeType;

constexpr std::size_t kBrandWindowBytes = 4096;
constexpr std::array<std::string_view, 6> kHeicBrands = {"heic", "heix", "heim",
                                                         "heis", "hevc", "hevx"};
constexpr std::array<std::string_view, 2> kAvifBrands = {"avif", "avis"};
constexpr std::array<std::string_view, 2> kHeifBrands = {"mif1", "msf1"};

bool isAscii(std::string_view field) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass as below 0x80 without
    // the cast.
    return std::ranges::all_of(field, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The major brand and the compatible brands of a leading "ftyp" box within the first 4096 bytes;
// none when the box is missing or its size is out of range or not a multiple of 4.
std::set<std::string_view> fileTypeBrands(std::string_view bytes) {
    // The returned brands are views into these bytes, so the set must not outlive the caller's
    // buffer.
    const auto window = bytes.substr(0, kBrandWindowBytes);
    // 16 bytes hold the box size, "ftyp", the major brand and the minor version, four bytes each.
    if (window.size() < 16 || window.substr(4, 4) != "ftyp") {
        return {};
    }
    std::uint32_t size = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The size is big-endian: 00 00 00 18 gives 24.
        size = (size << 8) | static_cast<unsigned char>(window[i]);
    }
    if (size < 16 || size > window.size() || size % 4 != 0) {
        return {};
    }
    std::set<std::string_view> brands;
    // Offset 8 is the major brand; the step of 8 then skips the minor version at 12, which is no
    // brand. A box of 24 bytes is read at 8, 16 and 20.
    for (std::size_t offset = 8; offset + 4 <= size; offset += offset == 8 ? 8 : 4) {
        const auto field = window.substr(offset, 4);
        if (isAscii(field)) {
            brands.insert(field);
        }
    }
    return brands;
}

bool containsAny(const std::set<std::string_view>& brands, const auto& wanted) {
    return std::ranges::any_of(wanted,
                               [&brands](std::string_view each) { return brands.contains(each); });
}

}  // namespace

std::expected<void, AttachmentIntegrityFailure> verify(std::string_view bytes,
                                                       std::string_view sha256Hex,
                                                       const AttachmentCacheMetadata& metadata) {
    // A negative size is refused before the cast, which would turn it into a huge unsigned count.
    if (metadata.byteSize < 0 || bytes.size() != static_cast<std::uint64_t>(metadata.byteSize)) {
        return std::unexpected(AttachmentIntegrityFailure::sizeMismatch);
    }
    if (!matchesMime(bytes, metadata.mimeType)) {
        return std::unexpected(AttachmentIntegrityFailure::mimeMismatch);
    }
    // The comparison is case-sensitive, so the hex digits must use the same letter case as the
    // stored hash.
    if ("sha256:" + std::string(sha256Hex) != metadata.contentHash.value) {
        return std::unexpected(AttachmentIntegrityFailure::hashMismatch);
    }
    return {};
}

bool matchesMime(std::string_view bytes, AttachmentMimeType mimeType) {
    switch (mimeType) {
        case AttachmentMimeType::jpeg:
            return bytes.starts_with("\xFF\xD8\xFF");
        case AttachmentMimeType::png:
            return bytes.starts_with("\x89PNG\r\n\x1A\n");
        case AttachmentMimeType::gif:
            return bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a");
        case AttachmentMimeType::webp:
            // The length test comes first because substr throws when its start lies past the end.
            // Bytes 4 to 7 hold the RIFF length and are not compared; "VP" begins the name of the
            // first chunk.
            return bytes.size() >= 14 && bytes.starts_with("RIFF") &&
                   bytes.substr(8, 6) == "WEBPVP";
        case AttachmentMimeType::pdf:
            return bytes.starts_with("%PDF-");
        case AttachmentMimeType::heic: {
            const auto brands = fileTypeBrands(bytes);
            // The families overlap in real files, so exclusion decides: "mif1" with "heic" is HEIC
            // and not HEIF, and "mif1" with "avif" is neither.
            return containsAny(brands, kHeicBrands) && !containsAny(brands, kAvifBrands);
        }
        case AttachmentMimeType::heif: {
            const auto brands = fileTypeBrands(bytes);
            return !containsAny(brands, kHeicBrands) && !containsAny(brands, kAvifBrands) &&
                   containsAny(brands, kHeifBrands);
        }
    }
    return false;
}

}  // namespace quorla::app_logic::AttachmentIntegrityLogic
