// Font files over HTTPS from the font host: one GET each, straight into the destination's folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "UIKitText/Fonts/DynamicFontDownloading.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::uikit_text {

class Connectivity;

// One per process, over its own network manager with no cookies, no cache and no credentials. A
// redirect is refused like any other status outside 200-299, and an answer larger than
// `maxFileBytes` (announced or as it arrives) ends as `invalidResponse` before more of it is read.
// Main thread only; it must outlive its calls.
class DynamicFontHTTPDownloader final : public DynamicFontDownloading {
public:
    struct Limits {
        // A transfer that receives nothing for this long on the clock ends as `network`.
        std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(60);
        std::int64_t maxFileBytes = std::int64_t{64} * 1024 * 1024;
    };

    // `connectivity` tells `offline` from `network` when a transfer fails. Inactivity is measured
    // on `clock`, which must never step (a runtime::MonotonicClock of its own without one).
    explicit DynamicFontHTTPDownloader(std::shared_ptr<const Connectivity> connectivity);
    DynamicFontHTTPDownloader(std::shared_ptr<const Connectivity> connectivity, Limits limits);
    DynamicFontHTTPDownloader(std::shared_ptr<const Connectivity> connectivity,
                              std::shared_ptr<runtime::Clock> clock, Limits limits);
    ~DynamicFontHTTPDownloader() override;
    DynamicFontHTTPDownloader(const DynamicFontHTTPDownloader&) = delete;
    DynamicFontHTTPDownloader& operator=(const DynamicFontHTTPDownloader&) = delete;

    // The body streams into a temporary file beside `destination`, which is renamed into place
    // only after a complete 2xx answer, never over an existing file (`storage`). Cancelling
    // during the transfer aborts it: `cancelled`.
    [[nodiscard]] QCoro::Task<void> download(std::string url, std::filesystem::path destination,
                                             DynamicFontByteProgress progress,
                                             runtime::CancellationToken cancellation) override;

private:
    std::shared_ptr<const Connectivity> connectivity_;
    std::shared_ptr<runtime::Clock> clock_;
    Limits limits_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace quorla::uikit_text
