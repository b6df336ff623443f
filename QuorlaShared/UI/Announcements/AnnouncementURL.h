// Reading a URL string of the announcement feed.
#pragma once

#include <optional>
#include <string_view>

#include <QUrl>

namespace quorla::ui {

// The URL `text` writes, strictly read and absolute; none for anything else ("not a url", "",
// "/path").
[[nodiscard]] std::optional<QUrl> parsedAnnouncementURL(std::string_view text);

}  // namespace quorla::ui
