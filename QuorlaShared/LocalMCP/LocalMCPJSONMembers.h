// The top-level members of a JSON object text, read without building its value: answers as large
// as the tool catalogue are checked and have their "id" found or replaced at the cost of one scan,
// not a parse and a new encoding each time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorla::local_mcp {

struct LocalMCPJSONMember {
    // With escapes resolved.
    std::string name;
    // The name's bytes between its quotes, escapes as written.
    std::string_view rawName;
    // The value's bytes, from its first character to its last.
    std::string_view value;

    bool operator==(const LocalMCPJSONMember&) const = default;
};

// The members of `text` in their order when it is one JSON object and nothing else but
// whitespace, accepted exactly as nlohmann::json::parse accepts a text (RFC 8259; strings of
// well-formed UTF-8 with paired surrogate escapes; a number that overflows a double refused; a
// leading byte-order mark skipped; a NUL byte after the object ending the text). None for any other
// text, a valid array or scalar included. Nesting costs no stack, however deep.
[[nodiscard]] std::optional<std::vector<LocalMCPJSONMember>> topLevelMembers(std::string_view text);

}  // namespace quorla::local_mcp
