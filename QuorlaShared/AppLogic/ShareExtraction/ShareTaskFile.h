// One file shared into the share tool.
#pragma once

#include <string>

namespace quorla::app_logic {

struct ShareTaskFile {
    // The file's complete contents.
    std::string data{};
    std::string fileName{};
    std::string mimeType{};

    bool operator==(const ShareTaskFile&) const = default;
};

}  // namespace quorla::app_logic
