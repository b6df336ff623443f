// How far the download of one font family has come.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorla::uikit_text {

struct DynamicFontDownloadProgress {
    std::string fontID;
    int completedFiles = 0;
    int totalFiles = 0;
    // Of the file being downloaded.
    std::int64_t fileReceivedBytes = 0;
    // The current file's size when the server announced one.
    std::optional<std::int64_t> fileExpectedBytes;

    // Whole files plus the current file's share, capped at the next file boundary, over the files;
    // 1.0 once every file is done; none without files or without the current file's size.
    [[nodiscard]] std::optional<double> fractionCompleted() const;

    bool operator==(const DynamicFontDownloadProgress&) const = default;
};

}  // namespace quorla::uikit_text
