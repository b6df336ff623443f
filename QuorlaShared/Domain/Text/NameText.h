// Text rules for user-typed names and titles.
#pragma once

#include <string>
#include <string_view>

namespace quorla::domain {

namespace NameText {

// Turns multi-line text into one line: every run of line-break scalars (U+000A..U+000D, U+0085,
// U+2028, U+2029) becomes one space. Nothing is trimmed; tabs and other text stay as they are.
std::string normalizeSingleLineName(std::string_view text);

}  // namespace NameText

// True for the scalars trimWhitespace removes: U+0009..U+000D, U+0020, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF. U+0085 is not among them.
bool isTrimmableWhitespace(char32_t scalar);

// Removes leading and trailing whitespace scalars (isTrimmableWhitespace); inner whitespace stays.
// An all-whitespace text gives the empty string.
std::string trimWhitespace(std::string_view text);

// True for "white space and line breaks": U+0009..U+000D, U+0020, U+0085, U+00A0 and every scalar
// of general category Z (space, line and paragraph separators). Unlike isTrimmableWhitespace it
// holds U+0085 and leaves U+FEFF out.
bool isWhitespaceOrLineBreak(char32_t scalar);

// Removes leading and trailing isWhitespaceOrLineBreak scalars; inner ones stay. An all-blank text
// gives the empty string.
std::string trimWhitespaceAndLineBreaks(std::string_view text);

}  // namespace quorla::domain
