// What background AI uploads need of the platform: named sessions whose uploads go on after the
// process that started them has ended, with staging files in the group container.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

namespace quorla::rpc {

// A POST sent by an upload task; its body is the task's file.
struct BackgroundUploadRequest {
    std::string url;
    // Longest wait for any progress of the transfer.
    double timeoutSeconds = 0;
    // In the order they are set; names are distinct.
    std::vector<std::pair<std::string, std::string>> headers;

    bool operator==(const BackgroundUploadRequest&) const = default;
};

// A session's settings. Uploads run without cookies, cache or scheduling discretion.
struct BackgroundSessionConfiguration {
    std::string identifier;
    // The application group whose container holds the session's staging files.
    std::string sharedContainerIdentifier;
    // Longest wait for any progress of a transfer.
    double timeoutIntervalForRequest = 0;
    // Longest time one upload may take in all.
    double timeoutIntervalForResource = 0;

    bool operator==(const BackgroundSessionConfiguration&) const = default;
};

// One named session. Main thread only.
class BackgroundUploadSession {
public:
    virtual ~BackgroundUploadSession() = default;

    // The configuration's identifier; none for a session made without one.
    [[nodiscard]] virtual std::optional<std::string> identifier() const = 0;

    // Creates an upload task that sends `file` as the body of `request`, with `description` as
    // its description, and starts it. Never fails: a task that cannot run ends at once.
    virtual void startUploadTask(const BackgroundUploadRequest& request,
                                 const std::filesystem::path& file, std::string description) = 0;

    // The descriptions of the session's current tasks (none for a task without one).
    [[nodiscard]] virtual QCoro::Task<std::vector<std::optional<std::string>>>
    taskDescriptions() = 0;

    // Lets the running tasks finish, then the session ends; it starts nothing more.
    virtual void finishTasksAndInvalidate() = 0;
};

// Receives a session's events on the main thread.
class BackgroundTransferDelegate {
public:
    virtual ~BackgroundTransferDelegate() = default;

    // A task of `session` ended, whatever its outcome.
    virtual void taskDidComplete(BackgroundUploadSession& session,
                                 const std::optional<std::string>& taskDescription) = 0;

    // Every event of a wake-up of `session` has been delivered.
    virtual void didFinishEvents(BackgroundUploadSession& session) = 0;
};

// Makes sessions. Main thread only.
class BackgroundTransferService {
public:
    virtual ~BackgroundTransferService() = default;

    // A session with `configuration` whose events go to `delegate` while it lives.
    [[nodiscard]] virtual std::shared_ptr<BackgroundUploadSession> makeSession(
        const BackgroundSessionConfiguration& configuration,
        std::weak_ptr<BackgroundTransferDelegate> delegate) = 0;
};

}  // namespace quorla::rpc
