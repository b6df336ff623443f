// What one run of the local server is told: where it keeps its data, where it listens, the cloud
// project it stands in for and the client versions it serves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Domain/Task/CompletedTaskExpirationInput.h"
#include "LocalServer/Store/ServerStore.h"
#include "LocalServer/Wire/LoopbackPeerOwner.h"

namespace quorla::local_server {

// Clients below `minimumAppVersion` (Semantic Versioning) are told to update at `storeURL` (an
// https address).
struct ClientUpdatePolicy {
    std::string minimumAppVersion;
    std::string storeURL;

    bool operator==(const ClientUpdatePolicy&) const = default;
};

// The address support requests go to, the build's own (QUORLA_SUPPORT_EMAIL), as the app's texts
// name it.
[[nodiscard]] std::string defaultSupportEmail();

// The attachment storage of one workspace unless the settings say otherwise: 5 GiB.
inline constexpr std::int64_t kDefaultWorkspaceAttachmentStorageBytes = 5LL * 1024 * 1024 * 1024;

struct LocalServerSettings {
    std::filesystem::path dataFolder;
    // The HTTP port (task service, identity); 0 for any free one.
    std::uint16_t port = 0;
    // The documents' gRPC port; by default the HTTP port + 1, or any free one when that is 0.
    std::optional<std::uint16_t> documentsPort;
    // The public assets' HTTP port (the avatar images); by default the HTTP port + 2, or any free
    // one when that is 0.
    std::optional<std::uint16_t> assetsPort;
    // The project, database and API key of the cloud configuration the clients are given.
    std::string projectId = "quorla-local";
    std::string databaseId = "(default)";
    std::string apiKey = "quorla-local";
    // The one client the sign-in page signs in for: the Google client id of that configuration.
    std::string signInClientId = "quorla-local";
    // Who made the peer's end of a connection: the sign-in page and its token exchange serve each
    // user of the computer with that user's own people, and the listeners of a user give way
    // before those of another who holds fewer. The kernel's socket tables; tests give another.
    PeerOwnerLookup peerOwner = &loopbackPeerOwner;
    std::optional<ClientUpdatePolicy> clientUpdatePolicy;
    // Whether support requests are kept in the data folder, where nobody reads them: the tests'
    // servers alone. Otherwise they are refused as undeliverable, naming `supportEmail`, so that
    // the user writes there instead of believing them sent.
    bool acceptsSupportRequests = false;
    // Whether the identity takes the test provider (TestIdentity.h): for tests and local use
    // only, never for the app's own runs.
    bool testIdentity = false;
    // The origin invitation links are made on ("<origin>/i?code=<token>"): the invitation origin
    // of the runtime configuration the app reads. An https origin in canonical form, as the app
    // takes no other link; none refuses to make invitations.
    std::optional<std::string> invitationOrigin;
    std::string supportEmail = defaultSupportEmail();
    // How long workspaces keep completed tasks before the purge may remove them; unlimited, as the
    // workspace documents carry no retention and the client's purge assumes none.
    domain::RetentionDaysLimit completedTaskRetention = domain::RetentionDaysLimit::unlimited();
    StoreLimits storeLimits;
    // The attachment storage of one workspace, in bytes; files are up to 20 MiB of any type.
    std::int64_t workspaceAttachmentStorageBytes = kDefaultWorkspaceAttachmentStorageBytes;
    // Listen streams open at once, and of one account (each at least 1). The app opens two for its
    // user and four for each workspace, so an account of 15 workspaces fits. A new stream always
    // gets a place: past either cap another ends with RESOURCE_EXHAUSTED, which the app listens
    // again after (ListenSlots: the account's oldest, else one of whoever holds the most, counted
    // by account and by the user who made the connection, as accounts cost nothing).
    std::size_t maxListenStreams = 256;
    std::size_t maxListenStreamsPerAccount = 64;
    // What a listener may leave unsent, the page of its opening answer included (the opening is
    // read a page at a time as the client takes it), before it is ended with RESOURCE_EXHAUSTED:
    // a client that stops reading is never buffered without limit.
    std::size_t maxListenPendingBytes = 16 * 1024 * 1024;
    // What all listeners may leave unsent together; past it the one holding the most is ended
    // with RESOURCE_EXHAUSTED, so that many slow clients do not add up beyond it.
    std::size_t maxListenUnsentBytes = 32 * 1024 * 1024;
};

// The default data folder: "$XDG_DATA_HOME/quorla-local-server", with "~/.local/share" when
// XDG_DATA_HOME is unset, empty or relative. None without a usable HOME either.
[[nodiscard]] std::optional<std::filesystem::path> defaultDataFolder();

// The invitation origin a runtime configuration names when invitation links can be made on it: a
// web origin in canonical form with the https scheme; none otherwise.
[[nodiscard]] std::optional<std::string> invitationOriginOf(
    const std::optional<std::string>& configured);

// Whether the client would accept the policy in an update answer: a Semantic Versioning 2.0.0
// version of at most 64 UTF-16 units and an absolute https URL with a host.
[[nodiscard]] bool isValidClientUpdatePolicy(const ClientUpdatePolicy& policy);

}  // namespace quorla::local_server
