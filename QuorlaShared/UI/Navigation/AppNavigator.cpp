/*
 * Holds the app's navigation state and changes it mostly by having NavigationLogic compute a next
 * state, which apply then compares, stores and signals. Links take the same road once
 * handleOpenURL has turned them into a route. Beside the state runs a chain of asynchronous steps
 * for the open task detail: start, leave and return each wait for an earlier step before doing
 * their work. The newest step is kept in taskDetailLifecycleTask_, and the leave action waits in
 * taskDetailLeaveAction_ until the detail changes, its view disappears or a caller ends it.
 */
#include "UI/Navigation/AppNavigator.h"

#include <ranges>
#include <utility>
#include <variant>

#include <QPointer>

#include "AppLogic/LegacyMigration/LegacyMigrationRouteLogic.h"
#include "AppLogic/Navigation/NavigationLogic.h"
#include "AppLogic/Navigation/RouteLogic.h"
#include "AppLogic/WorkspaceSharing/InvitationLinkLogic.h"
#include "RPCContract/Common/UrlPartText.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::ui {
namespace {

using app_logic::AppNavigationState;
using app_logic::Route;
using app_logic::TaskListRoute;

QList<RouteValue> routeValuesOf(const std::vector<Route>& routes) {
    QList<RouteValue> values;
    values.reserve(static_cast<qsizetype>(routes.size()));
    for (const Route& route : routes) {
        values.append(RouteValue(route));
    }
    return values;
}

std::vector<Route> routesOfValues(const QList<RouteValue>& values) {
    std::vector<Route> routes;
    routes.reserve(static_cast<std::size_t>(values.size()));
    for (const RouteValue& value : values) {
        routes.push_back(value.route());
    }
    return routes;
}

// A first-list link may name its list as "list" (the older form) instead of "listId". Items are
// read as RouteLogic reads them: split at "&" and each at its first "=", names and values
// percent-decoded, no "=" meaning no value.
TaskListRoute withNavigatorListItem(TaskListRoute route, std::string_view url) {
    // A URL that does not parse or has no query leaves the route on the first list.
    const auto parts = rpc_contract::parseUrlParts(url);
    if (!parts || !parts->query) {
        return route;
    }
    std::optional<std::string> list;
    bool listFound = false;
    for (const std::string_view item : rpc_contract::splitUrlText(*parts->query, '&')) {
        const std::size_t equals = item.find('=');
        const std::string name = rpc_contract::percentDecoded(item.substr(0, equals));
        // "listId" wins wherever it stands, even after a "list" already read, so the route goes
        // back as it came.
        if (name == "listId") {
            return route;
        }
        // Only the first "list" counts, with or without a value: "list&list=a" selects nothing,
        // "list=a&list=b" selects a, and "list=" selects a list with an empty id.
        if (name == "list" && !listFound) {
            listFound = true;
            if (equals != std::string_view::npos) {
                list = rpc_contract::percentDecoded(item.substr(equals + 1));
            }
        }
    }
    if (list) {
        route.selection = TaskListRoute::List{std::move(*list)};
    }
    return route;
}

// The route that `url` names as an application route URL; none for a URL that is not one, and for
// a join link, which only the invitation road takes.
std::optional<Route> navigatorApplicationRoute(std::string_view url) {
    auto route = app_logic::RouteLogic::route(url);
    if (!route || std::holds_alternative<app_logic::JoinWorkspaceRoute>(*route)) {
        return std::nullopt;
    }
    // The older "list" form matters only where RouteLogic found no particular list, so other
    // selections skip the second reading of the query.
    if (const auto* taskList = std::get_if<TaskListRoute>(&*route);
        taskList && std::holds_alternative<TaskListRoute::FirstList>(taskList->selection)) {
        return withNavigatorListItem(*taskList, url);
    }
    return route;
}

// Awaits a lifecycle step; its failures were dropped inside it, so this never throws.
QCoro::Task<void> awaitLifecycleStep(std::optional<runtime::TaskHandle<void>> step) {
    if (step) {
        co_await step->value();
    }
}

// What the functions handed to the lifecycle throw is dropped: the next step waits for this one
// to end, not to succeed.
template <class Action, class... Arguments>
QCoro::Task<void> runDroppingFailure(const Action& action, Arguments... arguments) {
    // The action is held by reference and must outlive this task, while the arguments are copied
    // into the coroutine and survive its suspensions.
    try {
        co_await action(std::move(arguments)...);
    } catch (...) {
    }
}

}  // namespace

AppNavigator::AppNavigator(TaskListRoute taskList, QObject* parent)
    : QObject(parent), state_{.taskList = std::move(taskList)} {}

void AppNavigator::setLegacyMigrationUniversalLinkOrigin(std::optional<std::string> origin) {
    if (origin == legacyMigrationUniversalLinkOrigin_) {
        return;
    }
    legacyMigrationUniversalLinkOrigin_ = std::move(origin);
    Q_EMIT legacyMigrationUniversalLinkOriginChanged();
}

