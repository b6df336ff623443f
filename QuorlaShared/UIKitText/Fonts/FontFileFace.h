// The face a font file stands for: its PostScript name and weight class, read with FreeType.
#pragma once

#include <filesystem>
#include <string>

namespace quorla::uikit_text {

struct FontFileFace {
    std::string postScriptName;
    // The OS/2 weight class (100 to 900), 400 when the face has no OS/2 table.
    int weightClass = 400;

    bool operator==(const FontFileFace&) const = default;
};

// Of the file's faces (indices 0 ... count - 1; named instances are not faces here), the one
// whose weight class is nearest to 400, then with the smallest italic angle, the earliest on a
// full tie: the regular upright face of a collection. Throws DynamicFontError `invalidFont` when
// the file holds no face FreeType reads or the chosen face has no PostScript name. Any thread.
[[nodiscard]] FontFileFace readFontFileFace(const std::filesystem::path& file);

}  // namespace quorla::uikit_text
