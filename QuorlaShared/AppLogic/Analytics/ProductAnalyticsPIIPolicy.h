// The privacy check every analytics context passes before an event leaves the device: only the
// eight known keys, each in its expected shape, are read back.
#pragma once

#include <expected>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/Analytics/ProductAnalyticsContext.h"

namespace quorla::app_logic::ProductAnalyticsPIIPolicy {

// The context held by `value`, or the first failure, in this order: "Product Analytics context
// must be an object." for anything but an object; "... parameter is not allowed: <key>" for the
// first key (in the object's sorted order) outside the eight; "... parameter is required: <key>"
// for the first missing one of "app_version", "build_version", "firebase_user_id",
// "installation_id", "locale", "platform", "runtime_version", "workspace_id"; then "... parameter
// is invalid: <key>" for the first value, read as app_version, build_version, runtime_version,
// firebase_user_id, workspace_id, installation_id, locale, platform, that breaks its rule. The
// versions are null or 1 to 64 UTF-16 units of well-formed UTF-8; the user and workspace null or 1
// to 128 of "A-Za-z0-9_-"; the installation a version-4 UUID in either case; the locale 2 to 35 of
// "A-Za-z0-9-"; the platform "android", "ios" or "macos". Every rule holds over the whole text, so
// a final line break fails.
[[nodiscard]] std::expected<ProductAnalyticsContext, ProductAnalyticsValidationError> validate(
    const nlohmann::json& value);

}  // namespace quorla::app_logic::ProductAnalyticsPIIPolicy
