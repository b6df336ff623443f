/*
 * Starts one uploader process per upload task and reports which tasks are still under way. A
 * session keeps a task's description in handingOver_ from the start until the uploader's first
 * process exits; from then on the lock on the staging file stands for the task. Listing therefore
 * joins both sources, with the folder scan offloaded. The delegate hears only of tasks whose
 * hand-over failed.
 */
#include "RPC/BackgroundUpload/ProcessBackgroundTransferService.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include <QProcess>
#include <QString>

#include "RPC/BackgroundUpload/BackgroundUploadSource.h"
#include "RPC/BackgroundUpload/BackgroundUploader.h"
#include "RPC/BackgroundUpload/StagingFileLock.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/Offload.h"

namespace quorla::rpc {
namespace {

// A folder that is missing or unreadable gives an empty set, and an error during the walk ends it
// with the names found so far. Files that nobody has locked are left out.
std::set<std::string> lockedFileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (isStagingFileLocked(entry->path())) {
            names.insert(entry->path().filename().string());
        }
    }
    return names;
}

// Has to be owned by a shared_ptr, because the process callbacks and the listing coroutine call
// shared_from_this to keep the session alive until they are done.
class ProcessUploadSession final : public BackgroundUploadSession,
                                   public std::enable_shared_from_this<ProcessUploadSession> {
public:
    ProcessUploadSession(BackgroundSessionConfiguration configuration,
                         std::weak_ptr<BackgroundTransferDelegate> delegate,
                         std::filesystem::path uploaderProgram,
                         std::optional<std::filesystem::path> stagingFolder)
        : configuration_(std::move(configuration)),
          delegate_(std::move(delegate)),
          uploaderProgram_(std::move(uploaderProgram)),
          stagingFolder_(std::move(stagingFolder)) {}

    [[nodiscard]] std::optional<std::string> identifier() const override {
        return configuration_.identifier;
    }

    void startUploadTask(const BackgroundUploadRequest& request, const std::filesystem::path& file,
                         std::string description) override {
        BackgroundUploadJob job{
            .request = request,
            .file = file,
            .resourceTimeoutSeconds = configuration_.timeoutIntervalForResource,
        };
        // The session's limit on a stalled transfer holds for each of its requests too.
        job.request.timeoutSeconds =
            std::min(request.timeoutSeconds, configuration_.timeoutIntervalForRequest);
        // Entered before start(), which may report a failure at once: handedOver erases the entry
        // it finds, and erasing a missing one would be undefined.
        handingOver_.insert(description);
        // Not parented and deleted only once the uploader has detached: a QProcess destroyed
        // earlier would kill it.
        auto* process = new QProcess;
        process->setProgram(QString::fromStdString(uploaderProgram_.string()));
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // The captured self holds the session until the process object is deleted, even if its
        // owner lets go of it sooner.
        QObject::connect(process, &QProcess::finished,
                         [self = shared_from_this(), process, description](
                             int exitCode, QProcess::ExitStatus status) {
                             self->handedOver(description,
                                              status == QProcess::NormalExit && exitCode == 0);
                             process->deleteLater();
                         });
        QObject::connect(
            process, &QProcess::errorOccurred,
            [self = shared_from_this(), process, description](QProcess::ProcessError error) {
                // Only a failed start is handled here, since Qt then emits no finished signal. A
                // crash emits both, and handling it twice would erase the entry twice.
                if (error == QProcess::FailedToStart) {
                    self->handedOver(description, false);
                    // Deferred deletion, as the object is still emitting this signal and may still
                    // be used by the lines after start().
                    process->deleteLater();
                }
            });
        process->start();
        process->write(QByteArray::fromStdString(encodeBackgroundUploadJob(job)));
        // Qt closes the channel only after the buffered job has been written. Without the close
        // the uploader would wait for end of input forever.
        process->closeWriteChannel();
    }

    QCoro::Task<std::vector<std::optional<std::string>>> taskDescriptions() override {
        const auto self = shared_from_this();
        // Copied before the folder is scanned, so a task handed over during the scan may be listed
        // twice but is not missed.
        std::vector<std::optional<std::string>> descriptions(handingOver_.begin(),
                                                             handingOver_.end());
        if (stagingFolder_) {
            // Takes the folder by value, so the offloaded work shares no state with the session.
            auto listing = [folder = *stagingFolder_] { return lockedFileNames(folder); };
            for (auto& name : co_await runtime::offload(std::move(listing))) {
                descriptions.emplace_back(std::move(name));
            }
        }
        co_return descriptions;
    }

    // Uploads are processes of their own and finish whatever becomes of the session.
    void finishTasksAndInvalidate() override {}

private:
    void handedOver(const std::string& description, bool uploading) {
        // Erases through an iterator to drop a single entry; erasing by value would drop every
        // task with an equal description. The entry goes before the delegate is called, so a
        // listing made from there no longer holds it.
        handingOver_.erase(handingOver_.find(description));
        if (auto delegate = delegate_.lock(); delegate && !uploading) {
            delegate->taskDidComplete(*this, description);
        }
    }

    BackgroundSessionConfiguration configuration_;
    std::weak_ptr<BackgroundTransferDelegate> delegate_;
    std::filesystem::path uploaderProgram_;
    std::optional<std::filesystem::path> stagingFolder_;
    // A multiset, since two tasks with the same description may be in hand-over together.
    std::multiset<std::string> handingOver_;
};

}  // namespace

ProcessBackgroundTransferService::ProcessBackgroundTransferService(
    std::filesystem::path uploaderProgram, std::filesystem::path containersRoot)
    : uploaderProgram_(std::move(uploaderProgram)), containersRoot_(std::move(containersRoot)) {}

std::shared_ptr<BackgroundUploadSession> ProcessBackgroundTransferService::makeSession(
    const BackgroundSessionConfiguration& configuration,
    std::weak_ptr<BackgroundTransferDelegate> delegate) {
    std::optional<std::filesystem::path> stagingFolder;
    // Without a container the session can still start uploads, but its listing then covers only
    // the tasks being handed over.
    if (const auto container =
            runtime::appGroupContainer(containersRoot_, configuration.sharedContainerIdentifier)) {
        stagingFolder = stagingDirectory(*container, configuration.identifier);
    }
    return std::make_shared<ProcessUploadSession>(configuration, std::move(delegate),
                                                  uploaderProgram_, std::move(stagingFolder));
}

}  // namespace quorla::rpc
