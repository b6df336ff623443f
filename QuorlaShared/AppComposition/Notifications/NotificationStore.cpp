/*
 * Keeps the device registered for push notifications and turns notification taps into navigation.
 * Three observers feed `scheduleRegistration()`, which queues each registration behind
 * `registrationTask_`; the task then reads the permission, finds a token and calls the server.
 * Since the user, the locale or the store itself may change during any wait, work captures
 * generation counters and compares them again after suspending. Taps use their own counter: local
 * data for the target is read, `taps_` decides, and the decision is applied or left for `update()`
 * to retry.
 */
#include "AppComposition/Notifications/NotificationStore.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "AppComposition/Notifications/NotificationUnregistrationError.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "AppLogic/Notifications/NotificationAnalytics.h"
#include "AppLogic/Notifications/NotificationAnalyticsEvent.h"
#include "AppLogic/Notifications/NotificationPort.h"
#include "AppLogic/Notifications/NotificationRegistrationLogic.h"
#include "AppLogic/Notifications/NotificationTapLogic.h"
#include "Runtime/CancellationError.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::app_composition {
namespace {

using app_logic::AppLifecyclePhase;
using app_logic::NotificationRegistrationResult;
using app_logic::NotificationRegistrationTrigger;
using app_logic::NotificationTapDecision;
using app_logic::NotificationTapDestination;
using app_logic::NotificationTapLocalState;
using app_logic::NotificationTapTarget;
namespace RegistrationLogic = app_logic::NotificationRegistrationLogic;

// A waiting caller's cancellation is the registration's.
QCoro::Task<void> awaitRegistration(runtime::TaskHandle<> registration,
                                    runtime::CancellationToken token) {
    const auto link = token.onCancel([registration] { registration.cancel(); });
    co_await registration.value();
}

// Every outcome except `Failed` counts as accepted, for a registration and for the tokenless one
// made at sign-out alike.
bool acceptsRegistration(const NotificationRegistrationResult& result) {
    return !std::holds_alternative<NotificationRegistrationResult::Failed>(result.value);
}

// The stream's next element; none once it has ended or `token` is cancelled.
template <class T>
QCoro::Task<std::optional<T>> nextObserved(runtime::AsyncStream<T>& stream,
                                           runtime::CancellationToken token) {
    // Only cancellation is turned into an ordinary end of the stream. Another error leaves through
    // the observer that is waiting.
    try {
        co_return co_await stream.next(std::move(token));
    } catch (const runtime::CancellationError&) {
        co_return std::nullopt;
    }
}

// Signed out becomes an empty optional, so comparing two results also notices a sign-in or a
// sign-out, not just a switch between users.
std::optional<std::string> userIDOf(const std::optional<app_logic::AuthenticationUser>& user) {
    return user ? std::optional<std::string>(user->uid) : std::nullopt;
}

}  // namespace

// The constructor is private, which `std::make_shared` could not reach.
std::shared_ptr<NotificationStore> NotificationStore::create(Arguments arguments) {
    return std::shared_ptr<NotificationStore>(new NotificationStore(std::move(arguments)));
}

// `locale_` is read from the member, since the parameter has been moved from by then; this relies
// on `arguments_` being declared before `locale_`.
NotificationStore::NotificationStore(Arguments arguments)
    : arguments_(std::move(arguments)), locale_(arguments_.locale) {}

// The observations wait on their streams and would outlive the store until the next element.
NotificationStore::~NotificationStore() {
    for (const auto& observation : observations_) {
        observation.cancel();
    }
    // Only the newest task is cancelled by hand. Earlier ones in the chain stop at their next
    // check, when their weak pointer no longer locks.
    if (registrationTask_) {
        registrationTask_->cancel();
    }
}

