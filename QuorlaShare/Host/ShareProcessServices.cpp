/*
 * Gathers the process-wide services of the share tool into one ShareServices value, built entirely
 * in the constructor. That value holds raw pointers to the network manager and the monotonic clock
 * owned beside it, so the order of the members and of the constructor's steps matters. Later code
 * reads the finished set through services().
 */
#include "QuorlaShare/Host/ShareProcessServices.h"

#include <filesystem>
#include <string>

#include <QCoreApplication>

#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "QuorlaShare/Host/ShareProgram.h"
#include "QuorlaShare/Host/SystemNetworkPathSource.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "RPC/BackgroundUpload/ProcessBackgroundTransferService.h"
#include "RPC/Metadata/LinuxSystemInfo.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/SystemAppClock.h"
#include "Secrets/DeferredSecretBackend.h"
#include "Secrets/SecretBackendChoice.h"
#include "UI/Environment/SystemPreferredLanguages.h"

namespace quorla::share {
namespace {

std::filesystem::path shareUploaderProgram() {
    // A variable that is set but empty counts as unset.
    if (const QString given = qEnvironmentVariable("QUORLA_UPLOADER_PROGRAM"); !given.isEmpty()) {
        return given.toStdString();
    }
    // Needs the application object to exist. For a program in /opt/share/bin this gives
    // /opt/share/bin/quorla-upload.
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
           "quorla-upload";
}

}  // namespace

ShareProcessServices::ShareProcessServices()
    : monotonicClock_(std::make_shared<runtime::MonotonicClock>()),
      wallClock_(runtime::SystemAppClock::system()) {
    // The bundle and the containers root come first because the steps below read them back from
    // services_.
    services_.bundle = runtime::BundleInfo::main();
    services_.containersRoot = runtime::appGroupContainersRoot();
    services_.preferredLanguages = ui::systemPreferredLanguages;
    // The network and clock pointers are borrowed, so this object must outlive every use of the
    // runtime, even by holders of the shared pointer.
    services_.firebase = std::make_shared<firebase_adapters::FirebaseRuntime>(
        firebase_adapters::FirebaseRuntimeServices{
            .bundle = services_.bundle,
            .configEnvironment = firebase_adapters::CloudConfigEnvironment::current(),
            .http = {.network = &network_, .clock = monotonicClock_.get()},
            .wallClock = wallClock_.get(),
            .documentsClock = monotonicClock_.get(),
            .secretBackend = secrets::chooseSecretBackendInBackground(secrets::userDataRoot()),
            // The share tool signs nobody in: it acts for the application's user.
            .openBrowser = [](const std::string&) { return false; }});
    // Must exist before the upload sessions, which are created over a reference to it. It is
    // declared before services_, so it is also destroyed after it.
    transfers_ = std::make_unique<rpc::ProcessBackgroundTransferService>(shareUploaderProgram(),
                                                                         services_.containersRoot);
    services_.uploads =
        rpc::BackgroundAIExtractionSessions::create(*transfers_, services_.containersRoot);
    services_.makeFontRuntime = shareFontRuntime;
    services_.runtimeConfig = app_logic::RuntimeConfigEnvironment::current();
    services_.http = {.network = &network_, .clock = monotonicClock_.get()};
    services_.system = rpc::linuxSystemInfo();
    services_.clock = monotonicClock_;
    services_.wallClock = wallClock_;
    // Each call makes a separate source for the given server, with its own start and cancel.
    services_.makeNetworkPathSource = [](const std::string& serverOrigin) {
        return std::make_shared<SystemNetworkPathSource>(serverOrigin);
    };
}

// Defined here because the header only forward-declares the transfer service, and its unique_ptr
// needs the full type to delete it.
ShareProcessServices::~ShareProcessServices() = default;

}  // namespace quorla::share
