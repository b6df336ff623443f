/*
 * Holds the lease's validity check and its JSON conversions, which do not call the check: code
 * that needs a valid lease must ask `isValid` itself.
 */
#include "LocalDBModel/Outbox/WidgetTaskMutationLease.h"

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "Domain/Core/NumberChecks.h"

namespace quorla::local_db {

bool WidgetTaskMutationLease::isValid() const {
    // For example, an expiry of 1 passes, while 0, 1.5 and NaN fail.
    return !ownerToken.empty() &&
           domain::isIntegralWithin(expiresAtMilliseconds, 1, domain::kMaximumSafeInteger);
}

void to_json(nlohmann::ordered_json& json, const WidgetTaskMutationLease& lease) {
    json = nlohmann::ordered_json::object();
    json["ownerToken"] = lease.ownerToken;
    json["expiresAtMilliseconds"] = lease.expiresAtMilliseconds;
}

void from_json(const nlohmann::json& json, WidgetTaskMutationLease& lease) {
    lease = WidgetTaskMutationLease{
        .ownerToken = json.at("ownerToken").get<std::string>(),
        .expiresAtMilliseconds = domain::requireNumber(json, "expiresAtMilliseconds")};
}

}  // namespace quorla::local_db
