// Opening a web page in the desktop's browser.
#pragma once

#include <functional>
#include <string>

namespace quorla::firebase_adapters {

// Opens `url` outside the application; false when nothing could open it.
using OpenBrowser = std::function<bool(const std::string& url)>;

// The desktop's default browser (QDesktopServices); needs a QGuiApplication.
[[nodiscard]] OpenBrowser systemBrowser();

}  // namespace quorla::firebase_adapters
