// The downloaded faces registered in this process: the Qt family and weight of each PostScript
// name, which is how the interface finds a face chosen by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::uikit_text {

struct RegisteredFontFace {
    // What Qt calls the face's family once it is an application font.
    std::string family;
    // The face's weight class, which picks it among the family's faces.
    int weight = 400;

    bool operator==(const RegisteredFontFace&) const = default;
};

// Process-wide, as font registration is; safe from any thread. A later record of the same name
// replaces the earlier one.
namespace RegisteredFontFaces {

void record(std::string postScriptName, RegisteredFontFace face);

[[nodiscard]] std::optional<RegisteredFontFace> find(std::string_view postScriptName);

}  // namespace RegisteredFontFaces

}  // namespace quorla::uikit_text
