// Fakes of the effect ports the initial sync calls: the attachment-cache evictions and the
// cleanup of a lost workspace's artifacts.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Records each effect as "attachment:<workspace>/<attachment>" or "reconcile:<workspace>". A call
// fails while `failing` is set, or when it is the one numbered `failingCall` (from 0): with `busy`,
// or by throwing when `throwing` is set. Main thread only.
class FakeEvictionEffects final : public AttachmentCacheEvictionEffectPort {
public:
    std::vector<std::string> effects;
    bool failing = false;
    std::optional<std::size_t> failingCall;
    bool throwing = false;

    QCoro::Task<AttachmentCacheEvictionEffectResult> reconcileWorkspace(
        domain::UserId, domain::WorkspaceId workspaceId) override {
        effects.push_back("reconcile:" + workspaceId.value);
        co_return answer();
    }
    QCoro::Task<AttachmentCacheEvictionEffectResult> invalidateAttachment(
        domain::UserId, domain::WorkspaceId workspaceId,
        domain::AttachmentId attachmentId) override {
        effects.push_back("attachment:" + workspaceId.value + "/" + attachmentId.value);
        co_return answer();
    }

private:
    [[nodiscard]] AttachmentCacheEvictionEffectResult answer() const {
        if (!failing && failingCall != effects.size() - 1) {
            return {};
        }
        if (throwing) {
            throw std::runtime_error("eviction effect failure");
        }
        return std::unexpected(
            AttachmentCacheEvictionEffectError{AttachmentCacheEvictionEffectError::Reason::busy});
    }
};

// How the fake cleanup answers for one workspace.
enum class FakeCleanupOutcome { success, failedOperation, thrown };

// Records the purged workspaces in order and answers each as `outcomes` says (success when not
// listed). While `held` is set, a purge waits until `release()`. Main thread only.
class FakeArtifactCleanup final : public WorkspaceAccessArtifactCleanupPort {
public:
    std::vector<std::string> purged;
    std::map<std::string, FakeCleanupOutcome> outcomes;
    bool held = false;

    void release() {
        held = false;
        std::exchange(gate_, runtime::Promise<void>()).resolve();
    }

    QCoro::Task<WorkspaceArtifactCleanupResult> purgeWorkspaceArtifacts(
        domain::UserId, domain::WorkspaceId workspaceId) override {
        purged.push_back(workspaceId.value);
        if (held) {
            auto released = gate_.wait();
            co_await std::move(released);
        }
        const auto found = outcomes.find(workspaceId.value);
        const auto outcome = found == outcomes.end() ? FakeCleanupOutcome::success : found->second;
        if (outcome == FakeCleanupOutcome::thrown) {
            throw std::runtime_error("purge failed");
        }
        if (outcome == FakeCleanupOutcome::failedOperation) {
            co_return WorkspaceArtifactCleanupResult{{WorkspaceArtifactCleanupOperation::cache}};
        }
        co_return WorkspaceArtifactCleanupResult{};
    }

private:
    runtime::Promise<void> gate_;
};

}  // namespace quorla::app_logic::testing
