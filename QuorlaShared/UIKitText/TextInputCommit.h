// What an input keeps of a text: normalised, cut to its length, with the selection clamped into it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quorla::uikit_text {

// In UTF-16 units, as the platform's controls count them.
struct TextSelection {
    int location = 0;
    int length = 0;
    bool operator==(const TextSelection&) const = default;
};

struct CommittedText {
    std::string text;
    TextSelection selection;
    bool operator==(const CommittedText&) const = default;
};

namespace TextInputCommit {

// `normalize(text)` cut to its first max(`maxLength`, 0) extended grapheme clusters (none: no cut;
// ill-formed UTF-8 comes back as U+FFFD), and `selection` clamped into the result's UTF-16 length
// L: location min(L, location), then length min(L - location, length); negatives count as 0.
[[nodiscard]] CommittedText commit(const std::string& text, TextSelection selection,
                                   std::optional<int> maxLength,
                                   const std::function<std::string(const std::string&)>& normalize);

}  // namespace TextInputCommit

}  // namespace quorla::uikit_text
