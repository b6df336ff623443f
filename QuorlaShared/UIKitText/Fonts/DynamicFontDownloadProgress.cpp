/*
 * Reduces file and byte counts to one fraction for the whole family, or to none when it cannot be
 * known.
 */
#include "UIKitText/Fonts/DynamicFontDownloadProgress.h"

#include <algorithm>

namespace quorla::uikit_text {

std::optional<double> DynamicFontDownloadProgress::fractionCompleted() const {
    if (totalFiles <= 0) {
        return std::nullopt;
    }
    // Checked before the size, which may be absent once no file is left.
    if (completedFiles == totalFiles) {
        return 1.0;
    }
    if (!fileExpectedBytes || *fileExpectedBytes <= 0) {
        return std::nullopt;
    }
    const double fileShare = std::min(
        static_cast<double>(fileReceivedBytes) / static_cast<double>(*fileExpectedBytes), 1.0);
    // With 1 of 3 files done and 50 of 200 bytes received, this is 1.25 / 3, about 0.42.
    return (completedFiles + fileShare) / totalFiles;
}

}  // namespace quorla::uikit_text