void AppNavigator::setInvitationWebOrigin(std::optional<std::string> origin) {
    if (origin == invitationWebOrigin_) {
        return;
    }
    invitationWebOrigin_ = std::move(origin);
    Q_EMIT invitationWebOriginChanged();
}

void AppNavigator::setBundleIdentifier(std::string bundleIdentifier) {
    if (bundleIdentifier == bundleIdentifier_) {
        return;
    }
    bundleIdentifier_ = std::move(bundleIdentifier);
    Q_EMIT bundleIdentifierChanged();
}

RouteValue AppNavigator::taskListValue() const {
    return RouteValue(state_.taskList);
}

QList<RouteValue> AppNavigator::pathValues() const {
    return routeValuesOf(state_.path);
}

QList<RouteValue> AppNavigator::taskDetailPathValues() const {
    return routeValuesOf(state_.taskDetailPath);
}

QVariant AppNavigator::taskDetailValue() const {
    if (!state_.taskDetail) {
        // An invalid QVariant, which QML sees as undefined, stands for no open detail.
        return {};
    }
    return QVariant::fromValue(RouteValue(*state_.taskDetail));
}

QString AppNavigator::invitationTokenText() const {
    return state_.invitationToken ? QString::fromStdString(*state_.invitationToken) : QString();
}

void AppNavigator::setPath(std::vector<Route> path) {
    apply(app_logic::NavigationLogic::setPath(std::move(path), state_));
}

void AppNavigator::setPathValues(const QList<RouteValue>& path) {
    setPath(routesOfValues(path));
}

void AppNavigator::setTaskDetailPath(std::vector<Route> path) {
    // Only the path inside the detail changes. The detail itself stays equal, so apply does not
    // run its leave action.
    AppNavigationState next = state_;
    next.taskDetailPath = std::move(path);
    apply(std::move(next));
}

void AppNavigator::setTaskDetailPathValues(const QList<RouteValue>& path) {
    setTaskDetailPath(routesOfValues(path));
}

void AppNavigator::setTaskDetailPresented(bool presented) {
    // Presenting needs a route, which a bare true does not carry, so only false has an effect.
    if (!presented) {
        apply(app_logic::NavigationLogic::dismissTaskDetail(state_));
    }
}

void AppNavigator::setListsPresented(bool presented) {
    // Written straight into the state, since no detail is affected; unlike apply, this signals
    // even when the value is the same.
    state_.listsPresented = presented;
    Q_EMIT stateChanged();
}

void AppNavigator::setNewWorkspacePresented(bool presented) {
    state_.newWorkspacePresented = presented;
    Q_EMIT stateChanged();
}

bool AppNavigator::navigate(const Route& route) {
    return applyIfChanged(app_logic::NavigationLogic::navigate(route, state_));
}

bool AppNavigator::navigateFromTaskDetail(const Route& route) {
    return applyIfChanged(app_logic::NavigationLogic::navigateFromTaskDetail(route, state_));
}

void AppNavigator::showTaskList(const TaskListRoute& taskList) {
    navigate(taskList);
}

void AppNavigator::goBack() {
    apply(app_logic::NavigationLogic::goBack(state_));
}

void AppNavigator::dismissTaskDetail() {
    apply(app_logic::NavigationLogic::dismissTaskDetail(state_));
}

void AppNavigator::completeAccountLink() {
    // An open detail has its own stack, so that is the one whose top must be the sign-in route. If
    // the user has moved on, nothing is popped.
    const auto& stack = state_.taskDetail ? state_.taskDetailPath : state_.path;
    if (stack.empty() || !std::holds_alternative<app_logic::AuthRoute>(stack.back())) {
        return;
    }
    apply(app_logic::NavigationLogic::goBack(state_));
}

void AppNavigator::clearInvitation(std::string_view token) {
    // The token is compared so that finishing with one invitation cannot clear another that has
    // replaced it meanwhile.
    if (!state_.invitationToken || *state_.invitationToken != token) {
        return;
    }
    state_.invitationToken.reset();
    Q_EMIT stateChanged();
}

// Tries the invitation link first, then the two legacy migration forms, then the ordinary
// application route. True means the URL was recognised, not that the screen changed.
bool AppNavigator::handleOpenURL(std::string_view url) {
    if (invitationWebOrigin_) {
        const auto resolution = app_logic::InvitationLinkLogic::resolveURL(
            url, *invitationWebOrigin_, bundleIdentifier_);
        // Any result but Unhandled ends the search, even with no handler set, so the URL is not
        // tried as another kind of link.
        if (!std::holds_alternative<app_logic::InvitationLinkResolution::Unhandled>(
                resolution.value)) {
            if (onInvitationLink_) {
                onInvitationLink_(resolution);
            }
            return true;
        }
    }
    namespace legacy = app_logic::LegacyMigrationRouteLogic;
    std::optional<Route> route;
    if (legacy::isUniversalLink(url, legacyMigrationUniversalLinkOrigin_)) {
        route = app_logic::LegacyMigrationRoute{
            legacy::resolveURL(url, legacyMigrationUniversalLinkOrigin_)};
    } else if (legacy::isSchemeLink(url, bundleIdentifier_)) {
        route = app_logic::LegacyMigrationRoute{legacy::resolveSchemeURL(url, bundleIdentifier_)};
    } else {
        route = navigatorApplicationRoute(url);
    }
    if (!route) {
        return false;
    }
    // The result is dropped because a link to the place already shown still counts as handled.
    applyIfChanged(app_logic::NavigationLogic::navigate(*route, state_));
    return true;
}

