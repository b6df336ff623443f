/*
 * Turns configuration text into a CloudConfig or a single refusal. parseCloudConfig parses the
 * JSON and passes the root to readConfig, whose helpers throw a CloudConfigError at the first bad
 * member; parseCloudConfig catches it and returns it as the unexpected value. A text with several
 * mistakes therefore reports only the one reached first.
 */
#include "FirebaseAdapters/Config/CloudConfig.h"

#include <array>
#include <utility>

#include "Domain/Core/Json.h"

namespace quorla::firebase_adapters {
namespace {

using json = nlohmann::json;
using Reason = CloudConfigError::Reason;

// The subject is the path of the key, such as "analytics.apiSecret", and not its value, so secrets
// stay out of the error text.
CloudConfigError refusal(Reason reason, std::string subject) {
    return {reason, std::move(subject)};
}

// A string member: none when absent; a member of another type is refused.
std::optional<std::string> optionalString(const json& object, const char* key,
                                          const std::string& subject) {
    const auto member = object.find(key);
    if (member == object.end()) {
        return std::nullopt;
    }
    // A JSON null is a present member of another type, so "databaseId": null is refused and does
    // not select the default.
    if (!member->is_string()) {
        throw refusal(Reason::invalidValue, subject);
    }
    return member->get<std::string>();
}

// An empty string counts as present. For "projectId", a missing key gives missingKey, while ""
// passes here and is refused by checkedName as invalidValue.
std::string requiredString(const json& object, const char* key, const std::string& subject) {
    auto value = optionalString(object, key, subject);
    if (!value) {
        throw refusal(Reason::missingKey, subject);
    }
    return std::move(*value);
}

// Identifiers that go into resource names and header values.
std::string checkedName(std::string value, const char* key) {
    // The empty test is needed because all_of is true for an empty string. Bytes from 0x80 up fail
    // either way: as negative values where char is signed, by the 0x7f bound where it is not.
    // "(default)" passes; "my project" and "a/b" do not.
    const bool valid = !value.empty() && std::ranges::all_of(value, [](char c) {
        return c > ' ' && c < 0x7f && c != '/';
    });
    if (!valid) {
        throw refusal(Reason::invalidValue, key);
    }
    return value;
}

std::optional<CloudAnalyticsConfig> readAnalytics(const json& root) {
    const auto member = root.find("analytics");
    if (member == root.end()) {
        return std::nullopt;
    }
    if (!member->is_object()) {
        throw refusal(Reason::invalidValue, "analytics");
    }
    // Once the object is present both strings are required, so {} is refused with missingKey for
    // "analytics.measurementId".
    return CloudAnalyticsConfig{
        .measurementId = requiredString(*member, "measurementId", "analytics.measurementId"),
        .apiSecret = requiredString(*member, "apiSecret", "analytics.apiSecret")};
}

CloudEndpoint readEndpoint(const json& value, const std::string& subject) {
    if (!value.is_string()) {
        throw refusal(Reason::invalidValue, subject);
    }
    auto endpoint = parseCloudEndpoint(value.get<std::string>());
    if (!endpoint) {
        // Only the insecure refusal keeps a reason of its own; the others become invalidValue.
        throw refusal(endpoint.error() == CloudEndpointRefusal::insecure ? Reason::insecureEndpoint
                                                                         : Reason::invalidValue,
                      subject);
    }
    return std::move(*endpoint);
}

CloudEndpoints readEndpoints(const json& root) {
    CloudEndpoints endpoints;
    const auto member = root.find("endpoints");
    if (member == root.end()) {
        return endpoints;
    }
    if (!member->is_object()) {
        throw refusal(Reason::invalidValue, "endpoints");
    }
    // Maps each accepted key to the field it fills. The pointers refer to the local `endpoints`,
    // so the table must not outlive this call. A new endpoint needs an entry here, or its key is
    // refused as unknown.
    const std::array<std::pair<const char*, std::optional<CloudEndpoint>*>, 6> endpointSlots = {{
        {"documents", &endpoints.documents},
        {"identity", &endpoints.identity},
        {"secureToken", &endpoints.secureToken},
        {"googleAuthorize", &endpoints.googleAuthorize},
        {"googleToken", &endpoints.googleToken},
        {"analytics", &endpoints.analytics},
    }};
    // The json type iterates its keys in sorted order, so with two bad endpoints the
    // alphabetically first is reported, whatever their order in the text.
    for (const auto& [name, value] : member->items()) {
        const auto subject = "endpoints." + name;
        const auto slot = std::ranges::find_if(
            endpointSlots, [&name](const auto& candidate) { return name == candidate.first; });
        if (slot == endpointSlots.end()) {
            throw refusal(Reason::invalidValue, subject);
        }
        *slot->second = readEndpoint(value, subject);
    }
    // gRPC reaches a host and port; a path would be dropped without a word.
    if (endpoints.documents && !endpoints.documents->path.empty() &&
        endpoints.documents->path != "/") {
        throw refusal(Reason::invalidValue, "endpoints.documents");
    }
    return endpoints;
}

CloudConfig readConfig(const json& root) {
    CloudConfig config;
    config.projectId = checkedName(requiredString(root, "projectId", "projectId"), "projectId");
    config.apiKey = checkedName(requiredString(root, "apiKey", "apiKey"), "apiKey");
    // An absent key leaves the "(default)" set by the struct.
    if (auto databaseId = optionalString(root, "databaseId", "databaseId")) {
        config.databaseId = checkedName(std::move(*databaseId), "databaseId");
    }
    // The Google strings skip checkedName, so an empty one is kept as present.
    config.googleClientId = optionalString(root, "googleClientId", "googleClientId");
    config.googleClientSecret = optionalString(root, "googleClientSecret", "googleClientSecret");
    config.analytics = readAnalytics(root);
    config.endpoints = readEndpoints(root);
    return config;
}

}  // namespace

std::expected<CloudConfig, CloudConfigError> parseCloudConfig(std::string_view text) {
    const auto root = json::parse(text, nullptr, false);
    // Malformed text is discarded by the parser; valid JSON of another kind, such as an array,
    // fails the object test.
    if (root.is_discarded() || !root.is_object()) {
        return std::unexpected(refusal(Reason::invalidJson, "cloud-config.json"));
    }
    try {
        return readConfig(root);
    } catch (const CloudConfigError& error) {
        return std::unexpected(error);
    }
}

}  // namespace quorla::firebase_adapters
