// The image step of every attachment import, and the re-encoding of workspace backgrounds: still
// images become JPEG, everything else keeps its bytes once its MIME type is one of the
// attachments'.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Files/AttachmentImportedFile.h"

class QImage;

namespace quorla::files::AttachmentImageCompressor {

// Synchronous and CPU-heavy; safe on any thread. Errors are AttachmentImageCompressionError and
// AttachmentFileImportError::unsupportedMime, thrown as values.

// Off: the file as it is once its MIME type is one of the seven attachment types; "image/heic" and
// "image/heif" are decided by the bytes' brands (unsupportedMime when neither matches). On: a
// still image becomes a JPEG "<name>.jpg" of at most 2560 pixels on its longer side, upright and
// without metadata, even when larger than the original; an animated GIF (2 frames or more, one
// with a delay) and anything that is no image are kept as when off. Bytes that decode to nothing
// under an "image/" type are `unreadable`.
[[nodiscard]] AttachmentImportedFile prepare(AttachmentImportedFile file, bool enabled);

// The primary image as a JPEG whose longer side is at most `maximumPixelSize`; `unreadable` below
// 1 or for bytes with no image. No GIF, PDF or MIME rule applies.
[[nodiscard]] std::string backgroundJPEG(std::string_view image, std::int64_t maximumPixelSize);

// 8-bit RGB in sRGB (another colour space is converted, transparent pixels go over white) at
// quality 80, with no EXIF, orientation or thumbnail; `encodingFailed` when that fails.
[[nodiscard]] std::string encodeJPEG(const QImage& image);

}  // namespace quorla::files::AttachmentImageCompressor
