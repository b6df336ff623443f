// A font downloader whose files arrive only when the test hands them over, one call at a time.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "Runtime/Promise.h"
#include "UIKitText/Fonts/DynamicFontDownloading.h"
#include "UIKitText/Fonts/DynamicFontError.h"

namespace quorla::uikit_text {

// Each call waits until `complete` copies a file of this machine to its destination or `fail`
// ends it with an error; calls are answered in the order they came. Calls still held when it is
// destroyed fail with `cancelled`.
class HeldFontDownloader final : public DynamicFontDownloading {
public:
    ~HeldFontDownloader() override;

    [[nodiscard]] QCoro::Task<void> download(std::string url, std::filesystem::path destination,
                                             DynamicFontByteProgress progress,
                                             runtime::CancellationToken cancellation) override;

    // Calls so far, answered or not.
    [[nodiscard]] int calls() const { return calls_; }
    [[nodiscard]] std::size_t held() const { return held_.size(); }
    // The address of the oldest held call.
    [[nodiscard]] const std::string& heldURL() const { return held_.front().url; }

    // Reports bytes of the oldest held call, as a transfer does before it ends.
    void report(std::int64_t received, std::optional<std::int64_t> expected) const;
    // Ends the oldest held call with `source`'s bytes at its destination.
    void complete(const std::filesystem::path& source);
    void fail(const DynamicFontError& error);

private:
    struct Held {
        std::string url;
        DynamicFontByteProgress progress;
        runtime::Promise<std::filesystem::path> answer;
    };

    int calls_ = 0;
    std::deque<Held> held_;
};

}  // namespace quorla::uikit_text
