// Which task documents each commit of the account driver touched, so that a check of the stray
// task documents (StrayTaskDocuments) and a live read of a list's tasks look again at those alone:
// the writer's own triggers note every task whose stored document, task row, child rows or outbox
// entries a statement wrote, and the driver hands each commit's notes to every follower of the
// workspace.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/Reads/TouchedTasks.h"
#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {

struct TouchedTaskDocument {
    domain::WorkspaceId workspaceId;
    std::string documentId;

    bool operator==(const TouchedTaskDocument&) const = default;
};

// Makes the writer note the tasks its statements touch, through temporary triggers of its own
// (noted and rolled back with each transaction); false, making nothing, while the file lacks one
// of the tables it follows. Inside a transaction of the writer; again does nothing.
[[nodiscard]] bool noteTouchedTaskDocuments(SqlConnection& writer);
// The tasks noted since the last call, which it forgets, a task noted twice apart named twice;
// inside the writer's transaction.
[[nodiscard]] std::vector<TouchedTaskDocument> takeTouchedTaskDocuments(SqlConnection& writer);

using local_db::UncheckedTaskDocuments;

// Thread-safe.
class TouchedTaskDocumentLog {
public:
    // The documents of one workspace that its follower has not checked yet.
    class Follower final : public local_db::TouchedTaskFollower {
    public:
        explicit Follower(domain::WorkspaceId workspaceId) : workspaceId_(std::move(workspaceId)) {}

        [[nodiscard]] UncheckedTaskDocuments take() override;
        void uncheckAll() override;

    private:
        friend class TouchedTaskDocumentLog;
        void add(const std::vector<TouchedTaskDocument>& touched);

        const domain::WorkspaceId workspaceId_;
        std::mutex lock_;
        UncheckedTaskDocuments unchecked_;
    };

    // Past this many unchecked documents a follower checks every one.
    static constexpr std::size_t kMostUncheckedDocuments = 10'000;

    // A follower of the workspace, which starts with every document unchecked; it stops following
    // when it goes.
    [[nodiscard]] std::shared_ptr<Follower> follow(const domain::WorkspaceId& workspaceId);
    // After a commit: its touched documents reach each follower of their workspace.
    void record(const std::vector<TouchedTaskDocument>& touched);
    // After changes no one can name (another process's): every document of every follower.
    void recordAll();

private:
    // The followers still alive, those gone dropped.
    std::vector<std::shared_ptr<Follower>> followers();

    std::mutex lock_;
    std::vector<std::weak_ptr<Follower>> followers_;
};

}  // namespace quorla::persistence
