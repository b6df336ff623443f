// One identifier written as a segment of a URL path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::rpc_contract {

// `text` with every byte other than A-Z a-z 0-9 - _ . ! ~ * ' ( ) written as "%" and two
// upper-case hex digits ("a b" is "a%20b"). None for "", "." and "..": a URL resolves those
// segments away or merges them, so the path would name another resource.
[[nodiscard]] std::optional<std::string> urlPathSegment(std::string_view text);

}  // namespace quorla::rpc_contract
