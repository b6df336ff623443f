// The short size label of an attachment: whole kilobytes below one megabyte, megabytes with one
// decimal from there on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quorla::app_logic {

struct AttachmentByteSize {
    static constexpr std::int64_t bytesPerKilobyte = 1024;
    static constexpr std::int64_t bytesPerMegabyte = 1048576;

    struct Kilobytes {
        std::int64_t count = 0;
        bool operator==(const Kilobytes&) const = default;
    };
    struct Megabytes {
        std::int64_t tenths = 0;
        bool operator==(const Megabytes&) const = default;
    };

    std::variant<Kilobytes, Megabytes> value;

    // A negative count counts as 0; up to 1047552 bytes whole kilobytes rounded up, then 1.0 MB up
    // to 1048575 bytes (never "1024 KB"), then the nearest tenth of a megabyte, half a tenth up.
    [[nodiscard]] static AttachmentByteSize of(std::int64_t byteCount);

    // The number in the locale's decimal style ("en-XA" read as "en"), then " KB" or " MB",
    // never translated.
    [[nodiscard]] std::string formatted(std::string_view localeIdentifier) const;

    [[nodiscard]] static std::string label(std::int64_t byteCount,
                                           std::string_view localeIdentifier);

    bool operator==(const AttachmentByteSize&) const = default;
};

}  // namespace quorla::app_logic
