// The grammar of the names callers give the attachment cache's files: paths relative to the
// cache root, "/" separated.
#pragma once

#include <string_view>

namespace quorla::files {

// "index.v1.json", ".index.v1.tmp-" and 1 to 100 of A-Z a-z 0-9 "_" "-", or a scope key, "/" and a
// leaf of 1 to 128 of A-Z a-z 0-9 "." "_" "-". No key holds "..", and the leaf "." (the scope
// folder itself) is refused too.
[[nodiscard]] bool isValidFileKey(std::string_view key);

// "accounts/", 64 lower-case hex digits, "/workspaces/", 64 lower-case hex digits.
[[nodiscard]] bool isValidScopeKey(std::string_view key);

}  // namespace quorla::files
