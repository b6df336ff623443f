/*
 * Opens the photo, decodes its primary image and hands it to the JPEG step, giving up with none at
 * the first failure, without saying which step it was.
 */
#include "UI/AIExtraction/AIExtractionImageIntake.h"

#include <QImage>
#include <QString>

#include "Files/AttachmentImageSource.h"
#include "UI/AIExtraction/AIExtractionImageProcessor.h"

namespace quorla::ui {

std::optional<std::string> aiExtractionPhotoJpeg(const QString& path) {
    const auto source = files::AttachmentImageSource::openFile(path);
    if (!source) {
        return std::nullopt;
    }
    const QImage image = source->decode(source->primaryIndex(), std::nullopt);
    if (image.isNull()) {
        return std::nullopt;
    }
    return AIExtractionImageProcessor::jpeg(image);
}

}  // namespace quorla::ui
