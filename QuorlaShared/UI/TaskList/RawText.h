// Raw values and other UTF-8 views as the texts QML reads.
#pragma once

#include <string_view>

#include <QString>

namespace quorla::ui {

[[nodiscard]] inline QString qmlRawText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quorla::ui