void NotificationStore::start() {
    if (!observations_.empty()) {
        return;
    }
    // The starting point for `handleAuthenticationChange()`: a first event that merely repeats
    // this user is then not mistaken for a change of user.
    observedUserID_ = userIDOf(arguments_.authentication->currentUser());
    auto authStates = arguments_.authentication->authStateChanges();
    auto tokens = arguments_.port->tokenUpdates();
    auto phases = arguments_.lifecycle->phases();
    // Read here so that the lifecycle observer knows where it starts: when the application is
    // already active, a first `active` element triggers no registration.
    const bool active = arguments_.lifecycle->currentPhase() == AppLifecyclePhase::active;
    // The observers get a weak pointer only; a strong one would keep the store alive for as long
    // as its streams stay open.
    const auto weak = weak_from_this();
    observations_.push_back(runtime::spawn(
        [weak, authStates = std::move(authStates)](runtime::CancellationToken token) mutable {
            return observeAuthentication(weak, std::move(authStates), std::move(token));
        }));
    observations_.push_back(runtime::spawn(
        [weak, tokens = std::move(tokens)](runtime::CancellationToken token) mutable {
            return observeTokens(weak, std::move(tokens), std::move(token));
        }));
    observations_.push_back(runtime::spawn(
        [weak, phases = std::move(phases), active](runtime::CancellationToken token) mutable {
            return observeLifecycle(weak, std::move(phases), active, std::move(token));
        }));
}

void NotificationStore::stop() {
    // The list is emptied as well as cancelled, because `start()` takes a non-empty list to mean
    // that it is already following.
    for (const auto& observation : std::exchange(observations_, {})) {
        observation.cancel();
    }
    // Both counters have to move. A queued task list registration ignores
    // `registrationGeneration_` in `runRegistration()` and is dropped only by the cancellation
    // counter.
    ++registrationGeneration_;
    ++registrationCancellationGeneration_;
    if (registrationTask_) {
        registrationTask_->cancel();
        registrationTask_.reset();
    }
}

QCoro::Task<void> NotificationStore::registerFor(NotificationRegistrationTrigger trigger,
                                                 std::optional<std::string> refreshedToken,
                                                 runtime::CancellationToken token) {
    // The registration task holds the store weakly, so this reference is what keeps the store
    // alive while a caller waits.
    const auto self = shared_from_this();
    if (const auto registration = scheduleRegistration(trigger, std::move(refreshedToken))) {
        auto waiting = awaitRegistration(*registration, std::move(token));
        co_await std::move(waiting);
    }
}

QCoro::Task<void> NotificationStore::taskListDidAppear(std::string userID,
                                                       runtime::CancellationToken token) {
    // A screen may still report for a user who has since been replaced; without this check its
    // appearance would register the device for the new one.
    if (!isCurrentUser(userID)) {
        co_return;
    }
    // Awaited calls are named tasks: g++ 12 breaks temporaries inside a co_await operand.
    auto registration = registerFor(NotificationRegistrationTrigger::taskListDisplayed,
                                    std::nullopt, std::move(token));
    co_await std::move(registration);
}

QCoro::Task<app_logic::NotificationPermissionStatus> NotificationStore::refreshPermissionStatus() {
    const auto self = shared_from_this();
    const auto status = co_await arguments_.port->permissionStatus(false);
    permissionStatus_ = status;
    co_return status;
}

QCoro::Task<void> NotificationStore::update(NotificationTapLocalState localState,
                                            std::vector<std::string> knownWorkspaceIDs,
                                            rpc_contract::BootstrapLocale locale,
                                            runtime::CancellationToken token) {
    const auto self = shared_from_this();
    // All three values are stored before the first suspension, so a tap or a registration that
    // runs during the waits below already sees them. A queued registration reads `locale_` late
    // and thus sends the new locale too.
    localState_ = std::move(localState);
    knownWorkspaceIDs_ = std::move(knownWorkspaceIDs);
    const auto previousLocale = std::exchange(locale_, locale);
    co_await retryPendingTap();
    if (previousLocale != locale) {
        auto registration = registerFor(NotificationRegistrationTrigger::localeChanged,
                                        std::nullopt, std::move(token));
        co_await std::move(registration);
    }
}

