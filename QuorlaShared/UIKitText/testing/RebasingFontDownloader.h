// Sends the catalogue's https addresses to a test server instead, through a real downloader.
#pragma once

#include <memory>
#include <string>

#include "UIKitText/Fonts/DynamicFontDownloading.h"

namespace quorla::uikit_text {

class RebasingFontDownloader final : public DynamicFontDownloading {
public:
    // Addresses starting with the catalogue's base address go to `base` followed by the rest.
    RebasingFontDownloader(std::shared_ptr<DynamicFontDownloading> downloader, std::string base);

    [[nodiscard]] QCoro::Task<void> download(std::string url, std::filesystem::path destination,
                                             DynamicFontByteProgress progress,
                                             runtime::CancellationToken cancellation) override;

    // Calls so far, whether they reached the downloader or not.
    int calls = 0;

private:
    std::shared_ptr<DynamicFontDownloading> downloader_;
    std::string base_;
};

}  // namespace quorla::uikit_text
