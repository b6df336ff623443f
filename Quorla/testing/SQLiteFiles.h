// The SQLite files a run leaves in its folders (the server's store, the app's account databases),
// read only, as a running program may be writing them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorla::app::testing {

// Every SQLite file below `folder`.
[[nodiscard]] std::vector<std::filesystem::path> databasesUnder(
    const std::filesystem::path& folder);
// The number `sql` answers in the first database below `folder` that can answer it; none when no
// database can.
[[nodiscard]] std::optional<long long> countIn(const std::filesystem::path& folder,
                                               const std::string& sql);

}  // namespace quorla::app::testing
