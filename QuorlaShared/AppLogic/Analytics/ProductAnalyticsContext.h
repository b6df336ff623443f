// The common context every delivered analytics event carries, and its two forms: the event
// parameters and the loosely typed form in which the privacy check reads it back.
#pragma once

#include <array>
#include <expected>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/Analytics/ProductAnalyticsDelivery.h"
#include "AppLogic/Analytics/ProductAnalyticsValidationError.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class ProductAnalyticsPlatform { android, ios, macos };

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ProductAnalyticsPlatform> {
    using enum quorla::app_logic::ProductAnalyticsPlatform;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ProductAnalyticsPlatform>>({
            {android, "android"},
            {ios, "ios"},
            {macos, "macos"},
        });
};

namespace quorla::app_logic {

// The versions are free texts, the user (of the cloud authentication service) and the workspace
// identifiers, the installation the lower-case UUID of this installation, the locale the code of
// the application language in use.
struct ProductAnalyticsContext {
    std::optional<std::string> appVersion;
    std::optional<std::string> buildVersion;
    std::optional<std::string> firebaseUserID;
    std::string installationID;
    std::string locale;
    ProductAnalyticsPlatform platform = ProductAnalyticsPlatform::macos;
    std::optional<std::string> runtimeVersion;
    std::optional<std::string> workspaceID;

    bool operator==(const ProductAnalyticsContext&) const = default;

    // "installation_id", "locale" and "platform" (its raw value), and "app_version",
    // "build_version", "runtime_version" and "workspace_id" when present, all strings. The user
    // is never among them: it becomes the sink's user identifier.
    [[nodiscard]] std::map<std::string, ProductAnalyticsValue> eventParameters() const;

    // An object of exactly the eight keys, each a string or, for an absent field, null.
    [[nodiscard]] nlohmann::json rawParameters() const;

    // The context read back from rawParameters() by ProductAnalyticsPIIPolicy::validate.
    [[nodiscard]] std::expected<ProductAnalyticsContext, ProductAnalyticsValidationError>
    validated() const;
};

}  // namespace quorla::app_logic
