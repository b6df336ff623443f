// The share extension's destinations read live from the cloud documents: the shared user, each
// workspace the user document names and that workspace's active lists.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "AppLogic/ShareExtraction/ShareExtractionDataReader.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"
#include "FirebaseAdapters/DocumentClient/FirestoreSyncTransport.h"

namespace quorla::firebase_adapters {

// Listens to "users/{user}", and for every workspace the user names to "workspaces/{workspace}"
// and to its lists whose "recordState" is "ACTIVE". Each snapshot is handled on a later turn of the
// loop, and only while its watch (and, for a workspace's listeners, its subscription) is still the
// current one. A complete picture (the user, then each named workspace with the user's membership
// and its lists) is published whenever an accepted snapshot completes or changes it, in the user
// document's order; failures are elements, and the stream ends only through stop(), a later
// watch() or the reader's destruction, which ends the watch as stop() does. A list document that
// does not read is left out without notice. Main thread only; made by make(), as snapshots hold it
// weakly.
class ShareExtractionFirestoreReader final
    : public app_logic::ShareExtractionDataReader,
      public std::enable_shared_from_this<ShareExtractionFirestoreReader> {
public:
    [[nodiscard]] static std::shared_ptr<ShareExtractionFirestoreReader> make(
        std::shared_ptr<const FirestoreSyncTransport> transport);

    ~ShareExtractionFirestoreReader() override;
    ShareExtractionFirestoreReader(const ShareExtractionFirestoreReader&) = delete;
    ShareExtractionFirestoreReader& operator=(const ShareExtractionFirestoreReader&) = delete;

    [[nodiscard]] app_logic::ShareExtractionDataStream watch(domain::UserId userID) override;
    void stop() override;

private:
    using Registration = std::unique_ptr<FirestoreSyncListenerRegistration>;
    using DocumentResult = std::expected<FirestoreSyncDocumentSnapshot, FirestoreSyncError>;
    using QueryResult = std::expected<FirestoreSyncQuerySnapshot, FirestoreSyncError>;

    explicit ShareExtractionFirestoreReader(
        std::shared_ptr<const FirestoreSyncTransport> transport);

    void onUserSnapshot(const DocumentResult& result, const domain::UserId& userID);
    void subscribe(const domain::WorkspaceId& workspaceId, const domain::UserId& userID);
    // Whether a workspace listener's snapshot still belongs to the current watch and subscription.
    [[nodiscard]] bool isCurrent(std::uint64_t watch, const domain::WorkspaceId& workspaceId,
                                 std::uint64_t subscription) const;
    void onWorkspaceSnapshot(const DocumentResult& result, const domain::WorkspaceId& workspaceId,
                             const domain::UserId& userID);
    void onListsSnapshot(const QueryResult& result, const domain::WorkspaceId& workspaceId);
    void unsubscribe(const domain::WorkspaceId& workspaceId);
    void publish();
    void deliver(app_logic::ShareExtractionDataFailure failure);

    std::shared_ptr<const FirestoreSyncTransport> transport_;
    std::optional<domain::User> user_;
    // Each workspace with its document's figures; its lists are those of `lists_`.
    std::unordered_map<domain::WorkspaceId, app_logic::ShareExtractionWorkspace> workspaces_;
    std::unordered_map<domain::WorkspaceId, std::vector<domain::List>> lists_;
    // The workspace document listener, then the lists query listener.
    std::unordered_map<domain::WorkspaceId, std::array<Registration, 2>> registrations_;
    Registration userRegistration_;
    std::optional<app_logic::ShareExtractionDataStream::Continuation> continuation_;
    std::uint64_t generation_ = 0;
    std::uint64_t nextSubscriptionGeneration_ = 0;
    std::unordered_map<domain::WorkspaceId, std::uint64_t> subscriptionGenerations_;
};

}  // namespace quorla::firebase_adapters
