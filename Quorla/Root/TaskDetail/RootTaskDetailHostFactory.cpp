/*
 * Builds a callable that turns a task route into a RootTaskDetailHost wired to the environment's
 * stores, clocks and attachment inputs. Each call locks the weakly held environment, fetches the
 * task list composition, constructs the host and then ties its attachment services to changes of
 * the signed-in user. The attachment callbacks lock the environment again whenever they run, so
 * they reflect its state at that moment and not at construction. A single reduced-motion source is
 * created up front and shared by the hosts the callable makes.
 */
#include "Quorla/Root/TaskDetail/RootTaskDetailHostFactory.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include <QDBusConnection>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/PortalReduceMotionSource.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

constexpr std::chrono::milliseconds kRowDeparture{300};

// The environment's attachment services: its signed-in user, feature client, delivery origin and
// lifecycle, the process's runtime, and the local server as the one plain-http upload origin.
RootTaskAttachmentInputs rootTaskAttachmentInputs(AppEnvironment& environment,
                                                  TaskListComposition& taskList) {
    // The callbacks below must not keep the environment alive. It has to be owned by a shared_ptr
    // already: otherwise this weak pointer is empty and they all answer as if the environment were
    // gone.
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    // Only a reference for the length of this call; the upload origin below stores its own copy. A
    // server URL starting with https yields no local origin.
    const std::string& server = environment.runtimeConfig.serverBaseURL;
    return {
        .signedInUserID = [weak]() -> std::string {
            const auto held = weak.lock();
            // An empty ID stands for both cases: the environment is gone, or nobody is signed in.
            if (!held || !held->accountLink().user()) {
                return {};
            }
            return held->accountLink().user()->uid;
        },
        .featureRPC = [weak](const std::string& userID) -> std::shared_ptr<app_logic::TaskAppRPC> {
            const auto held = weak.lock();
            if (!held || !held->featureRPCFactory()) {
                return nullptr;
            }
            return held->featureRPCFactory()(*held, userID);
        },
        .runtime = [] { return RootAttachmentRuntime::shared(); },
        .expectedDeliveryOrigin = environment.runtimeConfig.attachmentDeliveryBaseURL,
        // The configuration allows plain http only to a loopback host.
        .localUploadOrigin = server.starts_with("http://") ? std::optional(server) : std::nullopt,
        .previewResolver = nullptr,
        .lifecycle = environment.lifecycle,
        .analytics = [store = &taskList.store()] { return store->analytics(); },
    };
}

// The services look at the user again whenever the signed-in user, or the store that follows
// them, changes.
void followSignedInUser(AppEnvironment& environment, RootTaskDetailHost& host) {
    RootTaskAttachmentServices* services = &host.attachmentServices();
    // Shared by the copies of followUser, so the copy held by the accountLinkChanged handler can
    // drop the connection made by the first call.
    const auto followed = std::make_shared<QMetaObject::Connection>();
    const auto followUser = [services, followed, &environment] {
        // On the first run the connection is still empty and disconnecting it does nothing. Later
        // runs drop the previous account link store, so one user change does not refresh twice.
        QObject::disconnect(*followed);
        *followed = QObject::connect(&environment.accountLink(),
                                     &app_composition::AccountLinkStore::userChanged, services,
                                     &RootTaskAttachmentServices::refresh);
    };
    // accountLinkChanged reports only later replacements, so the present store is followed here.
    followUser();
    QObject::connect(&environment, &AppEnvironment::accountLinkChanged, services,
                     [services, followUser] {
                         // Follow the new store before refreshing: its user may already differ
                         // without userChanged having been emitted for it.
                         followUser();
                         services->refresh();
                     });
}

}  // namespace

MakeRootTaskDetailHost rootTaskDetailHosts(AppEnvironment& environment,
                                           ui::DisplaySettingsStore* displaySettings,
                                           std::function<void()> onInviteMembers) {
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    const std::shared_ptr<const app_composition::ReduceMotionSource> motion =
        std::make_shared<app_composition::PortalReduceMotionSource>(QDBusConnection::sessionBus());
    return [weak, displaySettings, motion, onInviteMembers = std::move(onInviteMembers)](
               const app_logic::TaskRoute& route, QObject* owner) -> RootTaskDetailHost* {
        const auto environment = weak.lock();
        // A route asked for after the environment is gone gets no host, so callers must handle
        // null.
        if (!environment) {
            return nullptr;
        }
        TaskListComposition& taskList = environment->taskList(displaySettings);
        auto* host = new RootTaskDetailHost(
            {.stores = {.accountData = environment->accountData.get(),
                        .dueTimeHistory = &taskList.dueTimeHistory(),
                        .displayTimeZone = &taskList.displayTimeZone(),
                        .taskList = &taskList.store(),
                        .navigator = environment->navigator(),
                        .notices = environment->notices.get(),
                        .displaySettings = displaySettings,
                        .scenePresentation = nullptr},
             .route = route,
             .wallClock = environment->services().wallClock,
             .waitClock = environment->services().waitClock,
             .rowDepartureDuration = [motion]() -> std::optional<std::chrono::milliseconds> {
                 // Read at each call, so a changed desktop setting applies to the next departure
                 // without a new host.
                 if (motion->reducesMotion()) {
                     return std::nullopt;
                 }
                 return kRowDeparture;
             },
             .onInviteMembers = onInviteMembers,
             .publicAssetsBaseURL = environment->runtimeConfig.publicAssetsBaseURL,
             .attachments = rootTaskAttachmentInputs(*environment, taskList)},
            owner);
        // Needs the attachment services, which exist only once the host is constructed.
        followSignedInUser(*environment, *host);
        return host;
    };
}

}  // namespace quorla::app
