// What the widget process's operations share: the signed-in user as the extensions read it, the
// database gate, where the account databases and the group's files are, the clock, the languages
// and the zone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "Persistence/AccountDatabase/AccountDatabaseEnvironment.h"
#include "QuorlaWidget/Data/WidgetDatabaseGate.h"
#include "RPC/Protocol/HttpExchange.h"

namespace quorla::app_composition {
class DisplayTimeZoneSource;
class WidgetTimelineCenter;
}  // namespace quorla::app_composition

namespace quorla::app_logic {
class UUIDGenerator;
}

namespace quorla::rpc {
class SystemInfo;
}

namespace quorla::runtime {
class Clock;
}

namespace quorla::firebase_adapters {
class FirebaseRuntime;
}

namespace quorla::widget {

// Made once by the process and kept; main thread only. `database`'s bundle names the application
// group (and the auth access group) and its containers root holds that group's folder; its clock
// is the wall clock every operation reads.
struct WidgetServices {
    std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase;
    std::shared_ptr<WidgetDatabaseGate> gate;
    persistence::AccountDatabaseEnvironment database;
    // The desktop's preferred languages, best first.
    std::function<std::vector<std::string>()> preferredLanguages;
    // The device's zone, read afresh for each entry.
    std::shared_ptr<const app_composition::DisplayTimeZoneSource> timeZone;

    // What a completion sends with: where the server is (the application's runtime
    // configuration), the HTTP client, the clock of its allowance (never steps), its identifiers,
    // the system its metadata describes, and the widgets it reloads.
    app_logic::RuntimeConfigEnvironment runtimeConfig;
    rpc::RPCHttpClient http;
    std::shared_ptr<runtime::Clock> monotonicClock;
    std::shared_ptr<app_logic::UUIDGenerator> uuids;
    std::shared_ptr<const rpc::SystemInfo> system;
    std::shared_ptr<app_composition::WidgetTimelineCenter> timelines;
};

}  // namespace quorla::widget
