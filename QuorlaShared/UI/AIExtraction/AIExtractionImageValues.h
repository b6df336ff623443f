// The extraction's images as the source image views take them in QML.
#pragma once

#include <string>
#include <vector>

#include <QVariantList>

#include "AppLogic/AIExtraction/AIExtractionImage.h"

namespace quorla::ui {

// The grid's `images`: one {"id": the image's id, "jpeg": its bytes} per image, in order.
[[nodiscard]] QVariantList aiExtractionGridImages(
    const std::vector<app_logic::AIExtractionImage>& images);
// The header's, thumbnail's and viewer's `images`: the JPEG bytes, in order.
[[nodiscard]] QVariantList aiExtractionJpegs(const std::vector<std::string>& jpegs);

}  // namespace quorla::ui
