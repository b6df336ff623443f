// The one unsettled member-profile update of a user in a workspace, as the attempt store keeps it
// across restarts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSource.h"
#include "Domain/Core/Hashing.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_logic {

// Equal when all three fields are (the digest as text, the source by its own equality).
struct StoredWorkspaceProfileUpdateAttempt {
    // Lower-cases the digest; checks nothing.
    StoredWorkspaceProfileUpdateAttempt(std::string fingerprintDigest,
                                        sync::LocalOperationId operationId,
                                        WorkspaceProfileUpdateSource profileSource);

    // The SHA-256 of the update's fingerprint, as 64 lower-case hexadecimal digits.
    std::string fingerprintDigest;
    // Sent with the update and again with every retry of it.
    sync::LocalOperationId operationId;
    // Kept so the update can be sent again after a restart.
    WorkspaceProfileUpdateSource profileSource;

    bool operator==(const StoredWorkspaceProfileUpdateAttempt&) const = default;
};

}  // namespace quorla::app_logic

// Coded as {"fingerprintDigest", "operationId", "profileSource"} in that order, without a version.
// Decoding requires all three and refuses, in this order, a digest that is not 64 hexadecimal
// digits of either case ("Invalid fingerprint digest."), an empty operation id ("Invalid operation
// ID.") and a source its own decoding refuses; the digest is lower-cased.
template <>
struct nlohmann::adl_serializer<quorla::app_logic::StoredWorkspaceProfileUpdateAttempt> {
    static quorla::app_logic::StoredWorkspaceProfileUpdateAttempt from_json(
        const nlohmann::ordered_json& json);
    static void to_json(nlohmann::ordered_json& json,
                        const quorla::app_logic::StoredWorkspaceProfileUpdateAttempt& attempt);
};

template <>
struct std::hash<quorla::app_logic::StoredWorkspaceProfileUpdateAttempt> {
    std::size_t operator()(
        const quorla::app_logic::StoredWorkspaceProfileUpdateAttempt& attempt) const {
        return quorla::domain::hashFields(attempt.fingerprintDigest, attempt.operationId,
                                          attempt.profileSource);
    }
};
