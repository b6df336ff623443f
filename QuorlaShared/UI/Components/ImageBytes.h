// Encoded picture bytes to a picture.
#pragma once

#include <QByteArray>
#include <QImage>

namespace quorla::ui {

// Any format Qt's image plugins read, turned upright by its orientation tag; a null image for
// bytes that do not decode. Safe on any thread.
[[nodiscard]] QImage decodeImageBytes(QByteArray bytes);

}  // namespace quorla::ui
