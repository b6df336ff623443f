// The chosen downloadable font face as a QML value: a selection, or none for the system font.
#pragma once

#include <optional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "UIKitText/FontFaceSelection.h"

namespace quorla::uikit_text {

class FontFaceValue {
    Q_GADGET
    QML_VALUE_TYPE(fontFaceValue)
    Q_PROPERTY(bool isSystemFont READ isSystemFont CONSTANT)

public:
    FontFaceValue() = default;
    explicit FontFaceValue(std::optional<FontFaceSelection> face) : face_(std::move(face)) {}

    [[nodiscard]] const std::optional<FontFaceSelection>& face() const { return face_; }
    [[nodiscard]] bool isSystemFont() const { return !face_; }

    bool operator==(const FontFaceValue&) const = default;

private:
    std::optional<FontFaceSelection> face_;
};

}  // namespace quorla::uikit_text
