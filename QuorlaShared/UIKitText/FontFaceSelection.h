// The downloadable font the interface draws with: its registered faces' PostScript names by weight.
#pragma once

#include <map>
#include <string>

namespace quorla::uikit_text {

// Built only from a registered family, which always has a face: never empty. No selection at all
// (an empty optional where one is passed) means the system font.
class FontFaceSelection {
public:
    // Weights are on the 100 to 900 scale; `isVariable` is true when at least one file of the
    // family is a variable font. Throws FontFaceSelectionInvariantError for an empty map.
    FontFaceSelection(std::map<int, std::string> namesByWeight, bool isVariable);

    [[nodiscard]] const std::map<int, std::string>& namesByWeight() const { return namesByWeight_; }
    [[nodiscard]] bool isVariable() const { return isVariable_; }

    // The name of the weight nearest to `weight`; of two equally near, the lighter.
    [[nodiscard]] const std::string& postScriptName(int weight) const;

    bool operator==(const FontFaceSelection&) const = default;

private:
    std::map<int, std::string> namesByWeight_;
    bool isVariable_;
};

}  // namespace quorla::uikit_text
