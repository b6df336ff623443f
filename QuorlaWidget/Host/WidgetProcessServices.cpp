/*
 * Builds the services that the process's widgets work with, on one network object and one pair of
 * clocks. The order matters: the clocks come first, then the database environment, whose bundle
 * the Firebase runtime takes.
 */
#include "QuorlaWidget/Host/WidgetProcessServices.h"

#include <string>

#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppComposition/Settings/SystemDisplayTimeZoneSource.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "RPC/Metadata/LinuxSystemInfo.h"
#include "Runtime/MonotonicClock.h"
#include "Runtime/SystemAppClock.h"
#include "Secrets/DeferredSecretBackend.h"
#include "Secrets/SecretBackendChoice.h"
#include "UI/Environment/SystemPreferredLanguages.h"

namespace quorla::widget {

WidgetProcessServices::WidgetProcessServices()
    : monotonicClock_(std::make_shared<runtime::MonotonicClock>()),
      wallClock_(runtime::SystemAppClock::system()) {
    services_.database = persistence::AccountDatabaseEnvironment::forProcess(wallClock_);
    services_.firebase = std::make_shared<firebase_adapters::FirebaseRuntime>(
        firebase_adapters::FirebaseRuntimeServices{
            .bundle = services_.database.bundle,
            .configEnvironment = firebase_adapters::CloudConfigEnvironment::current(),
            .http = {.network = &network_, .clock = monotonicClock_.get()},
            .wallClock = wallClock_.get(),
            .documentsClock = monotonicClock_.get(),
            .secretBackend = secrets::chooseSecretBackendInBackground(secrets::userDataRoot()),
            // The widget signs nobody in: it acts for the application's user.
            .openBrowser = [](const std::string&) { return false; }});
    // Held by shared pointer, so every copy of the services goes through the same gate.
    services_.gate = std::make_shared<WidgetDatabaseGate>();
    // The function itself is stored, so the languages are looked up at each call, while the
    // runtime configuration below is taken once, here.
    services_.preferredLanguages = ui::systemPreferredLanguages;
    services_.timeZone = std::make_shared<app_composition::SystemDisplayTimeZoneSource>();
    services_.runtimeConfig = app_logic::RuntimeConfigEnvironment::current();
    services_.http = {.network = &network_, .clock = monotonicClock_.get()};
    services_.monotonicClock = monotonicClock_;
    services_.uuids = std::make_shared<app_composition::SystemUUIDGenerator>();
    services_.system = rpc::linuxSystemInfo();
}

WidgetProcessServices::~WidgetProcessServices() = default;

}  // namespace quorla::widget
