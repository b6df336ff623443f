// The preview picture of one shared file in the share task screen.
#pragma once

#include <string>

#include <QImage>

namespace quorla::ui {

// A PDF ("application/pdf") gives its first page fitted into 112 x 136; any other file is read as
// a picture, its stored orientation applied, fitted into 256 x 256 and never enlarged. A null
// image when the bytes give none (the row then shows the document symbol). Any thread.
[[nodiscard]] QImage makeShareTaskThumbnail(const std::string& data, const std::string& mimeType);

}  // namespace quorla::ui
