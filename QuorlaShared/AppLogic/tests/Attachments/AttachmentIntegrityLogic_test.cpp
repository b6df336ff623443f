/*
 * Checks that attachment bytes are recognised by their content and that verify names the right
 * failure for a wrong size, type or hash. Real pictures come from Qt and libheif, which shows that
 * the rules fit what actual encoders write. Hand-built file-type boxes and short signatures then
 * probe the limits that such encoders would not produce. The hash is computed here with OpenSSL,
 * apart from the code under test.
 */
#include "AppLogic/Attachments/AttachmentIntegrityLogic.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <openssl/evp.h>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include "AppLogic/testing/Attachments/AttachmentCacheSamples.h"

namespace quorla::app_logic {
namespace attachment_integrity_logic_test {

using domain::AttachmentMimeType;
using Failure = AttachmentIntegrityFailure;
namespace Integrity = AttachmentIntegrityLogic;

// Returns 64 lower-case digits for the 32-byte digest. The buffer has room for OpenSSL's largest
// digest, so the loop must stop at `length`. The high half of a byte comes first: 0xA5 gives "a5".
std::string sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr),
              1);
    constexpr std::string_view hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

// A small picture written by Qt's writer for `format`; empty when the writer failed.
std::string qtImage(const char* format) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(0xff3366cc);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Some formats depend on Qt's image plugins, so a missing one shows up here by name.
    // ADD_FAILURE does not stop the test; the caller asserts that the bytes are not empty.
    if (!writer.write(image)) {
        ADD_FAILURE() << format << ": " << writer.errorString().toStdString();
    }
    return bytes.toStdString();
}

