/*
 * Builds the pending change and converts it to and from JSON. The constructor sorts the field
 * paths and drops repeats, while decoding deliberately goes round that step.
 */
#include "AppLogic/UserConfig/PendingUserConfig.h"

#include <algorithm>
#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::app_logic {

PendingUserConfig::PendingUserConfig(std::string id, firestore::UserConfig config,
                                     std::vector<std::string> updatedFields)
    : id(std::move(id)), config(std::move(config)), updatedFields(std::move(updatedFields)) {
    // Repeats are equal texts, so keeping the first of each and sorting is sorting and dropping
    // the neighbours that repeat.
    std::ranges::sort(this->updatedFields);
    // `this->` is needed: the parameter of the same name hides the member and has already been
    // moved from.
    const auto repeats = std::ranges::unique(this->updatedFields);
    this->updatedFields.erase(repeats.begin(), repeats.end());
}

}  // namespace quorla::app_logic

quorla::app_logic::PendingUserConfig nlohmann::adl_serializer<
    quorla::app_logic::PendingUserConfig>::from_json(const nlohmann::ordered_json& json) {
    // Constructed with no paths and given them afterwards, because passing them to the constructor
    // would sort them and drop repeats.
    quorla::app_logic::PendingUserConfig pending(
        json.at("id").get<std::string>(), json.at("config").get<quorla::firestore::UserConfig>(),
        {});
    pending.updatedFields = json.at("updatedFields").get<std::vector<std::string>>();
    return pending;
}

void nlohmann::adl_serializer<quorla::app_logic::PendingUserConfig>::to_json(
    nlohmann::ordered_json& json, const quorla::app_logic::PendingUserConfig& pending) {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // stored keys.
    json = nlohmann::ordered_json::object();
    json["id"] = pending.id;
    json["config"] = pending.config;
    json["updatedFields"] = pending.updatedFields;
}
