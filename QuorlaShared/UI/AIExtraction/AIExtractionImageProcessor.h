// Pictures and PDF pages turned into the bounded JPEGs an extraction sends. Stateless: every
// function may run on any thread, and the screen runs them on a worker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "UI/AIExtraction/AIExtractionPDFImages.h"

class QImage;
class QString;

namespace quorla::ui::AIExtractionImageProcessor {

// The longest side of every prepared picture, in pixels.
inline constexpr double longestEdge = 1568;
inline constexpr double jpegQuality = 0.85;

// The picture reduced (never enlarged) so that its longer side is at most `longestEdge`, each side
// at least 1 pixel, drawn on white (transparency becomes white) and encoded as a JPEG without any
// metadata. None for a null or empty picture or when drawing or encoding fails.
[[nodiscard]] std::optional<std::string> jpeg(const QImage& image);

// The first `limit` pages of the PDF file at `path`, each rendered with its rotation so that its
// longer side is `longestEdge` (small pages are enlarged) and prepared by `jpeg`, with the file's
// page count. None, never a part, for a limit of 0 or below, a file that does not load as a PDF, an
// empty document or any page that cannot be read, rendered or prepared.
[[nodiscard]] std::optional<AIExtractionPDFImages> pdf(const QString& path, std::int64_t limit);

}  // namespace quorla::ui::AIExtractionImageProcessor
