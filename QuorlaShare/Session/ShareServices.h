// What the share tool's process gives a share: the build's bundle, where the group folders are,
// the desktop's languages, the cloud runtime that reads the application's signed-in user, the
// background uploads and how the fonts are found.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "RPC/Protocol/HttpExchange.h"
#include "Runtime/BundleInfo.h"

namespace quorla::firebase_adapters {
class FirebaseRuntime;
}

namespace quorla::rpc {
class BackgroundAIExtractionSessions;
class SystemInfo;
}  // namespace quorla::rpc

namespace quorla::runtime {
class Clock;
}

namespace quorla::uikit_text {
class DynamicFontRuntime;
}

namespace quorla::share {

class ShareNetworkPathSource;

// Made once by the process and kept; main thread only.
struct ShareServices {
    // Names the application group and the auth access group.
    runtime::BundleInfo bundle;
    std::filesystem::path containersRoot;
    // The desktop's preferred languages, best first.
    std::function<std::vector<std::string>()> preferredLanguages;
    std::shared_ptr<firebase_adapters::FirebaseRuntime> firebase;
    std::shared_ptr<rpc::BackgroundAIExtractionSessions> uploads;
    // The downloaded fonts of the group named by the bundle under the containers root; throws
    // when they cannot be reached.
    std::function<std::shared_ptr<uikit_text::DynamicFontRuntime>(const runtime::BundleInfo&,
                                                                  const std::filesystem::path&)>
        makeFontRuntime;

    // What a share's server calls go out with: where the server and the public assets are (the
    // application's runtime configuration), the HTTP client and the system its metadata
    // describes.
    app_logic::RuntimeConfigEnvironment runtimeConfig;
    rpc::RPCHttpClient http;
    std::shared_ptr<const rpc::SystemInfo> system;
    // Times the shared record's re-reads; never steps.
    std::shared_ptr<runtime::Clock> clock;
    // The date and time the screens read.
    std::shared_ptr<runtime::Clock> wallClock;
    // A new observation of the network for each share, for the server its tasks go to (the
    // runtime configuration's origin).
    std::function<std::shared_ptr<ShareNetworkPathSource>(const std::string& serverOrigin)>
        makeNetworkPathSource;
};

}  // namespace quorla::share
