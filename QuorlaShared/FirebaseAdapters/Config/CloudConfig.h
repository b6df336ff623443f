// The cloud configuration: which project the application's cloud services belong to, and the
// servers that replace the production ones (tests, local emulation).
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "FirebaseAdapters/Config/CloudConfigError.h"
#include "FirebaseAdapters/Config/CloudEndpoint.h"

namespace quorla::firebase_adapters {

struct CloudAnalyticsConfig {
    std::string measurementId;
    std::string apiSecret;

    bool operator==(const CloudAnalyticsConfig&) const = default;
};

// Each present endpoint replaces the production server of that service. Connections go to an
// endpoint's canonical `host` and `port`, never to its text read again.
struct CloudEndpoints {
    std::optional<CloudEndpoint> documents;
    std::optional<CloudEndpoint> identity;
    std::optional<CloudEndpoint> secureToken;
    std::optional<CloudEndpoint> googleAuthorize;
    std::optional<CloudEndpoint> googleToken;
    std::optional<CloudEndpoint> analytics;

    bool operator==(const CloudEndpoints&) const = default;
};

// The API key only names the project to the services; it grants nothing by itself.
struct CloudConfig {
    std::string projectId;
    std::string apiKey;
    std::string databaseId = "(default)";
    std::optional<std::string> googleClientId;
    std::optional<std::string> googleClientSecret;
    std::optional<CloudAnalyticsConfig> analytics;
    CloudEndpoints endpoints;

    bool operator==(const CloudConfig&) const = default;
};

// Reads the JSON object of a `cloud-config.json`. "projectId" and "apiKey" are required;
// "databaseId" defaults to "(default)"; these three must be printable ASCII without spaces or "/",
// as they travel in resource names and headers. "googleClientId" and "googleClientSecret" are
// optional strings; "analytics", when present, an object with the strings "measurementId" and
// "apiSecret"; "endpoints" an object whose keys are among "documents", "identity", "secureToken",
// "googleAuthorize", "googleToken" and "analytics" (a misspelt one would silently leave the
// production server in place), each a parseCloudEndpoint URL; "documents" takes no path. Other
// top-level keys are ignored.
[[nodiscard]] std::expected<CloudConfig, CloudConfigError> parseCloudConfig(std::string_view json);

}  // namespace quorla::firebase_adapters
