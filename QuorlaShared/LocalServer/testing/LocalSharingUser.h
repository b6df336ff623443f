// One user of a local server for the sharing tests: a signed-in client made of the client's real
// parts, bootstrapped, linked to the test identity unless told otherwise, with the client's
// sharing calls and sharing stores over its task service transport.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "AppComposition/WorkspaceSharing/WorkspaceSharingRPC.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalServer/testing/LocalClientSession.h"
#include "LocalServer/testing/LocalServerClient.h"

namespace quorla::local_server::testing {

class InProcessLocalServer;

// Main thread only.
struct LocalSharingUser {
    // Links the test identity's user `name` unless `linked` is false.
    LocalSharingUser(const InProcessLocalServer& server, const std::string& name,
                     bool linked = true);
    // The same for a server on these ports (the program as a process).
    LocalSharingUser(std::uint16_t port, std::uint16_t documentsPort, const std::string& name,
                     bool linked = true);

    // The client's sharing store for one workspace of the user (none: one still to be made or
    // joined), over an attempt store of its own; no image is ever uploaded.
    [[nodiscard]] std::unique_ptr<app_composition::WorkspaceSharingStore> sharingStore(
        std::optional<domain::WorkspaceId> workspaceId = std::nullopt,
        std::optional<domain::MembershipProfile> profile = std::nullopt, std::string name = {});

    // The workspace as the user's device holds it; none without a session or such a workspace.
    [[nodiscard]] std::optional<domain::Workspace> deviceWorkspace(const std::string& id) const;

    LocalServerClient client;
    std::string uid;
    std::shared_ptr<app_composition::WorkspaceSharingRPC> remote;
    std::optional<LocalClientSession> session;
};

// A new profile of the display name and the first emoji candidate, as the sharing calls send it.
[[nodiscard]] app_logic::WorkspaceProfileUpdateSource emojiProfileSource(const std::string& name);

}  // namespace quorla::local_server::testing