QCoro::Task<void> NotificationStore::unregisterDevice(runtime::CallContext context) {
    const auto self = shared_from_this();
    const auto user = arguments_.authentication->currentUser();
    if (!user) {
        throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
    }
    const std::string userID = user->uid;
    // Set before the first wait, so `scheduleRegistration()` refuses this user from here on and
    // nothing new can queue up behind the task awaited below. Each failure path below lifts it
    // again, because the user then stays signed in and must be able to register.
    suspendedUserID_ = userID;
    // Overtakes whatever is already scheduled: queued registrations return without calling the
    // server, and a running one no longer stores its result.
    ++registrationGeneration_;
    ++registrationCancellationGeneration_;
    if (registrationTask_) {
        // The running registration is waited for rather than cancelled, so that its request does
        // not compete with the tokenless one. The handle is copied because `registrationTask_` may
        // be replaced during the wait.
        const auto running = *registrationTask_;
        co_await running.value();
        // A task scheduled meanwhile stays for the next one to wait on.
        if (registrationTask_ && registrationTask_->isFinished()) {
            registrationTask_.reset();
        }
    }
    // The account may have changed during the wait, and the request below must not be sent for a
    // user who is no longer signed in.
    if (!isCurrentUser(userID)) {
        suspendedUserID_.reset();
        throw app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{});
    }
    std::optional<app_logic::NotificationPermissionStatus> status;
    std::optional<taskapp::v1::RegisterDeviceResponse> response;
    try {
        status = co_await arguments_.port->permissionStatus(false);
        const auto registerDevice = arguments_.registerDevice;
        // The missing token is what makes this an unregistration; permission and locale are sent
        // as usual.
        auto call = registerDevice(
            userID, RegistrationLogic::request(*status, std::nullopt, locale_), std::move(context));
        response = co_await std::move(call);
    } catch (...) {
        suspendedUserID_.reset();
        throw;
    }
    if (!acceptsRegistration(RegistrationLogic::result(response->status()))) {
        suspendedUserID_.reset();
        throw NotificationUnregistrationError::invalidResponse;
    }
    // On success the suspension stays in place. `handleAuthenticationChange()` lifts it once an
    // event finds that this user is no longer the current one.
    permissionStatus_ = status;
    recordPushToken(userID, false);
}

QCoro::Task<void> NotificationStore::observeAuthentication(
    std::weak_ptr<NotificationStore> weak,
    runtime::AsyncStream<std::optional<app_logic::AuthenticationUser>> changes,
    runtime::CancellationToken token) {
    while (true) {
        auto next = nextObserved(changes, token);
        // Two optionals are nested here: an empty outer one means that the stream ended, an empty
        // inner one that the user signed out. Only the first ends the loop.
        const auto change = co_await std::move(next);
        const auto self = weak.lock();
        if (!change || !self) {
            co_return;
        }
        self->handleAuthenticationChange(userIDOf(*change));
    }
}

QCoro::Task<void> NotificationStore::observeTokens(std::weak_ptr<NotificationStore> weak,
                                                   runtime::AsyncStream<std::string> tokens,
                                                   runtime::CancellationToken token) {
    while (true) {
        auto next = nextObserved(tokens, token);
        auto refreshed = co_await std::move(next);
        // Declared outside the `if` so that the strong pointer is released before the wait below;
        // holding it there would keep the store alive through a whole registration.
        std::optional<runtime::TaskHandle<>> registration;
        if (const auto self = weak.lock(); self && refreshed) {
            registration = self->scheduleRegistration(NotificationRegistrationTrigger::tokenUpdated,
                                                      std::move(refreshed));
        } else {
            co_return;
        }
        // Empty when nobody is signed in or the user is suspended. The token is then passed over,
        // and a later registration asks the port for one instead.
        if (registration) {
            co_await awaitRegistration(*registration, token);
        }
    }
}

