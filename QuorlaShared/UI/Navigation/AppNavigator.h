// The window's one navigation model: it holds the navigation state, turns every request to go
// somewhere into the next state through NavigationLogic, opens the URLs the application is asked
// to open, and orders the task detail's start, finish-editing and leave work so that one detail is
// left completely before the next one starts or the workspace changes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtQmlIntegration/qqmlintegration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include "AppLogic/Navigation/AppNavigationState.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkResolution.h"
#include "Runtime/TaskHandle.h"
#include "UI/Navigation/RouteValue.h"

namespace quorla::ui {

// Main thread only. C++ reads `state()`; QML reads the properties below, all notified by
// `stateChanged`. `stateChanged` follows every commit that changes the state, and every write of a
// sheet flag and every clearing of the invitation, also of an equal value. The three configuration
// members notify only when they change. No operation fails; the functions handed in may throw, and
// what they throw is dropped, so the lifecycle chain goes on.
class AppNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root creates the window's navigator.")
    Q_PROPERTY(quorla::ui::RouteValue taskList READ taskListValue NOTIFY stateChanged)
    Q_PROPERTY(
        QList<quorla::ui::RouteValue> path READ pathValues WRITE setPathValues NOTIFY stateChanged)
    Q_PROPERTY(QList<quorla::ui::RouteValue> taskDetailPath READ taskDetailPathValues WRITE
                   setTaskDetailPathValues NOTIFY stateChanged)
    // A RouteValue, or null when no task detail is shown.
    Q_PROPERTY(QVariant taskDetail READ taskDetailValue NOTIFY stateChanged)
    Q_PROPERTY(bool taskDetailPresented READ taskDetailPresented WRITE setTaskDetailPresented NOTIFY
                   stateChanged)
    Q_PROPERTY(bool listsPresented READ listsPresented WRITE setListsPresented NOTIFY stateChanged)
    Q_PROPERTY(bool newWorkspacePresented READ newWorkspacePresented WRITE setNewWorkspacePresented
                   NOTIFY stateChanged)
    // "" when no invitation waits.
    Q_PROPERTY(QString invitationToken READ invitationTokenText NOTIFY stateChanged)

public:
    using StartAction = std::function<QCoro::Task<void>()>;
    using LeaveAction = std::function<QCoro::Task<void>()>;
    using SelectListAction = std::function<QCoro::Task<void>(app_logic::TaskListRoute)>;
    using InvitationLinkHandler = std::function<void(const app_logic::InvitationLinkResolution&)>;

    // Shows `taskList` with nothing pushed, no detail, no sheet and no invitation; no origin, an
    // empty bundle identifier, no invitation handler and no task-detail lifecycle yet.
    explicit AppNavigator(app_logic::TaskListRoute taskList, QObject* parent = nullptr);

    [[nodiscard]] const app_logic::AppNavigationState& state() const { return state_; }

    // The expected origin of legacy-migration universal links, as an absolute URL text.
    [[nodiscard]] const std::optional<std::string>& legacyMigrationUniversalLinkOrigin() const {
        return legacyMigrationUniversalLinkOrigin_;
    }
    void setLegacyMigrationUniversalLinkOrigin(std::optional<std::string> origin);
    // The expected web origin of invitation links; while absent, no link is an invitation.
    [[nodiscard]] const std::optional<std::string>& invitationWebOrigin() const {
        return invitationWebOrigin_;
    }
    void setInvitationWebOrigin(std::optional<std::string> origin);
    // Also accepted as the scheme of invitation and legacy-migration links.
    [[nodiscard]] const std::string& bundleIdentifier() const { return bundleIdentifier_; }
    void setBundleIdentifier(std::string bundleIdentifier);
    // Receives every recognised invitation link, valid or not.
    void setOnInvitationLink(InvitationLinkHandler handler) {
        onInvitationLink_ = std::move(handler);
    }

    [[nodiscard]] RouteValue taskListValue() const;
    [[nodiscard]] QList<RouteValue> pathValues() const;
    [[nodiscard]] QList<RouteValue> taskDetailPathValues() const;
    [[nodiscard]] QVariant taskDetailValue() const;
    [[nodiscard]] bool taskDetailPresented() const { return state_.taskDetail.has_value(); }
    [[nodiscard]] bool listsPresented() const { return state_.listsPresented; }
    [[nodiscard]] bool newWorkspacePresented() const { return state_.newWorkspacePresented; }
    [[nodiscard]] QString invitationTokenText() const;

