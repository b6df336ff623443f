// The codes an UpdaterError carries. None is shown to the user: every failure is the sheet's one
// failure display.
#pragma once

#include <string_view>

namespace quorla::mac_updater {

// A build setting that is set but refused (a feed URL that is neither https nor http to this
// machine, a key that is not 32 bytes, a running version that is no version).
inline constexpr std::string_view kUpdaterConfigurationError = "configuration";
// No answer: the network failed or the request was refused before a status (or, for an
// archive, broke off in its body).
inline constexpr std::string_view kUpdaterNetworkError = "network";
// No answer within the check's deadline; for an archive, no byte within its idle deadline.
inline constexpr std::string_view kUpdaterTimeoutError = "timeout";
// An answer other than 200.
inline constexpr std::string_view kUpdaterStatusError = "status";
// A body over the feed's byte limit.
inline constexpr std::string_view kUpdaterTooLargeError = "tooLarge";
// The feed is no envelope of a payload and a signature in base64.
inline constexpr std::string_view kUpdaterFeedError = "feed";
// The signature does not verify with the build's key.
inline constexpr std::string_view kUpdaterSignatureError = "signature";
// The signed payload is no release.
inline constexpr std::string_view kUpdaterReleaseError = "release";
// What the no-update callback carries: the feed offers nothing newer.
inline constexpr std::string_view kUpdaterNoUpdateError = "noUpdate";
// The archive's announced or delivered length is not the signed one.
inline constexpr std::string_view kUpdaterLengthError = "length";
// The archive's SHA-256 is not the signed one.
inline constexpr std::string_view kUpdaterDigestError = "digest";
// The archive does not unpack, holds an entry that is refused, or lacks "bin/quorla".
inline constexpr std::string_view kUpdaterArchiveError = "archive";
// A file of the update could not be written, moved or removed.
inline constexpr std::string_view kUpdaterFilesError = "files";
// The process that starts the new version after this one could not be started.
inline constexpr std::string_view kUpdaterRestartError = "restart";

}  // namespace quorla::mac_updater
