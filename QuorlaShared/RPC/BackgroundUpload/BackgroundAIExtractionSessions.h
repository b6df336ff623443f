// The process's registry of background AI upload sessions: it names and creates them, stages and
// starts uploads, hears when tasks end, and removes staging files that no task owns any more.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "RPC/BackgroundUpload/BackgroundTransferService.h"
#include "RPC/BackgroundUpload/BackgroundUploadSource.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {
class ClientMetadataProviding;
class IDTokenProvider;
}  // namespace quorla::app_logic

namespace quorla::rpc {

// The settings of a new session: `identifier`, the group as shared container, 70 s request and
// 1800 s resource time-out.
[[nodiscard]] BackgroundSessionConfiguration makeBackgroundConfiguration(
    std::string_view identifier, std::string_view appGroupID);

// One per process, made by the composition root, used on the main thread only (no locks). It
// delegates for every session it makes and keeps, in memory only: the sessions and the container
// each was made with, the completion handlers of wake-ups, the sessions this process owns (used
// for its own uploads or clean-up; never invalidated) and the staging files written but not yet
// handed to a task.
class BackgroundAIExtractionSessions final
    : public BackgroundTransferDelegate,
      public std::enable_shared_from_this<BackgroundAIExtractionSessions> {
public:
    // Group containers are found under `containersRoot` (runtime::appGroupContainersRoot() in the
    // application).
    [[nodiscard]] static std::shared_ptr<BackgroundAIExtractionSessions> create(
        BackgroundTransferService& service, std::filesystem::path containersRoot);

    // The group's container; none when the identifier names none.
    [[nodiscard]] std::optional<std::filesystem::path> groupContainer(
        std::string_view appGroupID) const;

    // The session named `identifier`, made on first request with `container` recorded for it;
    // later requests return it and ignore their container.
    std::shared_ptr<BackgroundUploadSession> session(const std::string& identifier,
                                                     std::string_view appGroupID,
                                                     const std::filesystem::path& container);

    // Owns the source's session, writes `body` off the main thread to a new 0600 staging file
    // named by a random upper-case UUID and ".bin" (atomically), reads the metadata, obtains an ID
    // token without refresh and starts a task sending the file to `host` (makeUploadRequest).
    // Throws the errors of directory creation and writing, of the metadata provider and of the
    // token request, and runtime::CancellationError when `cancellation` fired meanwhile; a failure
    // after the write deletes the file again. Once the task has started nothing fails.
    QCoro::Task<void> upload(std::string body, std::string host,
                             std::shared_ptr<app_logic::IDTokenProvider> idTokenProvider,
                             std::shared_ptr<const app_logic::ClientMetadataProviding> metadata,
                             std::string appGroupID, std::filesystem::path container,
                             BackgroundUploadSource source,
                             runtime::CancellationToken cancellation);

    // A wake-up of the session `identifier`: calls `completion` at once when the identifier is
    // neither source's session of the group or the group has no container; otherwise keeps it
    // (replacing an earlier one) for the end of the wake-up and makes the session without owning
    // it, so it is invalidated then.
    void reconnect(const std::string& identifier, std::string_view appGroupID,
                   std::function<void()> completion);

    // Owns the source's session and deletes every entry of its staging folder that is neither
    // staged when the folder has been listed (its write's temporary included) nor named by one of
    // its tasks. The listing and the deletions run off the main thread. Creates no folder and
    // reports nothing.
    QCoro::Task<void> removeUnusedFiles(std::string appGroupID, BackgroundUploadSource source);

    // Deletes the staging file that the task's description names, whatever the upload's outcome.
    void taskDidComplete(BackgroundUploadSession& session,
                         const std::optional<std::string>& taskDescription) override;

    // Calls the wake-up's completion handler, after invalidating and forgetting a session this
    // process does not own. Nothing happens without a stored handler.
    void didFinishEvents(BackgroundUploadSession& session) override;

    [[nodiscard]] const std::set<std::string>& ownedSessions() const noexcept {
        return ownedSessions_;
    }
    [[nodiscard]] const std::set<std::filesystem::path>& staging() const noexcept {
        return staging_;
    }

private:
    BackgroundAIExtractionSessions(BackgroundTransferService& service,
                                   std::filesystem::path containersRoot);

    void discardStaged(const std::filesystem::path& file);
    // True for a staged file and for the temporary that its write goes through (its name with a
    // suffix).
    [[nodiscard]] bool isStaged(const std::filesystem::path& entry) const;

    BackgroundTransferService& service_;
    std::filesystem::path containersRoot_;
    std::map<std::string, std::shared_ptr<BackgroundUploadSession>> sessions_;
    std::map<std::string, std::function<void()>> completions_;
    std::map<std::string, std::filesystem::path> containers_;
    std::set<std::string> ownedSessions_;
    std::set<std::filesystem::path> staging_;
};

}  // namespace quorla::rpc
