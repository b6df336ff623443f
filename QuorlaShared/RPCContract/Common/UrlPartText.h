// The text of URL parts as our own links write and read them: splitting, percent-encoding and
// percent-decoding. A general URL library re-normalises what it reads and writes, which would
// change identifiers inside our links.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorla::rpc_contract {

// The marks (besides ASCII letters and digits) that stay unescaped in one part of a link.
// A query name or value: never "&", "=" or "+", which would split or change an item.
inline constexpr std::string_view kUrlQueryItemMarks = "-._~!$'()*,;:@/?";
// One path segment: never "/", which would split it.
inline constexpr std::string_view kUrlPathSegmentMarks = "-._~!$&'()*+,;=:@";
// A fragment as a whole: its own "&" and "=" stay.
inline constexpr std::string_view kUrlFragmentMarks = "-._~!$&'()*+,;=:@/?";

// The pieces of `text` between the `separator`s, empty ones included: "a//b" gives "a", "", "b",
// and "" gives one empty piece.
[[nodiscard]] std::vector<std::string_view> splitUrlText(std::string_view text, char separator);

// `text` with every byte other than an ASCII letter, a digit or one of `keptMarks` written as
// "%" and two upper-case hex digits ("a b" is "a%20b", "é" is "%C3%A9").
[[nodiscard]] std::string percentEncoded(std::string_view text, std::string_view keptMarks);

// `text` with every "%" and two hex digits replaced by that byte; `text` as written when a "%"
// is not followed by two hex digits or the decoded bytes are not well-formed UTF-8. "+" stays a
// plus.
[[nodiscard]] std::string percentDecoded(std::string_view text);

}  // namespace quorla::rpc_contract
