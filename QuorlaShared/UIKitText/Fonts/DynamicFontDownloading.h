// What the font runtime downloads through: one file from an address to a path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::uikit_text {

// Bytes received so far and the announced total, when the server announced one above zero.
using DynamicFontByteProgress =
    std::function<void(std::int64_t received, std::optional<std::int64_t> expected)>;

class DynamicFontDownloading {
public:
    virtual ~DynamicFontDownloading() = default;

    // Ends when the complete file is at `destination`, which must not exist yet; nothing is left
    // there otherwise. Throws DynamicFontError, or runtime::CancellationError when `cancellation`
    // had fired before the call.
    [[nodiscard]] virtual QCoro::Task<void> download(std::string url,
                                                     std::filesystem::path destination,
                                                     DynamicFontByteProgress progress,
                                                     runtime::CancellationToken cancellation) = 0;
};

}  // namespace quorla::uikit_text
