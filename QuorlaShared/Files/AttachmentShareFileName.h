// The name under which an attachment's copy is handed to the desktop's app chooser, which shows it
// as the share's subject.
#pragma once

#include <QString>

namespace quorla::files {

// `displayName` as one safe path segment: "/" and NUL become "_"; a name over 255 UTF-8 bytes is
// cut at a grapheme boundary, its extension (from the last ".", when there is a stem before it)
// kept; "", "." and ".." become "attachment".
[[nodiscard]] QString attachmentShareFileName(const QString& displayName);

}  // namespace quorla::files
