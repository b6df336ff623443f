// One downloadable font file of the catalogue.
#pragma once

#include <string>
#include <string_view>

namespace quorla::uikit_text {

struct DynamicFontFile {
    // On the 100 to 900 scale (400 regular, 700 bold).
    int weight = 400;
    // A variable font with a weight axis, which serves every weight.
    bool isVariable = false;
    // Where the file is downloaded from; its last path component is its name on disk.
    std::string url;

    // The text after the URL's last "/".
    [[nodiscard]] std::string_view fileName() const;

    bool operator==(const DynamicFontFile&) const = default;
};

}  // namespace quorla::uikit_text
