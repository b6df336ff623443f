/*
 * Carries an upload from the starting process into a detached one and runs it there. The job
 * crosses as JSON on standard input: runBackgroundUploader decodes it, locks the staging file,
 * forks, and lets the child drive postStagedFile on a Qt event loop. The lock is taken before the
 * fork, so the first process's exit status already tells whether the file is owned.
 */
#include "RPC/BackgroundUpload/BackgroundUploader.h"

#include <cmath>
#include <iostream>
#include <iterator>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "Domain/Core/Json.h"
#include "RPC/Protocol/ReplyWait.h"
#include "RPC/Protocol/ServerRequest.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/TaskHandle.h"

namespace quorla::rpc {
namespace {

constexpr int kUploaderFailed = 1;

QNetworkRequest networkRequest(const BackgroundUploadRequest& upload) {
    auto request = serverRequest(upload.url, upload.headers);
    // Rounds up to whole milliseconds: 1.5 seconds gives 1500, and 0.0004 seconds gives 1 rather
    // than 0, which Qt would take as no time-out at all.
    request.setTransferTimeout(static_cast<int>(std::ceil(upload.timeoutSeconds * 1000)));
    return request;
}

// Leaves the starter's session and terminal, so neither takes the upload down with it.
void becomeDetached() {
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
}

}  // namespace

std::string encodeBackgroundUploadJob(const BackgroundUploadJob& job) {
    auto headers = nlohmann::json::array();
    // Each header becomes a two-element array, as in [["a","1"],["a","2"]], so order and repeated
    // names survive the round trip, which an object keyed by name would not keep.
    for (const auto& [name, value] : job.request.headers) {
        headers.push_back({name, value});
    }
    return nlohmann::json{{"url", job.request.url},
                          {"timeoutSeconds", job.request.timeoutSeconds},
                          {"headers", headers},
                          {"file", job.file.string()},
                          {"resourceTimeoutSeconds", job.resourceTimeoutSeconds}}
        .dump();
}

std::optional<BackgroundUploadJob> decodeBackgroundUploadJob(std::string_view text) {
    try {
        const auto json = nlohmann::json::parse(text);
        BackgroundUploadJob job{
            .request = {.url = json.at("url").get<std::string>(),
                        .timeoutSeconds = json.at("timeoutSeconds").get<double>(),
                        .headers = {}},
            .file = json.at("file").get<std::string>(),
            .resourceTimeoutSeconds = json.at("resourceTimeoutSeconds").get<double>(),
        };
        for (const auto& header : json.at("headers")) {
            job.request.headers.emplace_back(header.at(0).get<std::string>(),
                                             header.at(1).get<std::string>());
        }
        return job;
    } catch (const nlohmann::json::exception&) {
        // Malformed text, a missing key and a value of the wrong type all raise classes derived
        // from this one exception.
        return std::nullopt;
    }
}

QCoro::Task<void> postStagedFile(BackgroundUploadJob job, StagingFileLock lock,
                                 QNetworkAccessManager& network, runtime::Clock& clock) {
    // An empty file still yields a body and is posted; only a failed read skips the request, and
    // the file is then removed all the same.
    if (const auto body = lock.readAll()) {
        // Fixed before the request starts, in the clock's milliseconds: a clock at 5000 with a
        // limit of 60 seconds gives 65000.
        const double deadline = clock.nowMilliseconds() + job.resourceTimeoutSeconds * 1000;
        const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
            network.post(networkRequest(job.request), QByteArray::fromStdString(*body)),
            [](QNetworkReply* r) { r->deleteLater(); });
        co_await awaitReply(*reply, clock, deadline, {});
    }
    // Removed while still locked, so no one finds the file unowned in between.
    std::error_code ignored;
    // The error_code overload keeps a failed removal, or a file that is already gone, from
    // throwing.
    std::filesystem::remove(job.file, ignored);
}

int runBackgroundUploader(int argc, char** argv) {
    // Reads up to end of file, so the starter has to close its end of the pipe before anything
    // else happens here.
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    auto job = decodeBackgroundUploadJob(input);
    if (!job) {
        return kUploaderFailed;
    }
    auto lock = StagingFileLock::acquire(job->file);
    if (!lock) {
        return kUploaderFailed;
    }
    // Forked before Qt starts any thread; the child's copy of the descriptor keeps the lock.
    const pid_t child = ::fork();
    if (child != 0) {
        // The parent reports success only for a child that exists; a failed fork returns -1 and
        // counts as failure.
        return child > 0 ? 0 : kUploaderFailed;
    }
    becomeDetached();
    QCoreApplication application(argc, argv);
    runtime::MonotonicClock clock;
    QNetworkAccessManager network;
    auto upload = [job = std::move(*job), lock = std::move(*lock), &network,
                   &clock]() mutable -> QCoro::Task<void> {
        co_await postStagedFile(std::move(job), std::move(lock), network, clock);
        QCoreApplication::quit();
    };
    runtime::spawn(std::move(upload));
    return QCoreApplication::exec();
}

}  // namespace quorla::rpc
