/*
 * Decodes encoded image bytes held in memory into a QImage, applying the orientation from their
 * metadata.
 */
#include "UI/Components/ImageBytes.h"

#include <QBuffer>
#include <QImageReader>

namespace quorla::ui {

QImage decodeImageBytes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Has to precede read(), which applies it; undecodable bytes yield a null QImage.
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace quorla::ui
