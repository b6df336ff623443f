// A sharing store over a held remote, attempt port and image upload, with a pinned emoji draw.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppComposition/testing/FakeWorkspaceProfileUpdateAttemptPort.h"
#include "AppComposition/testing/WorkspaceSharing/FakeProfileImageUpload.h"
#include "AppLogic/testing/Analytics/RecordingProductAnalytics.h"
#include "AppLogic/testing/WorkspaceSharing/FakeWorkspaceSharingRemote.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition::testing {

inline const domain::WorkspaceId kSharingWorkspace{"workspace-1"};

struct WorkspaceSharingStoreSetup {
    std::optional<domain::WorkspaceId> workspaceId = kSharingWorkspace;
    std::optional<domain::WorkspaceKind> workspaceKind = domain::WorkspaceKind::shared;
    std::optional<domain::MembershipProfile> profile{};
    std::string name = "Team";
    bool compressAttachmentImages = false;
    // In place of the held attempt port, such as the real store over a keychain.
    std::shared_ptr<WorkspaceProfileUpdateAttemptPort> attempts{};
};

// Draw n (from 0) picks the emoji candidate n modulo 6; operation ids are "operation-1",
// "operation-2" and so on. Calls still waiting at the end are failed before the store goes, so
// no operation is left suspended.
class WorkspaceSharingStoreHarness {
public:
    explicit WorkspaceSharingStoreHarness(WorkspaceSharingStoreSetup setup = {})
        : store(std::make_unique<WorkspaceSharingStore>(
              std::move(setup.workspaceId), setup.workspaceKind, std::move(setup.profile),
              std::move(setup.name), setup.compressAttachmentImages, remote,
              setup.attempts ? setup.attempts : attempts,
              [linked = linkedAccount] { return *linked; },
              [issued = issuedOperations] {
                  return sync::LocalOperationId{"operation-" + std::to_string(++*issued)};
              },
              FakeProfileImageUpload::uploadOf(images), FakeProfileImageUpload::cancelOf(images),
              analytics,
              [draws = draws] { return (static_cast<double>((*draws)++ % 6) + 0.5) / 6; })) {}

    WorkspaceSharingStoreHarness(const WorkspaceSharingStoreHarness&) = delete;
    WorkspaceSharingStoreHarness& operator=(const WorkspaceSharingStoreHarness&) = delete;

    ~WorkspaceSharingStoreHarness() {
        const auto ended = std::make_exception_ptr(std::runtime_error("test ended"));
        remote->failWaiting(ended);
        attempts->failWaiting(ended);
        images->uploads.failWaiting(ended);
        runtime::runUntilIdle();
    }

    // The emoji of draw `index`.
    static std::string drawnEmoji(std::int64_t index) {
        return std::string(domain::MembershipProfileLogic::emojiCandidates[index % 6]);
    }

    std::shared_ptr<std::int64_t> draws = std::make_shared<std::int64_t>(0);
    std::shared_ptr<std::int64_t> issuedOperations = std::make_shared<std::int64_t>(0);
    // What `hasLinkedAccount` answers.
    std::shared_ptr<bool> linkedAccount = std::make_shared<bool>(true);
    std::shared_ptr<app_logic::testing::FakeWorkspaceSharingRemote> remote =
        std::make_shared<app_logic::testing::FakeWorkspaceSharingRemote>();
    std::shared_ptr<FakeWorkspaceProfileUpdateAttemptPort> attempts =
        std::make_shared<FakeWorkspaceProfileUpdateAttemptPort>();
    std::shared_ptr<FakeProfileImageUpload> images = std::make_shared<FakeProfileImageUpload>();
    std::shared_ptr<app_logic::testing::RecordingProductAnalytics> analytics =
        std::make_shared<app_logic::testing::RecordingProductAnalytics>();
    std::unique_ptr<WorkspaceSharingStore> store;
};

}  // namespace quorla::app_composition::testing
