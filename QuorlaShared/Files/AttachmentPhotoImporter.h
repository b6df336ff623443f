// A photo picked in the image file dialog, the desktop's stand-in for a photo library, as an
// attachment file.
#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

#include "Files/AttachmentImportedFile.h"

namespace quorla::files::AttachmentPhotoImporter {

// The picked local file read whole (no MIME type or size given) and passed through
// AttachmentImageCompressor::prepare() with `compressImages`, both on the thread pool. Throws
// AttachmentFileImportError::unsupportedMime when the file's content is no image (it offers no
// image representation), else what reading or preparing throws. Cancelling the caller stops
// neither step.
[[nodiscard]] QCoro::Task<AttachmentImportedFile> read(QUrl url, bool compressImages);

}  // namespace quorla::files::AttachmentPhotoImporter