QCoro::Task<void> NotificationStore::observeLifecycle(
    std::weak_ptr<NotificationStore> weak, runtime::AsyncStream<AppLifecyclePhase> phases,
    bool wasActive, runtime::CancellationToken token) {
    while (true) {
        auto next = nextObserved(phases, token);
        const auto phase = co_await std::move(next);
        if (!phase || weak.expired()) {
            co_return;
        }
        const bool active = *phase == AppLifecyclePhase::active;
        // Only the step from another phase to active counts. Starting with `wasActive` true, the
        // phases active, not active, active register once, at the last of them.
        if (active && !wasActive) {
            std::optional<runtime::TaskHandle<>> registration;
            if (const auto self = weak.lock()) {
                registration =
                    self->scheduleRegistration(NotificationRegistrationTrigger::foreground, {});
            }
            if (registration) {
                co_await awaitRegistration(*registration, token);
            }
        }
        wasActive = active;
    }
}

// Asks the adapter at each call instead of using `observedUserID_`, which lags behind until the
// event is handled. False for any ID while nobody is signed in.
bool NotificationStore::isCurrentUser(const std::string& userID) const {
    return userIDOf(arguments_.authentication->currentUser()) == userID;
}

// Every event overtakes ordinary registrations, but only a change of user also raises the
// cancellation counter. A queued task list registration, the one that may ask for permission,
// therefore survives an event that repeats the same user.
void NotificationStore::handleAuthenticationChange(const std::optional<std::string>& userID) {
    if (userID != observedUserID_) {
        ++registrationCancellationGeneration_;
        observedUserID_ = userID;
    }
    // Lifting the suspension here lets the same user register again after signing out and back in.
    if (suspendedUserID_ && !isCurrentUser(*suspendedUserID_)) {
        suspendedUserID_.reset();
    }
    // Raised before scheduling, so that the registration made for this event captures the new
    // value and is not overtaken by its own event.
    ++registrationGeneration_;
    scheduleRegistration(NotificationRegistrationTrigger::authenticationChanged, std::nullopt);
}

std::optional<runtime::TaskHandle<>> NotificationStore::scheduleRegistration(
    NotificationRegistrationTrigger trigger, std::optional<std::string> refreshedToken) {
    const auto user = arguments_.authentication->currentUser();
    if (!user || suspendedUserID_ == user->uid) {
        return std::nullopt;
    }
    // After either trigger, an earlier answer no longer proves that the server holds the current
    // token. It is recorded as not held until a registration carrying this or a later diagnostics
    // generation is accepted.
    if (trigger == NotificationRegistrationTrigger::authenticationChanged ||
        trigger == NotificationRegistrationTrigger::tokenUpdated) {
        ++tokenDiagnosticsGeneration_;
        recordPushToken(user->uid, false);
    }
    Registration registration{.trigger = trigger,
                              .userID = user->uid,
                              .refreshedToken = std::move(refreshedToken),
                              .generation = registrationGeneration_,
                              .cancellationGeneration = registrationCancellationGeneration_,
                              .tokenDiagnosticsGeneration = tokenDiagnosticsGeneration_};
    // The task captures the handle of the one before it and then takes its place in
    // `registrationTask_`, which forms the chain that runs registrations in the order scheduled.
    auto task = runtime::spawn([weak = weak_from_this(), previous = registrationTask_,
                                registration](runtime::CancellationToken token) {
        return runRegistration(weak, previous, registration, std::move(token));
    });
    registrationTask_ = task;
    return task;
}

