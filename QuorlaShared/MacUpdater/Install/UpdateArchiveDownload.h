// The download of an approved release's archive: one GET streamed into a file, checked against
// the signed length and digested as it is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::mac_updater {

// What the download tells as it goes, on the main thread.
struct UpdateArchiveDownloadProgress {
    // The answer's head passed: the body is the signed length long.
    std::function<void()> lengthKnown;
    // `bytes` more of the body are in the file.
    std::function<void(std::uint64_t bytes)> received;
};

// A download with no byte for this long on its clock is given up.
inline constexpr double kUpdateArchiveIdleMilliseconds = 60000;

// GETs `url` (updateRequest) into a new file at `file` (mode 0600, never over anything already
// there), its SHA-256 taken as it is written; all file work runs on the thread pool. The answer
// must be a 200 whose Content-Length, when it has one, is `length`, with a body of exactly
// `length` bytes (reading stops past it). Returns the digest as 64 lower-case hex digits. Throws
// UpdaterError "status", "length", "network" (no answer, or one that broke off), "timeout"
// (kUpdateArchiveIdleMilliseconds on `clock` without a byte), "files" (the file could not be
// made or written), and CancellationError once `token` is cancelled (the request is aborted). The
// file is left as it is on a failure: the caller removes it. Keeps `network` while it runs.
[[nodiscard]] QCoro::Task<std::string> downloadUpdateArchive(
    std::shared_ptr<QNetworkAccessManager> network, std::shared_ptr<runtime::Clock> clock,
    std::string url, std::uint64_t length, std::filesystem::path file,
    runtime::CancellationToken token, UpdateArchiveDownloadProgress progress);

}  // namespace quorla::mac_updater
