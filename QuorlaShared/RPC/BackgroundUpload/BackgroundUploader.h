// The uploader behind each background upload task: a process of its own that posts one staging
// file and deletes it, so an upload ends the same way after the starting process has gone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "RPC/BackgroundUpload/BackgroundTransferService.h"
#include "RPC/BackgroundUpload/StagingFileLock.h"

class QNetworkAccessManager;

namespace quorla::runtime {
class Clock;
}

namespace quorla::rpc {

// What one uploader process is told on its standard input (never its arguments, as the request
// carries the ID token).
struct BackgroundUploadJob {
    BackgroundUploadRequest request;
    std::filesystem::path file;
    // Longest time the upload may take in all.
    double resourceTimeoutSeconds = 0;

    bool operator==(const BackgroundUploadJob&) const = default;
};

// One line of JSON.
[[nodiscard]] std::string encodeBackgroundUploadJob(const BackgroundUploadJob& job);

// The job of `text`; none when it is not one written by encodeBackgroundUploadJob.
[[nodiscard]] std::optional<BackgroundUploadJob> decodeBackgroundUploadJob(std::string_view text);

// POSTs the locked file as the request's body and deletes the file once the upload has ended:
// answered (whatever the answer, which is not read), failed, stalled for the request's time-out,
// or still running when `clock` has moved the resource time-out past the start. Never throws.
[[nodiscard]] QCoro::Task<void> postStagedFile(BackgroundUploadJob job, StagingFileLock lock,
                                               QNetworkAccessManager& network,
                                               runtime::Clock& clock);

// The uploader process's main: reads one job from standard input, locks its file and detaches.
// The started process exits 0 once the detached one holds the lock, and 1 when the job is
// unreadable or its file cannot be locked (nothing is then sent). The detached process runs
// postStagedFile on a clock that never steps and exits.
[[nodiscard]] int runBackgroundUploader(int argc, char** argv);

}  // namespace quorla::rpc
