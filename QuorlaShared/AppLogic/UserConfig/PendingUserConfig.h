// The one change of a user configuration that the server has not confirmed yet, in the form the
// secure pending store keeps across restarts.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "FirestoreContract/UserConfig/UserConfig.h"

namespace quorla::app_logic {

// `config` is the whole configuration as it must be after the change; `updatedFields` the field
// paths of this change and of the pending changes it replaced. Equal when all three fields are.
struct PendingUserConfig {
    // Normalises the paths: each path once, in ascending UTF-8 byte order (std::string order, not
    // UTF-16 order).
    PendingUserConfig(std::string id, firestore::UserConfig config,
                      std::vector<std::string> updatedFields);

    // The attempt identifier; the caller supplies a fresh one for every change.
    std::string id;
    firestore::UserConfig config;
    std::vector<std::string> updatedFields;

    bool operator==(const PendingUserConfig&) const = default;
};

}  // namespace quorla::app_logic

// Coded as {"id", "config", "updatedFields"} in that order. Decoding requires all three (the
// library's errors otherwise, or the configuration's) and takes the paths as stored, without
// normalising them again.
template <>
struct nlohmann::adl_serializer<quorla::app_logic::PendingUserConfig> {
    static quorla::app_logic::PendingUserConfig from_json(const nlohmann::ordered_json& json);
    static void to_json(nlohmann::ordered_json& json,
                        const quorla::app_logic::PendingUserConfig& pending);
};
