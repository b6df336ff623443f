/*
 * Keeps the last draft bytes beside the image decoded from them, so repeated requests for the same
 * picture cost one decode.
 */
#include "UI/Workspace/WorkspaceAvatarDraftImageCache.h"

#include <memory>
#include <utility>

#include <QImage>

#include "UI/Components/ImageBytes.h"

namespace quorla::ui {

namespace {

std::optional<QByteArray> draftBytes(const QVariant& draftImageData) {
    if (!draftImageData.isValid() || draftImageData.isNull() ||
        !draftImageData.canConvert<QByteArray>()) {
        return std::nullopt;
    }
    return draftImageData.toByteArray();
}

}  // namespace

WorkspaceAvatarDraftImageCache::WorkspaceAvatarDraftImageCache(QObject* parent) : QObject(parent) {}

SharedImage WorkspaceAvatarDraftImageCache::image(const QVariant& draftImageData) {
    std::optional<QByteArray> bytes = draftBytes(draftImageData);
    // Two empty optionals are equal too, so asking for no draft on a fresh cache returns the null
    // image without decoding.
    if (bytes == data_) {
        return decoded_;
    }
    data_ = std::move(bytes);
    // Cleared first, so that bytes that fail to decode give a null image and not the previous
    // picture.
    decoded_ = {};
    if (data_) {
        // A profile picture the user just picked: small, and wanted in this very frame.
        QImage image = decodeImageBytes(*data_);
        ++decodeCount_;
        if (!image.isNull()) {
            decoded_ = SharedImage(std::make_shared<const QImage>(std::move(image)));
        }
    }
    return decoded_;
}

}  // namespace quorla::ui