    // The main stack as the window's stack reports it; a task route on top opens the detail sheet
    // instead.
    void setPath(std::vector<app_logic::Route> path);
    void setPathValues(const QList<RouteValue>& path);
    // The detail's own stack, taken as given.
    void setTaskDetailPath(std::vector<app_logic::Route> path);
    void setTaskDetailPathValues(const QList<RouteValue>& path);
    // False closes the task detail; true changes nothing (only a task route opens it).
    void setTaskDetailPresented(bool presented);
    void setListsPresented(bool presented);
    void setNewWorkspacePresented(bool presented);

    // Each answers whether the state changed.
    bool navigate(const app_logic::Route& route);
    bool navigateFromTaskDetail(const app_logic::Route& route);
    void showTaskList(const app_logic::TaskListRoute& taskList);
    void goBack();
    Q_INVOKABLE void dismissTaskDetail();
    // Goes back one level when the account-link screen is on top of the active stack (the detail's
    // while a detail is shown); a sheet shown closes first.
    void completeAccountLink();
    // Forgets the pending invitation when it is `token`.
    void clearInvitation(std::string_view token);

    // Opens `url`, taken as received text: an invitation link (handed to the invitation handler,
    // the state untouched), a legacy-migration link on the configured origin or under the bundle
    // identifier's scheme, or a "quorla" route other than a join link. True when it was one of
    // them, also when it is already shown. URLs are never logged: migration links carry a grant.
    bool handleOpenURL(std::string_view url);
    // The same for QML, which hands over a URL's text.
    Q_INVOKABLE bool handleOpenURLText(const QString& url);

    // Registers the shown detail `route`: `start` runs after every earlier lifecycle step and only
    // while `route` is still the detail; the registration's leave action calls `finishEditing` at
    // once and runs `leave` after `start`. A registration still pending is replaced unrun.
    // Nothing happens when `route` is not the detail. Ends when `start` has run (or was skipped).
    QCoro::Task<void> startTaskDetail(app_logic::Route route, const void* owner,
                                      std::function<void()> finishEditing, StartAction start,
                                      LeaveAction leave);
    // Leaves the detail when `owner` registered it and it was not left yet.
    void taskDetailDidDisappear(const void* owner);
    // Leaves the detail `route`, then, after its lifecycle, selects `taskList` and closes the
    // detail, unless the detail was closed or replaced meanwhile.
    QCoro::Task<void> returnFromTaskDetail(app_logic::TaskListRoute taskList,
                                           app_logic::Route route, SelectListAction selectList);
    // Leaves the detail and ends once every lifecycle step so far has finished.
    QCoro::Task<void> finishTaskDetailBeforeChangingWorkspace();

Q_SIGNALS:
    void stateChanged();
    void legacyMigrationUniversalLinkOriginChanged();
    void invitationWebOriginChanged();
    void bundleIdentifierChanged();

private:
    // The single commit: a change of the detail runs its leave action first, while the state
    // still shows the old detail.
    void apply(app_logic::AppNavigationState next);
    // Applies `next` only when it differs; answers whether it did.
    bool applyIfChanged(app_logic::AppNavigationState next);
    void runTaskDetailLeaveAction();
    [[nodiscard]] bool showsTaskDetail(const app_logic::Route& route) const {
        return state_.taskDetail == route;
    }

    app_logic::AppNavigationState state_;
    std::optional<std::string> legacyMigrationUniversalLinkOrigin_{};
    std::optional<std::string> invitationWebOrigin_{};
    std::string bundleIdentifier_{};
    InvitationLinkHandler onInvitationLink_{};
    // Compared by identity only; absent when null.
    const void* taskDetailOwner_ = nullptr;
    std::function<void()> taskDetailLeaveAction_{};
    // The last step of the lifecycle chain; each new step awaits it first. Never cancelled.
    std::optional<runtime::TaskHandle<void>> taskDetailLifecycleTask_{};
};

}  // namespace quorla::ui
