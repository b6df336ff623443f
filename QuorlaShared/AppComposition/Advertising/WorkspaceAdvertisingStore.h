// Whether advertisements show in the workspace in scope: once a live count of it has passed the
// threshold, the workspace is marked for good, and ads show unless it is ad-free.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>

#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"

namespace quorla::app_composition {

class WorkspaceAdvertisingStorage;

// Main thread only. Follows one user's workspace at a time: its stored mark, the ad-free input and
// the count query given with the scope. The storage is written once, when the count first passes
// the threshold. Reads of the query land in any order; a read that fails, or that lands after the
// scope changed or the store went, is dropped. The change callback may come on any thread.
class WorkspaceAdvertisingStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shouldShowAds READ shouldShowAds NOTIFY shouldShowAdsChanged)

public:
    using CountQuery = local_db::ReactiveQuery<std::int64_t, local_db::LocalRepositoryReadError>;

    explicit WorkspaceAdvertisingStore(std::shared_ptr<WorkspaceAdvertisingStorage> storage,
                                       QObject* parent = nullptr);
    // Ends the query's change registration.
    ~WorkspaceAdvertisingStore() override;

    [[nodiscard]] bool shouldShowAds() const { return shouldShowAds_; }

    // Without a user or a workspace, leaves the scope (stop()). A new pair enters that scope,
    // reading its mark; the same pair keeps the mark, the count and the query it has. The ad-free
    // input is taken either way. A query is installed only while none is: it is subscribed to and
    // read, and read again on every change; another query for an unchanged scope is ignored.
    void update(const std::optional<domain::UserId>& userID,
                const std::optional<domain::WorkspaceId>& workspaceID, bool hasAdFree,
                const std::optional<CountQuery>& countQuery);
    // Leaves the scope: the query's registration ends, results still on their way are dropped,
    // and no ads show.
    void stop();

Q_SIGNALS:
    void shouldShowAdsChanged();

private:
    void refreshDecision();
    static void startRead(QPointer<WorkspaceAdvertisingStore> store, CountQuery query,
                          std::uint64_t generation);
    void setShouldShowAds(bool value);

    bool shouldShowAds_ = false;
    std::shared_ptr<WorkspaceAdvertisingStorage> storage_;
    std::optional<domain::UserId> userID_;
    std::optional<domain::WorkspaceId> workspaceID_;
    bool hasAdFree_ = false;
    bool thresholdExceeded_ = false;
    std::int64_t currentCount_ = 0;
    std::optional<CountQuery> query_;
    std::optional<local_db::ReactiveQuerySubscription> subscription_;
    // Raised by every stop(); wraps.
    std::uint64_t scopeGeneration_ = 0;
};

}  // namespace quorla::app_composition
