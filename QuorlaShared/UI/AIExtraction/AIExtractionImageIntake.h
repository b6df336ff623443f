// The blocking half of the screen's image intake: a picked photo file read, decoded and prepared,
// run on a worker by the screen model.
#pragma once

#include <optional>
#include <string>

class QString;

namespace quorla::ui {

// The file at `path` decoded upright (HEIC and HEIF included, the primary image of several) and
// prepared by `AIExtractionImageProcessor::jpeg`; none when it does not read, decode or prepare.
// Any thread.
[[nodiscard]] std::optional<std::string> aiExtractionPhotoJpeg(const QString& path);

}  // namespace quorla::ui