QCoro::Task<void> AppNavigator::startTaskDetail(Route route, const void* owner,
                                                std::function<void()> finishEditing,
                                                StartAction start, LeaveAction leave) {
    if (!showsTaskDetail(route)) {
        co_return;
    }
    auto startTask =
        runtime::spawn([navigator = QPointer(this), previous = taskDetailLifecycleTask_, route,
                        start = std::move(start)]() -> QCoro::Task<void> {
            // The detail may have closed or changed while the earlier step ran, so it is checked
            // again before the start action; the QPointer covers a navigator destroyed in the
            // meantime.
            co_await awaitLifecycleStep(previous);
            if (!navigator || !navigator->showsTaskDetail(route)) {
                co_return;
            }
            co_await runDroppingFailure(start);
        });
    taskDetailLifecycleTask_ = startTask;
    taskDetailOwner_ = owner;
    // Kept for whichever comes first of a state change, the view's disappearance or a return.
    // finishEditing runs at once, within the caller's call, while leave is queued behind the
    // start.
    taskDetailLeaveAction_ = [navigator = QPointer(this), finishEditing = std::move(finishEditing),
                              leave = std::move(leave), startTask] {
        finishEditing();
        if (!navigator) {
            return;
        }
        navigator->taskDetailLifecycleTask_ =
            runtime::spawn([leave, startTask]() -> QCoro::Task<void> {
                // Waiting for this start also waits for what came before it. The leave action
                // follows even if the start was skipped or failed.
                co_await awaitLifecycleStep(startTask);
                co_await runDroppingFailure(leave);
            });
    };
    co_await startTask.value();
}

void AppNavigator::taskDetailDidDisappear(const void* owner) {
    // The owner tells views apart: when a new detail has started under another owner, the old
    // view's late disappearance must not end it.
    if (taskDetailOwner_ != nullptr && taskDetailOwner_ == owner) {
        runTaskDetailLeaveAction();
    }
}

QCoro::Task<void> AppNavigator::returnFromTaskDetail(TaskListRoute taskList, Route route,
                                                     SelectListAction selectList) {
    if (!showsTaskDetail(route)) {
        co_return;
    }
    // Run before the task below is built, since it puts the leave step into
    // taskDetailLifecycleTask_, and that is what the task captures as the step to wait for.
    runTaskDetailLeaveAction();
    auto returnTask =
        runtime::spawn([navigator = QPointer(this), previous = taskDetailLifecycleTask_, taskList,
                        route, selectList = std::move(selectList)]() -> QCoro::Task<void> {
            co_await awaitLifecycleStep(previous);
            if (!navigator || !navigator->showsTaskDetail(route)) {
                co_return;
            }
            co_await runDroppingFailure(selectList, taskList);
            // Selecting the list can take time, so the route is checked once more; a detail opened
            // meanwhile is not closed.
            if (!navigator || !navigator->showsTaskDetail(route)) {
                co_return;
            }
            navigator->apply(
                app_logic::NavigationLogic::returnFromTaskDetail(taskList, navigator->state_));
        });
    taskDetailLifecycleTask_ = returnTask;
    co_await returnTask.value();
}

QCoro::Task<void> AppNavigator::finishTaskDetailBeforeChangingWorkspace() {
    // Queues the leave step first, so the task awaited next is that step, or the latest earlier
    // one if no leave action was held.
    runTaskDetailLeaveAction();
    co_await awaitLifecycleStep(taskDetailLifecycleTask_);
}

void AppNavigator::apply(AppNavigationState next) {
    // The leave action runs while state_ still holds the old detail, so finishEditing works before
    // listeners hear of the change.
    if (next.taskDetail != state_.taskDetail) {
        runTaskDetailLeaveAction();
    }
    if (next == state_) {
        return;
    }
    state_ = std::move(next);
    Q_EMIT stateChanged();
}

bool AppNavigator::applyIfChanged(AppNavigationState next) {
    // Compared here as well as in apply, because the caller needs to know whether anything
    // changed.
    if (next == state_) {
        return false;
    }
    apply(std::move(next));
    return true;
}

void AppNavigator::runTaskDetailLeaveAction() {
    // Emptied before the call, so a nested call made by the action finds nothing and each leave
    // action runs at most once.
    auto action = std::exchange(taskDetailLeaveAction_, {});
    taskDetailOwner_ = nullptr;
    if (action) {
        action();
    }
}

bool AppNavigator::handleOpenURLText(const QString& url) {
    return handleOpenURL(url.toStdString());
}

}  // namespace quorla::ui
