// A decoded picture handed around QML without copying its pixels.
#pragma once

#include <memory>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>

namespace quorla::ui {

// Equal when both hold the same decoded picture (or none): comparing pixels on every binding
// update would cost what sharing saves.
class SharedImage {
    Q_GADGET
    QML_VALUE_TYPE(sharedImage)
    Q_PROPERTY(bool isNull READ isNull CONSTANT)

public:
    SharedImage() = default;
    explicit SharedImage(std::shared_ptr<const QImage> image) : image_(std::move(image)) {}

    // None, or a picture that decoded to nothing.
    [[nodiscard]] bool isNull() const { return !image_ || image_->isNull(); }
    [[nodiscard]] const std::shared_ptr<const QImage>& image() const { return image_; }

    bool operator==(const SharedImage& other) const { return image_ == other.image_; }

private:
    std::shared_ptr<const QImage> image_;
};

}  // namespace quorla::ui
