// The two errors of the initial sync: the one it reports to its callers, and the one the remote
// document source reports for a listener or a page read.
#pragma once

#include <array>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/InitialSync/InitialSyncErrorCodes.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// How a remote listener or page read failed.
struct InitialSyncRemoteError {
    enum class Reason { offline, accessDenied, syncFailed };

    Reason reason = Reason::syncFailed;

    bool operator==(const InitialSyncRemoteError&) const = default;
};

// Why a synchronisation failed; the only error the initial sync reports.
struct InitialAccountSyncError {
    enum class Reason {
        offline,
        accessDenied,
        syncFailed,
        localDatabase,
        invalidDocument,
        stopped
    };

    Reason reason = Reason::syncFailed;

    // The case of the same name: a remote error never gives localDatabase, invalidDocument or
    // stopped.
    [[nodiscard]] static InitialAccountSyncError fromRemote(const InitialSyncRemoteError& remote);

    bool operator==(const InitialAccountSyncError&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::InitialSyncRemoteError::Reason> {
    using enum quorla::app_logic::InitialSyncRemoteError::Reason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::InitialSyncRemoteError::Reason>>({
            {offline, quorla::app_logic::kOffline},
            {accessDenied, quorla::app_logic::kAccessDenied},
            {syncFailed, quorla::app_logic::kSyncFailed},
        });
    static constexpr bool codedInJson = true;
};

template <>
struct quorla::domain::RawValues<quorla::app_logic::InitialAccountSyncError::Reason> {
    using enum quorla::app_logic::InitialAccountSyncError::Reason;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::InitialAccountSyncError::Reason>>({
            {offline, quorla::app_logic::kOffline},
            {accessDenied, quorla::app_logic::kAccessDenied},
            {syncFailed, quorla::app_logic::kSyncFailed},
            {localDatabase, quorla::app_logic::kLocalDatabase},
            {invalidDocument, quorla::app_logic::kInvalidDocument},
            {stopped, quorla::app_logic::kStopped},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// Both code as {"reason": raw code}. Reading needs that key with a known code, letter case
// included; anything else throws the JSON library's error.
void to_json(nlohmann::json& json, const InitialSyncRemoteError& error);
void from_json(const nlohmann::json& json, InitialSyncRemoteError& error);
void to_json(nlohmann::json& json, const InitialAccountSyncError& error);
void from_json(const nlohmann::json& json, InitialAccountSyncError& error);

}  // namespace quorla::app_logic
