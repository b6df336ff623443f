// The frames of a database file's write-ahead log, for the benchmarks that count the pages a
// commit writes and bring a log to the state a long-running account's is in, and the tests that
// follow its checkpoints.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace quorla::persistence::testing {

// The frames the log of `databaseFile` holds now, read from the index header at the start of its
// "-shm" file, which every connection to the file keeps current; 0 before there is one. Throws
// `std::runtime_error` when that file cannot be read.
[[nodiscard]] std::uint32_t writeAheadLogFrames(const std::filesystem::path& databaseFile);

// How many of those frames are copied into the database file (the checkpoints' progress), read
// from the same index; 0 before there is one. Throws `std::runtime_error` when it cannot be read.
[[nodiscard]] std::uint32_t writeAheadLogCopiedFrames(const std::filesystem::path& databaseFile);

// Runs `commit` until one of its runs leaves fewer frames in the log than before it: the log was
// checkpointed and started over, and its file now stays as large as it grew, so later commits
// overwrite it in place, as in an account that has been open for a while, rather than extend
// it. Stops after `maximumCommits` runs.
void commitUntilTheLogStartsOver(const std::filesystem::path& databaseFile,
                                 const std::function<void()>& commit, int maximumCommits);

}  // namespace quorla::persistence::testing