QCoro::Task<void> NotificationStore::runRegistration(std::weak_ptr<NotificationStore> weak,
                                                     std::optional<runtime::TaskHandle<>> previous,
                                                     Registration registration,
                                                     runtime::CancellationToken token) {
    if (previous) {
        co_await previous->value();
    }
    // The counters are compared after the wait, since the queue may have been overtaken meanwhile.
    // With 3 captured and 4 current after an event for the same user, a foreground registration
    // returns here, while one for the task list goes on.
    if (const auto self = weak.lock();
        self && !token.isCancelled() &&
        self->registrationCancellationGeneration_ == registration.cancellationGeneration &&
        (registration.trigger == NotificationRegistrationTrigger::taskListDisplayed ||
         self->registrationGeneration_ == registration.generation)) {
        // Adopts the current value, or a task list registration let through with an older one
        // would fail every later check in `performRegistration()`. An event after this point still
        // overtakes it.
        registration.generation = self->registrationGeneration_;
    } else {
        co_return;
    }
    co_await performRegistration(std::move(weak), std::move(registration), std::move(token));
}

QCoro::Task<void> NotificationStore::performRegistration(std::weak_ptr<NotificationStore> weak,
                                                         Registration registration,
                                                         runtime::CancellationToken token) {
    // Copied out so that the calls below can run without a strong pointer to the store, which may
    // be destroyed during any of the waits.
    std::shared_ptr<app_logic::NotificationPort> port;
    std::shared_ptr<app_logic::NotificationAnalytics> analytics;
    RegisterDevice registerDevice;
    if (const auto self = weak.lock(); self && self->isCurrentUser(registration.userID)) {
        port = self->arguments_.port;
        analytics = self->arguments_.analytics;
        registerDevice = self->arguments_.registerDevice;
    } else {
        co_return;
    }
    // The store while this registration still counts: not cancelled, not overtaken by an
    // authentication event, `stop()` or the sign-out, and its user still signed in.
    const auto stillValid = [&weak, &registration, &token]() -> std::shared_ptr<NotificationStore> {
        auto self = weak.lock();
        if (!self || token.isCancelled() ||
            self->registrationGeneration_ != registration.generation ||
            !self->isCurrentUser(registration.userID)) {
            return nullptr;
        }
        return self;
    };
    const bool prompts = RegistrationLogic::shouldRequestPermission(registration.trigger);

    std::optional<app_logic::NotificationPermissionStatus> status;
    // The exception is kept instead of being handled in the `catch`, because an overtaken
    // registration must not record its failure either.
    std::exception_ptr failure;
    try {
        status = co_await port->permissionStatus(prompts);
    } catch (...) {
        failure = std::current_exception();
    }
    if (const auto self = stillValid()) {
        if (failure) {
            self->registrationResult_ = RegistrationLogic::failure(failure);
            co_return;
        }
        self->permissionStatus_ = status;
        if (prompts && self->arguments_.onPermissionResolved) {
            self->arguments_.onPermissionResolved();
        }
    } else {
        co_return;
    }
    // Tracked only for the trigger that may prompt, and outside the scope of the strong pointer
    // above.
    if (prompts) {
        auto tracking =
            analytics->track(app_logic::NotificationAnalyticsEvent::permissionPrompted(*status));
        co_await std::move(tracking);
    }

    // A token delivered by the token stream is used as it came; the other triggers ask the port.
    std::optional<std::string> pushToken = registration.refreshedToken;
    if (!pushToken) {
        try {
            pushToken = co_await port->pushToken();
        } catch (...) {
            // Registered without a token: the server still learns the permission and locale.
        }
    }
    // Two waits may have passed since the last check. The locale is read only now, so a change
    // made in between is included in the request.
    std::optional<taskapp::v1::RegisterDeviceRequest> request;
    if (const auto self = stillValid()) {
        request = RegistrationLogic::request(*status, pushToken, self->locale_);
    } else {
        co_return;
    }
    // An empty token counts as none, so an accepted registration without a usable token is
    // recorded as not held.
    const bool carriesToken = pushToken && !pushToken->empty();

    std::optional<taskapp::v1::RegisterDeviceResponse> response;
    try {
        // The task's own token travels with the call, so cancelling a waiting caller reaches the
        // request in flight.
        auto call = registerDevice(
            registration.userID, std::move(*request),
            runtime::CallContext{
                .cancellation = token,
                .notificationPolicy = runtime::RPCErrorNotificationPolicy::serverMessagesOnly});
        response = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing suspends after this point, so the strong pointer can be held to the end and one
    // check covers all the writes below.
    const auto self = stillValid();
    if (!self) {
        co_return;
    }
    if (failure) {
        self->registrationResult_ = RegistrationLogic::failure(failure);
        co_return;
    }
    const auto result = RegistrationLogic::result(response->status());
    self->registrationResult_ = result;
    // A new push token does not overtake a running registration, so its result is stored either
    // way. If the diagnostics generation went from 2 to 3 during the call, though, the answer
    // concerns the older token, and recording is left to the later registration.
    if (self->tokenDiagnosticsGeneration_ == registration.tokenDiagnosticsGeneration &&
        acceptsRegistration(result)) {
        self->recordPushToken(registration.userID, carriesToken);
    }
}

void NotificationStore::recordPushToken(const std::string& userID, bool registered) const {
    if (arguments_.diagnostics) {
        arguments_.diagnostics->recordRegisteredPushToken(userID, registered);
    }
}

QCoro::Task<void> NotificationStore::receive(app_logic::NotificationTapResponse response) {
    const auto self = shared_from_this();
    // Checked before the counter is raised, so a repeated delivery cannot overtake the work still
    // under way for the first one.
    if (taps_.lastResponseIdentifier == response.identifier) {
        co_return;
    }
    // From here on an older tap gives up at its next check, and so does a retry of a pending tap.
    const std::uint64_t generation = ++tapGeneration_;
    const auto target = app_logic::NotificationTapLogic::parse(response.data);
    // No co_await inside a conditional expression: g++ 12 destroys its temporary twice.
    NotificationTapLocalState state = localState_;
    // A response that names no target skips the read but still goes through `taps_`, with the
    // local state as it stands.
    if (target) {
        state = co_await resolveLocalState(*target);
    }
    if (tapGeneration_ != generation) {
        co_return;
    }
    auto transition = taps_.handle(response, state, knownWorkspaceIDs_);
    co_await applyTapTransition(std::move(transition), generation);
}

// Builds the state a tap is decided on: a copy of `localState_` supplemented by what is stored for
// the target. `localState_` itself is left untouched.
QCoro::Task<NotificationTapLocalState> NotificationStore::resolveLocalState(
    NotificationTapTarget target) {
    if (const auto* workspace = std::get_if<NotificationTapTarget::Workspace>(&target.value)) {
        // Nothing is known about any workspace yet, so the read is skipped and the decision rests
        // on the empty state.
        if (knownWorkspaceIDs_.empty() && localState_.workspaces.empty()) {
            co_return localState_;
        }
        const auto read = co_await arguments_.readTargetWorkspace(workspace->workspaceId);
        // The result lists the target workspace alone, or none when it is not stored or the read
        // returned a different ID.
        NotificationTapLocalState resolved{.currentWorkspaceId = localState_.currentWorkspaceId,
                                           .workspaces = {}};
        if (read && read->id == workspace->workspaceId) {
            resolved.workspaces.push_back(*read);
        }
        co_return resolved;
    }
    if (!std::holds_alternative<NotificationTapTarget::Task>(target.value) &&
        !std::holds_alternative<NotificationTapTarget::Comment>(target.value)) {
        co_return localState_;
    }
    const auto workspaceID = target.workspaceId();
    const auto names = [&workspaceID](const app_logic::NotificationTapWorkspace& workspace) {
        return workspace.id == workspaceID;
    };
    // A task can only be attached to a workspace the state already lists, so without that
    // workspace the read would be of no use.
    if (std::ranges::find_if(localState_.workspaces, names) == localState_.workspaces.end()) {
        co_return localState_;
    }
    const auto task = co_await arguments_.readTargetTask(target);
    // Copied after the read, because `update()` may have replaced `localState_` during it. For the
    // same reason the workspace is looked up again rather than kept from the first search.
    NotificationTapLocalState resolved = localState_;
    if (const auto workspace = std::ranges::find_if(resolved.workspaces, names);
        task && workspace != resolved.workspaces.end()) {
        // The task read replaces the workspace's list, leaving the target as its only task.
        workspace->tasks = {*task};
    }
    co_return resolved;
}

QCoro::Task<void> NotificationStore::applyTapTransition(
    app_logic::NotificationTapTransition transition, std::uint64_t generation) {
    // Tracked even when there is no decision to apply. The generation is compared afterwards,
    // since a newer tap may arrive during the wait.
    if (transition.analyticsEvent) {
        co_await arguments_.analytics->track(*transition.analyticsEvent);
    }
    if (tapGeneration_ != generation || !transition.decision) {
        co_return;
    }
    if (const auto* navigate =
            std::get_if<NotificationTapDecision::Navigate>(&transition.decision->value)) {
        // Worked out before the workspace is selected, so the route rests on the list selection as
        // it was before the switch.
        const auto route = navigate->destination.route(arguments_.currentTaskListSelection());
        const auto workspaceID = std::visit(
            [](const auto& destination) -> std::optional<std::string> {
                // Destinations without a `workspaceId` member yield none, and navigation then goes
                // ahead without selecting a workspace.
                if constexpr (requires { destination.workspaceId; }) {
                    return destination.workspaceId;
                } else {
                    return std::nullopt;
                }
            },
            navigate->destination.value);
        if (workspaceID && localState_.currentWorkspaceId != workspaceID) {
            co_await arguments_.selectWorkspace(*workspaceID);
            // A newer tap during the selection decides where to go, so this one must no longer
            // navigate.
            if (tapGeneration_ != generation) {
                co_return;
            }
        }
        arguments_.navigate(route);
        co_return;
    }
    const auto& pending = std::get<NotificationTapDecision::Pending>(transition.decision->value);
    // With no workspace named, or with the right one already selected, there is nothing to switch
    // to; the tap just waits for the next `update()`.
    if (!pending.workspaceId || localState_.currentWorkspaceId == pending.workspaceId) {
        co_return;
    }
    // The order is the reverse of the branch above: the first list is shown before the switch, and
    // the target itself is opened only by a later retry.
    arguments_.navigate(app_logic::TaskListRoute{.selection = app_logic::TaskListRoute::FirstList{},
                                                 .workspaceId = std::nullopt});
    co_await arguments_.selectWorkspace(*pending.workspaceId);
}

QCoro::Task<void> NotificationStore::retryPendingTap() {
    // The counter is read but not raised: a retry belongs to the tap it repeats, and a newer tap
    // overtakes both.
    const std::uint64_t generation = tapGeneration_;
    // While a workspace target of this generation is being read and applied, further `update()`
    // calls return here, so the same tap is not decided twice at once.
    if (pendingWorkspaceReadGeneration_ == generation) {
        co_return;
    }
    const auto pending = taps_.pendingTarget;
    if (pending && std::holds_alternative<NotificationTapTarget::Workspace>(pending->value)) {
        pendingWorkspaceReadGeneration_ = generation;
    }
    NotificationTapLocalState state = localState_;
    if (pending) {
        state = co_await resolveLocalState(*pending);
    }
    if (tapGeneration_ == generation) {
        auto transition = taps_.retry(state, knownWorkspaceIDs_);
        co_await applyTapTransition(std::move(transition), generation);
    }
    // Cleared only if it is still this retry's own mark. If a newer tap raised the counter from 7
    // to 8 and its retry stored 8, the retry for 7 must leave that in place.
    if (pendingWorkspaceReadGeneration_ == generation) {
        pendingWorkspaceReadGeneration_.reset();
    }
}

}  // namespace quorla::app_composition
