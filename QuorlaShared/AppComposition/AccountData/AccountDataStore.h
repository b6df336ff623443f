// The application's observable account state, mirrored from the account data controller, and the
// controller through which screens select, read and write.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUuid>

#include "AppLogic/AccountData/AccountDataState.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {
class AccountDataController;
class AttachmentCacheUsageRefreshing;
class ProductAnalyticsReporting;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

// Main thread only. Takes over the controller's `onStateChange` and `onListDeletionLimitExceeded`
// (replacing earlier callbacks; both hold the store weakly): every publication is mirrored, with a
// list move being saved laid over it, and each signal fires only on a real change. Whenever the
// account and workspace shown change, the attachment cache's usage figures are refreshed for them;
// every new sync failure is reported to the analytics.
class AccountDataStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 listDeletionLimitNoticeRevision READ listDeletionLimitNoticeRevision NOTIFY
                   listDeletionLimitNoticeRevisionChanged)

public:
    // Without a refresher, the attachment cache's effects port refreshes usage when it can.
    explicit AccountDataStore(
        std::shared_ptr<app_logic::AccountDataController> controller,
        std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics = nullptr,
        std::shared_ptr<app_logic::AttachmentCacheUsageRefreshing> attachmentCacheUsage = nullptr,
        QObject* parent = nullptr);
    ~AccountDataStore() override;

    [[nodiscard]] const app_logic::AccountDataState& state() const { return state_; }
    // Raised by one (wrapping) for each list deletion the server refused for its task limit.
    [[nodiscard]] std::int64_t listDeletionLimitNoticeRevision() const {
        return listDeletionLimitNoticeRevision_;
    }
    [[nodiscard]] const std::shared_ptr<app_logic::AccountDataController>& controller() const {
        return controller_;
    }
    [[nodiscard]] const std::shared_ptr<app_logic::ProductAnalyticsReporting>& analytics() const {
        return analytics_;
    }
    void setAnalytics(std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics);

    [[nodiscard]] app_logic::AccountDataScreenState screenState(bool authenticated) const;

    QCoro::Task<void> start();
    QCoro::Task<void> stop();
    QCoro::Task<void> retry();

    // Calls `receive` with whether the user has created a task, first at once and again after
    // every change; a failed read counts as false. Returns at once without an open session for
    // the user, otherwise when the token is cancelled.
    QCoro::Task<void> observeUserCreatedTaskExists(domain::UserId userID,
                                                   std::function<void(bool)> receive,
                                                   runtime::CancellationToken token);

    // Shows the moved list (carrying its new order key) while its move is saved: none, and
    // nothing changes, unless the list is one of the workspace shown. A caller whose save fails
    // ends the presentation; one whose save succeeds marks it saved, refreshes the controller's
    // local state and ends it once that read was published.
    [[nodiscard]] std::optional<QUuid> beginListMovePresentation(const domain::List& list);
    // From now on, the presentation ends by itself with a state read after this moment or one
    // that already carries the saved order key. Another identifier changes nothing.
    void markListMoveSaved(const QUuid& id, const domain::List& list);
    // Shows the controller's latest state again. Another identifier changes nothing.
    void endListMovePresentation(const QUuid& id);

Q_SIGNALS:
    void stateChanged();
    void listDeletionLimitNoticeRevisionChanged();

private:
    struct ListMovePresentation {
        QUuid id;
        domain::UserId userID;
        domain::List list;
        std::optional<std::uint64_t> savedAfterReadGeneration;
    };

    void receiveControllerState(const app_logic::AccountDataState& incoming);
    // The state the presentation leaves of the incoming one; clears a presentation that no longer
    // fits it.
    [[nodiscard]] app_logic::AccountDataState presented(
        const app_logic::AccountDataState& incoming);
    void refreshAttachmentCacheUsage(const app_logic::AttachmentCacheScope& scope);
    void reportSyncFailure(app_logic::AccountDataSyncFailure failure) const;
    void raiseListDeletionLimitNoticeRevision();
    void setState(app_logic::AccountDataState state);

    std::shared_ptr<app_logic::AccountDataController> controller_;
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics_;
    std::shared_ptr<app_logic::AttachmentCacheUsageRefreshing> attachmentCacheUsage_;
    app_logic::AccountDataState state_;
    app_logic::AccountDataState sourceState_;
    std::int64_t listDeletionLimitNoticeRevision_ = 0;
    std::uint64_t attachmentCacheScopeRevision_ = 0;
    std::optional<ListMovePresentation> listMovePresentation_;
};

}  // namespace quorla::app_composition
