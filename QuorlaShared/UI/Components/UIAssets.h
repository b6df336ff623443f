// Our SVG symbols and illustration layers, compiled into the interface's resources.
#pragma once

#include <optional>

#include <QString>

namespace quorla::ui {

// The resource path of the asset <name> (letters, digits and inner dots only, as "wifi.slash");
// none for any other name or one that is no asset.
[[nodiscard]] std::optional<QString> uiAssetPath(const QString& name);

}  // namespace quorla::ui
