/*
 * Answers a launch from the call's metadata and settings alone, without reading the store.
 */
#include "LocalServer/Rules/LaunchApp.h"

#include "LocalServer/LocalServerSettings.h"
#include "LocalServer/Rules/ClientVersionGate.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::local_server {

taskapp::v1::LaunchAppResponse launchApp(const RuleCall& call,
                                         const taskapp::v1::LaunchAppRequest& /*request*/) {
    taskapp::v1::LaunchAppResponse response;
    if (isBelowMinimumVersion(call.metadata, call.settings)) {
        // Dereferencing is sound here because isBelowMinimumVersion returns false when the
        // settings hold no update policy, so this branch implies one.
        const auto& policy = *call.settings.clientUpdatePolicy;
        auto* required = response.mutable_update_required();
        required->set_minimum_supported_app_version(policy.minimumAppVersion);
        required->set_store_url(policy.storeURL);
        required->set_message("This version of the app is no longer supported. Please update to " +
                              policy.minimumAppVersion + " or later.");
    } else {
        response.mutable_supported();
    }
    return response;
}

}  // namespace quorla::local_server
