// The form of every request the updater sends: the feed's and the archive's.
#pragma once

#include <string>

#include <QNetworkRequest>

namespace quorla::mac_updater {

// A GET of `url` (read strictly) that uses no cache, no cookies and no stored credentials and
// follows no redirect: a 3xx is an answer.
[[nodiscard]] QNetworkRequest updateRequest(const std::string& url);

}  // namespace quorla::mac_updater