// Output callback for libheif. `userdata` is the string given to heif_context_write, and appending
// keeps the result right if the data arrives in several pieces.
heif_error appendHeifBytes(heif_context*, const void* data, size_t size, void* userdata) {
    static_cast<std::string*>(userdata)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// A small picture encoded by libheif with HEVC (HEIC) or AV1 (AVIF).
std::string heifImage(heif_compression_format compression) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    std::string bytes;
    // On failure there is no encoder or image yet, so the context is all that has to be freed.
    if (heif_context_get_encoder_for_format(context, compression, &encoder).code != heif_error_Ok) {
        ADD_FAILURE() << "no libheif encoder for " << compression;
        heif_context_free(context);
        return bytes;
    }
    heif_encoder_set_lossy_quality(encoder, 50);
    heif_image* image = nullptr;
    heif_image_create(64, 64, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, 64, 64, 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // A row may be padded beyond its 64 * 3 = 192 bytes, so rows are found through `stride`. The
    // values wrap at 256: row 63, column 191 gives 443, stored as 187.
    for (int row = 0; row < 64; ++row) {
        for (int column = 0; column < 64 * 3; ++column) {
            plane[row * stride + column] = static_cast<std::uint8_t>(row * 4 + column);
        }
    }
    EXPECT_EQ(heif_context_encode_image(context, image, encoder, nullptr, nullptr).code,
              heif_error_Ok);
    heif_writer writer{.writer_api_version = 1, .write = appendHeifBytes};
    EXPECT_EQ(heif_context_write(context, &writer, &bytes).code, heif_error_Ok);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

// A file-type box of `size` (as written in its header) holding the major brand, a minor version
// and the compatible brands, then `padding` zero bytes.
std::string fileTypeBox(std::uint32_t size, std::string_view major,
                        std::initializer_list<std::string_view> compatible,
                        std::size_t padding = 0) {
    // Offsets: size at 0, "ftyp" at 4, major brand at 8, minor version at 12, compatible brands
    // from 16. `size` is not compared with the real length, which lets a case state a wrong one.
    std::string box;
    // Most significant byte first: 4100 is written as 00 00 10 04.
    for (int shift = 24; shift >= 0; shift -= 8) {
        box += static_cast<char>((size >> shift) & 0xFF);
    }
    box += "ftyp";
    box += major;
    box += std::string(4, '\0');
    for (const auto brand : compatible) {
        box += brand;
    }
    return box + std::string(padding, '\0');
}

// Builds a box whose stated size is true, provided that each brand has four characters: two
// compatible brands give 16 + 8 = 24.
std::string boxOf(std::string_view major, std::initializer_list<std::string_view> compatible) {
    return fileTypeBox(static_cast<std::uint32_t>(16 + 4 * compatible.size()), major, compatible);
}

TEST(AttachmentIntegrityLogicTest, RecognisesRealFilesOfEachImageType) {
    struct Case {
        const char* name;
        std::string bytes;
        AttachmentMimeType type;
    };
    const Case cases[] = {
        {"JPEG", qtImage("jpeg"), AttachmentMimeType::jpeg},
        {"PNG", qtImage("png"), AttachmentMimeType::png},
        {"WebP", qtImage("webp"), AttachmentMimeType::webp},
        {"HEIC", heifImage(heif_compression_HEVC), AttachmentMimeType::heic},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ASSERT_FALSE(each.bytes.empty());
        // Trying each type, and not just the expected one, also shows that the types exclude each
        // other: a HEIC file must not pass as HEIF.
        for (const auto type : domain::kAllAttachmentMimeTypes) {
            EXPECT_EQ(Integrity::matchesMime(each.bytes, type), type == each.type)
                << domain::toRawValue(type);
        }
    }
    // AVIF uses the same container as HEIC, so only its brands tell the two apart.
    const auto avif = heifImage(heif_compression_AV1);
    ASSERT_FALSE(avif.empty());
    EXPECT_FALSE(Integrity::matchesMime(avif, AttachmentMimeType::heic));
    EXPECT_FALSE(Integrity::matchesMime(avif, AttachmentMimeType::heif));
}

TEST(AttachmentIntegrityLogicTest, ReadsTheBrandsOfTheFileTypeBoxAsWritten) {
    using enum AttachmentMimeType;
    struct Case {
        const char* name;
        std::string bytes;
        bool heic;
        bool heif;
    };
    // An HEVC brand makes the file HEIC, and mif1 or msf1 without one makes it HEIF, but an AVIF
    // brand rules out both. The bad sizes are padded so that one rule is broken at a time: the
    // 18-byte box really has 18 bytes and the 4100-byte box is complete, while the box stating 24
    // has only 20.
    const Case cases[] = {
        {"HEIC major brand", boxOf("heic", {"mif1"}), true, false},
        {"HEVC compatible brand", boxOf("mif1", {"hevx"}), true, false},
        {"image sequence", boxOf("msf1", {}), false, true},
        {"HEIF with AVIF too", boxOf("mif1", {"avif"}), false, false},
        {"HEIC with an AVIF sequence", boxOf("heic", {"avis"}), false, false},
        {"size not a multiple of 4", fileTypeBox(18, "mif1", {}, 2), false, false},
        {"size below 16", fileTypeBox(12, "mif1", {}, 4), false, false},
        {"size beyond the data", fileTypeBox(24, "mif1", {"mif1"}), false, false},
        {"size beyond 4096 bytes", fileTypeBox(4100, "heic", {}, 4100 - 16), false, false},
        {"brand at the minor version only",
         [] {
             // Offset 12 is the minor version. "heic" there is not a brand and must not be read as
             // one.
             auto bytes = boxOf("isom", {"mp41"});
             bytes.replace(12, 4, "heic");
             return bytes;
         }(),
         false, false},
        {"non-ASCII brand skipped", boxOf("\xE9mif", {"msf1"}), false, true},
        {"no ftyp", std::string("\0\0\0\x10moovheic\0\0\0\0", 16), false, false},
        {"shorter than 16",
         std::string("\0\0\0\x0c"
                     "ftypheic",
                     12),
         false, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(Integrity::matchesMime(each.bytes, heic), each.heic);
        EXPECT_EQ(Integrity::matchesMime(each.bytes, heif), each.heif);
    }
    // 4096 is the largest size accepted. The last brand sits at 4092 to 4095, so the scan has to
    // reach the very end of the box and pass over the zero-filled fields before it.
    auto lastField = fileTypeBox(4096, "isom", {}, 4096 - 16);
    lastField.replace(4092, 4, "hevc");
    EXPECT_TRUE(Integrity::matchesMime(lastField, heic));
    EXPECT_FALSE(Integrity::matchesMime(lastField + "more", heif));
}

TEST(AttachmentIntegrityLogicTest, MatchesTheSignaturesOfTheOtherTypes) {
    using enum AttachmentMimeType;
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        AttachmentMimeType type;
        bool matches;
    };
    // The false rows are mostly a true row cut by one byte or with one character changed, which
    // pins the shortest prefix that counts. WebP needs 14 bytes, up to "VP". The `s` suffix keeps
    // the embedded zeros; a plain literal would end at the first one.
    const Case cases[] = {
        {"\xFF\xD8\xFF", jpeg, true},
        {"\xFF\xD8", jpeg, false},
        {"\x89PNG\r\n\x1A\n", png, true},
        {"\x89PNG\r\n\x1A", png, false},
        {"GIF87a", gif, true},
        {"GIF89a!", gif, true},
        {"GIF88a", gif, false},
        {"RIFF\0\0\0\0WEBPVP"s, webp, true},
        {"RIFF\0\0\0\0WEBPV"s, webp, false},
        {"RIFX\0\0\0\0WEBPVP8 "s, webp, false},
        {"%PDF-1.7", pdf, true},
        {"%PDF", pdf, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.bytes);
        EXPECT_EQ(Integrity::matchesMime(each.bytes, each.type), each.matches);
    }
}

TEST(AttachmentIntegrityLogicTest, VerifiesTheSizeThenTheTypeThenTheHash) {
    const auto png = qtImage("png");
    const auto hash = sha256Hex(png);
    // The metadata carries the hash with a "sha256:" prefix, while verify is given the bare
    // digits.
    AttachmentCacheMetadata metadata{
        testing::sampleAttachmentId('a'), static_cast<std::int64_t>(png.size()),
        domain::AttachmentContentHash{"sha256:" + hash}, AttachmentMimeType::png};

    EXPECT_TRUE(Integrity::verify(png, hash, metadata));
    EXPECT_EQ(Integrity::verify(png + "x", hash, metadata), std::unexpected(Failure::sizeMismatch));
    auto asJpeg = metadata;
    asJpeg.mimeType = AttachmentMimeType::jpeg;
    EXPECT_EQ(Integrity::verify(png, hash, asJpeg), std::unexpected(Failure::mimeMismatch));
    EXPECT_EQ(Integrity::verify(png, sha256Hex("other"), metadata),
              std::unexpected(Failure::hashMismatch));
    // The same digest in upper case is refused, so the comparison is case-sensitive. ASSERT_NE
    // guards against a digest without letters, for which the check would prove nothing.
    auto upper = hash;
    // std::toupper is undefined for negative values, hence the unsigned char parameter.
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    ASSERT_NE(upper, hash);
    EXPECT_EQ(Integrity::verify(png, upper, metadata), std::unexpected(Failure::hashMismatch));
    EXPECT_EQ(domain::toRawValue(Failure::readFailed), "READ_FAILED");
}

}  // namespace attachment_integrity_logic_test
}  // namespace quorla::app_logic
