/*
 * Narrows a remote failure to the sync's own error and codes both error types as a one-key JSON
 * object, using the code tables declared beside their enums.
 */
#include "AppLogic/InitialSync/InitialSyncErrors.h"

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

InitialAccountSyncError InitialAccountSyncError::fromRemote(const InitialSyncRemoteError& remote) {
    switch (remote.reason) {
        case InitialSyncRemoteError::Reason::offline:
            return {Reason::offline};
        case InitialSyncRemoteError::Reason::accessDenied:
            return {Reason::accessDenied};
        // Shares the exit below the switch, which also turns a value outside the enumerators into
        // syncFailed.
        case InitialSyncRemoteError::Reason::syncFailed:
            break;
    }
    return {Reason::syncFailed};
}

void to_json(nlohmann::json& json, const InitialSyncRemoteError& error) {
    json = {{"reason", error.reason}};
}

void from_json(const nlohmann::json& json, InitialSyncRemoteError& error) {
    // Assigned only after lookup and conversion succeed, so a throw leaves `error` unchanged.
    error.reason = json.at("reason").get<InitialSyncRemoteError::Reason>();
}

void to_json(nlohmann::json& json, const InitialAccountSyncError& error) {
    json = {{"reason", error.reason}};
}

void from_json(const nlohmann::json& json, InitialAccountSyncError& error) {
    error.reason = json.at("reason").get<InitialAccountSyncError::Reason>();
}

}  // namespace quorla::app_logic
