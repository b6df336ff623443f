// The avatar sizes as QML names them (`AvatarSize.XSmall`), in the design tokens' order.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "DesignTokens/ComponentSize.h"

namespace quorla::ui::AvatarSizeNames {
Q_NAMESPACE
QML_NAMED_ELEMENT(AvatarSize)

// QML reaches only enumerators whose names start with a capital.
enum Size { XSmall, Small, Medium, Large, ExtraLarge };
Q_ENUM_NS(Size)

// None for a number that names no size.
[[nodiscard]] inline std::optional<design_tokens::AvatarSize> avatarSize(int size) {
    if (size < XSmall || size > ExtraLarge) {
        return std::nullopt;
    }
    return static_cast<design_tokens::AvatarSize>(size);
}

}  // namespace quorla::ui::AvatarSizeNames
