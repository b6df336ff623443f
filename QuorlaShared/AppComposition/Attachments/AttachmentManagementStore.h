// The attachment management screen's store: one workspace's attachments as rows, largest first,
// its storage usage, thumbnails made from files already cached, and the deletion of one
// attachment through a local task action.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Core/RawValue.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

class AccountDataStore;

enum class AttachmentManagementState { loading, loaded, error };

// Main thread only; the host makes one per shown workspace, starts it and cancels it when it is
// replaced. Every signal fires only on a change. Late results (a read, a thumbnail, a deletion)
// are dropped once the store was cancelled or restarted, the user changed or a newer read began.
class AttachmentManagementStore final : public QObject {
    Q_OBJECT
    // "loading", "loaded" or "error".
    Q_PROPERTY(QString state READ stateText NOTIFY stateChanged)

public:
    // The thumbnail of an item's file when it is cached; none otherwise.
    using CachedThumbnail =
        std::function<QCoro::Task<std::optional<QImage>>(app_logic::AttachmentManagementItem)>;
    // Shows the notice of the localisation key; the flag marks an error.
    using Notice = std::function<void(std::string key, bool isError)>;

    // `accountData` is the application's and outlives the store. Nothing starts here. The usage
    // and the locked lists come from the figures each read brings with the workspace; without a
    // resolvable storage limit there is no usage.
    AttachmentManagementStore(domain::WorkspaceId workspaceId, AccountDataStore* accountData,
                              CachedThumbnail cachedThumbnail, Notice notice,
                              QObject* parent = nullptr);
    // Ends the subscription and the thumbnail loads.
    ~AttachmentManagementStore() override;

    [[nodiscard]] const domain::WorkspaceId& workspaceId() const { return workspaceId_; }
    [[nodiscard]] AttachmentManagementState state() const { return state_; }
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] const std::vector<app_logic::AttachmentManagementItem>& items() const {
        return items_;
    }
    [[nodiscard]] const std::optional<app_logic::AttachmentStorageUsage>& usage() const {
        return usage_;
    }
    // By attachment identifier.
    [[nodiscard]] const std::map<std::string, QImage>& thumbnails() const { return thumbnails_; }
    [[nodiscard]] const std::optional<std::string>& deletingId() const { return deletingId_; }

    // Begins observing the workspace's attachments and the signed-in user; ends after the first
    // read. Nothing while started.
    QCoro::Task<void> start();
    // Reads the collection again; `error` when not started or without a query or user.
    QCoro::Task<void> refresh();
    // Stops observing and loading; the rows shown stay.
    void cancel();
    // Whether a deletion of the attachment may be offered now. A locked list answers false
    // silently; a task outside the workspace or of an unknown list shows the failure notice.
    [[nodiscard]] bool beginDeletion(const std::string& attachmentId);
    // Reads again, removes the attachment from its task (queued for the server) and reads again.
    QCoro::Task<void> delete_(std::string attachmentId);

Q_SIGNALS:
    void stateChanged();
    void itemsChanged();
    void usageChanged();
    void thumbnailsChanged();
    void deletingIdChanged();

private:
    using Query = local_db::ReactiveQuery<local_db::LocalWorkspaceAttachmentCollection,
                                          local_db::LocalRepositoryReadError>;

    // The attachment a thumbnail was made for: a change of size or type drops it.
    struct ThumbnailIdentity {
        std::string attachmentId;
        double byteSize = 0;
        std::string contentType;

        bool operator==(const ThumbnailIdentity&) const = default;
    };
    struct ThumbnailLoad {
        std::uint64_t id = 0;
        ThumbnailIdentity identity;
        runtime::TaskHandle<void> task;
    };
    enum class DeletionCheck { allowed, refused, inconsistent };

    static QCoro::Task<void> startOf(QPointer<AttachmentManagementStore> store);
    static QCoro::Task<void> refreshOf(QPointer<AttachmentManagementStore> store);
    // Reads until a read begun after `readGeneration` was used, or the store moved on.
    static QCoro::Task<void> refreshAfter(QPointer<AttachmentManagementStore> store,
                                          std::uint64_t readGeneration, std::uint64_t generation,
                                          std::optional<std::string> user);
    static QCoro::Task<void> deleteOf(QPointer<AttachmentManagementStore> store,
                                      std::string attachmentId);
    static QCoro::Task<void> loadThumbnail(QPointer<AttachmentManagementStore> store,
                                           app_logic::AttachmentManagementItem item,
                                           ThumbnailIdentity identity, std::uint64_t generation,
                                           std::uint64_t loadId, runtime::CancellationToken token);

    [[nodiscard]] std::optional<std::string> readyUser() const;
    void reconnect(std::uint64_t generation);
    void observeReadyUser(std::uint64_t generation);
    void apply(local_db::LocalWorkspaceAttachmentCollection collection);
    void synchronizeThumbnails();
    void dropThumbnailLoads();
    [[nodiscard]] DeletionCheck check(
        const local_db::LocalWorkspaceAttachmentCollection& collection,
        const domain::Task& task) const;
    [[nodiscard]] bool stillCurrent(std::uint64_t generation,
                                    const std::optional<std::string>& user) const;

    void setState(AttachmentManagementState state);
    void setItems(std::vector<app_logic::AttachmentManagementItem> items);
    void setUsage(std::optional<app_logic::AttachmentStorageUsage> usage);
    void setDeletingId(std::optional<std::string> id);

    domain::WorkspaceId workspaceId_;
    AttachmentManagementState state_ = AttachmentManagementState::loading;
    std::vector<app_logic::AttachmentManagementItem> items_;
    std::optional<app_logic::AttachmentStorageUsage> usage_;
    std::map<std::string, QImage> thumbnails_;
    std::optional<std::string> deletingId_;

    AccountDataStore* accountData_;
    CachedThumbnail cachedThumbnail_;
    Notice notice_;
    std::optional<Query> query_;
    std::optional<local_db::ReactiveQuerySubscription> subscription_;
    std::map<std::string, ThumbnailLoad> loads_;
    std::map<std::string, ThumbnailIdentity> thumbnailIdentities_;
    std::optional<local_db::LocalWorkspaceAttachmentCollection> collection_;
    bool active_ = false;
    std::optional<std::string> userId_;
    std::uint64_t generation_ = 0;
    std::uint64_t readGeneration_ = 0;
    // The read generation of the last read whose result was used.
    std::uint64_t appliedRead_ = 0;
    std::uint64_t nextLoadId_ = 0;
};

}  // namespace quorla::app_composition

template <>
struct quorla::domain::RawValues<quorla::app_composition::AttachmentManagementState> {
    using enum quorla::app_composition::AttachmentManagementState;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_composition::AttachmentManagementState>>({
            {loading, "loading"},
            {loaded, "loaded"},
            {error, "error"},
        });
};
