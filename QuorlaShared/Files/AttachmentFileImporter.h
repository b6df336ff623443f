// A file the user picked, or another application handed over, as the in-memory attachment file
// every upload starts from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QStringList>
#include <QUrl>

#include "Files/AttachmentImportedFile.h"

namespace quorla::files::AttachmentFileImporter {

// The attachment file dialog's name filters: every suffix of every type the image source reads, in
// lower and upper case (dialogs may match case-sensitively), then "*.pdf" and "*.PDF". Built once.
[[nodiscard]] const QStringList& allowedContentTypes();

// The whole local file at `url`, read and checked and nothing more. Links are followed. Throws
// AttachmentFileImportError: `readFailed` for a URL that is no local file, something that is not
// a regular file or a failed read; `sizeMismatch` when the bytes do not number
// `expectedByteSize` (by default the size the file system reports). The MIME type is `mimeType`
// exactly, else the one the file's name gives, else "application/octet-stream"; the name is the
// path's last component. Blocking: off the main thread.
[[nodiscard]] AttachmentImportedFile readFile(const QUrl& url,
                                              const std::optional<std::string>& mimeType,
                                              std::optional<std::int64_t> expectedByteSize);

// readFile(), then AttachmentImageCompressor::prepare() with `compressImages`; either's errors
// pass unchanged, so the result always has one of the seven attachment MIME types.
[[nodiscard]] AttachmentImportedFile read(const QUrl& url, bool compressImages,
                                          const std::optional<std::string>& mimeType,
                                          std::optional<std::int64_t> expectedByteSize);

}  // namespace quorla::files::AttachmentFileImporter
