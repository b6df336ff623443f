/*
 * Swaps the catalogue's base address for another base and passes the download on, otherwise
 * unchanged, to a wrapped downloader. An address outside the catalogue goes through as it came.
 */
#include "UIKitText/testing/RebasingFontDownloader.h"

#include <utility>

#include "UIKitText/Fonts/DynamicFontCatalog.h"

namespace quorla::uikit_text {

RebasingFontDownloader::RebasingFontDownloader(std::shared_ptr<DynamicFontDownloading> downloader,
                                               std::string base)
    : downloader_(std::move(downloader)), base_(std::move(base)) {}

QCoro::Task<void> RebasingFontDownloader::download(std::string url,
                                                   std::filesystem::path destination,
                                                   DynamicFontByteProgress progress,
                                                   runtime::CancellationToken cancellation) {
    // Counted before the transfer starts, so a download that fails is counted too.
    ++calls;
    const std::string_view catalogBase = DynamicFontCatalog::baseURL();
    if (url.starts_with(catalogBase)) {
        // Only the prefix changes: the catalogue base plus "Sora-Variable.ttf" becomes base_ plus
        // "Sora-Variable.ttf", so base_ must bring its own trailing slash.
        url = base_ + url.substr(catalogBase.size());
    }
    QCoro::Task<void> transfer = downloader_->download(
        std::move(url), std::move(destination), std::move(progress), std::move(cancellation));
    co_await std::move(transfer);
}

}  // namespace quorla::uikit_text
