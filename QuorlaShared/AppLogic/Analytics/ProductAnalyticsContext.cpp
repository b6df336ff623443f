/*
 * Turns a context into its event parameters or into a JSON object, and validates it by sending
 * that object through ProductAnalyticsPIIPolicy, which builds a fresh context and leaves this one
 * untouched.
 */
#include "AppLogic/Analytics/ProductAnalyticsContext.h"

#include <nlohmann/json.hpp>

#include "AppLogic/Analytics/ProductAnalyticsPIIPolicy.h"

namespace quorla::app_logic {
namespace {

nlohmann::json textOrNull(const std::optional<std::string>& text) {
    // The nullptr is wrapped explicitly because a bare one beside the string would not give a JSON
    // null.
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

}  // namespace

std::map<std::string, ProductAnalyticsValue> ProductAnalyticsContext::eventParameters() const {
    std::map<std::string, ProductAnalyticsValue> parameters{
        {"installation_id", installationID},
        {"locale", locale},
        {"platform", std::string(domain::toRawValue(platform))},
    };
    // Only absence leaves a key out; a text that is present but empty is still added.
    const auto addPresent = [&parameters](const char* key, const std::optional<std::string>& text) {
        if (text) {
            parameters.emplace(key, *text);
        }
    };
    addPresent("app_version", appVersion);
    addPresent("build_version", buildVersion);
    addPresent("runtime_version", runtimeVersion);
    addPresent("workspace_id", workspaceID);
    return parameters;
}

nlohmann::json ProductAnalyticsContext::rawParameters() const {
    // Absent fields stay in the object as null, since the policy rejects an object that lacks one
    // of its keys.
    return nlohmann::json{
        {"app_version", textOrNull(appVersion)},
        {"build_version", textOrNull(buildVersion)},
        {"firebase_user_id", textOrNull(firebaseUserID)},
        {"installation_id", installationID},
        {"locale", locale},
        {"platform", domain::toRawValue(platform)},
        {"runtime_version", textOrNull(runtimeVersion)},
        {"workspace_id", textOrNull(workspaceID)},
    };
}

std::expected<ProductAnalyticsContext, ProductAnalyticsValidationError>
ProductAnalyticsContext::validated() const {
    return ProductAnalyticsPIIPolicy::validate(rawParameters());
}

}  // namespace quorla::app_logic
