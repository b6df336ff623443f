/*
 * Turns a workspace's limits and AI extraction usage into JSON and back, both as standalone text
 * and as members of the figures object. The templates in the unnamed namespace hold the one coding
 * for each, and the callers choose the JSON type: plain json for the limits text and for parsing,
 * ordered_json where the member order matters. Wrong shapes found here are thrown as the JSON
 * library's own type errors, so callers have one family of exceptions to handle.
 */
#include "LocalDBModel/Queries/LocalWorkspaceFigures.h"

#include <nlohmann/json.hpp>

namespace quorla::local_db {
namespace {

// Null stands for unlimited, so a limit a of 5 beside an unlimited b becomes {"a": 5, "b": null}.
template <class Json>
Json limitsObject(const domain::WorkspaceLimits& limits) {
    Json object = Json::object();
    for (const auto& [key, value] : limits.values) {
        object[key] = value.finiteValue ? Json(*value.finiteValue) : Json(nullptr);
    }
    return object;
}

template <class Json>
domain::WorkspaceLimits limitsOfObject(const Json& object) {
    // Checked first because items() also walks arrays, whose indexes would otherwise be taken for
    // limit names.
    if (!object.is_object()) {
        throw nlohmann::json::type_error::create(302, "limits must be an object", &object);
    }
    domain::WorkspaceLimits limits;
    for (const auto& [key, value] : object.items()) {
        if (value.is_null()) {
            limits.values.emplace(key, domain::WorkspaceLimitValue::unlimited());
            continue;
        }
        // Without this check get would silently convert a fraction, reading 5.5 as 5. A value
        // written as 5.0 is refused too, since it parses as a floating-point number.
        if (!value.is_number_integer()) {
            throw nlohmann::json::type_error::create(302, "a limit must be an integer", &value);
        }
        limits.values.emplace(
            key, domain::WorkspaceLimitValue::finite(value.template get<std::int64_t>()));
    }
    return limits;
}

template <class Json>
Json usageObject(const domain::WorkspaceAIExtractionUsage& usage) {
    return Json{{"month", usage.month},
                {"textMonthlyCount", usage.textMonthlyCount},
                {"imageMonthlyCount", usage.imageMonthlyCount}};
}

template <class Json>
std::int64_t countOf(const Json& object, const char* key) {
    // A missing key throws from at, so neither count ever falls back to 0.
    const Json& value = object.at(key);
    if (!value.is_number_integer()) {
        throw nlohmann::json::type_error::create(302, "a count must be an integer", &value);
    }
    return value.template get<std::int64_t>();
}

template <class Json>
domain::WorkspaceAIExtractionUsage usageOfObject(const Json& object) {
    return {.month = object.at("month").template get<std::string>(),
            .textMonthlyCount = countOf(object, "textMonthlyCount"),
            .imageMonthlyCount = countOf(object, "imageMonthlyCount")};
}

}  // namespace

std::string workspaceLimitsText(const domain::WorkspaceLimits& limits) {
    // Plain json sorts its keys, so the text does not depend on the order in which the limits are
    // iterated.
    return limitsObject<nlohmann::json>(limits).dump();
}

domain::WorkspaceLimits workspaceLimitsOfText(const std::string& text) {
    return limitsOfObject(nlohmann::json::parse(text));
}

std::string workspaceAIExtractionUsageText(const domain::WorkspaceAIExtractionUsage& usage) {
    // ordered_json keeps "month" first; plain json would sort "imageMonthlyCount" ahead of it.
    return usageObject<nlohmann::ordered_json>(usage).dump();
}

domain::WorkspaceAIExtractionUsage workspaceAIExtractionUsageOfText(const std::string& text) {
    return usageOfObject(nlohmann::json::parse(text));
}

void to_json(nlohmann::ordered_json& json, const LocalWorkspaceFigures& figures) {
    json = nlohmann::ordered_json{{"attachmentBytesUsed", figures.attachmentBytesUsed},
                                  {"limits", limitsObject<nlohmann::ordered_json>(figures.limits)}};
    // The key is left out, not written as null: on reading, a null would reach usageOfObject and
    // throw.
    if (figures.aiExtractionUsage) {
        json["aiExtractionUsage"] = usageObject<nlohmann::ordered_json>(*figures.aiExtractionUsage);
    }
}

void from_json(const nlohmann::ordered_json& json, LocalWorkspaceFigures& figures) {
    const auto bytes = json.find("attachmentBytesUsed");
    const auto limits = json.find("limits");
    const auto usage = json.find("aiExtractionUsage");
    // Only an absent key gets a default. A key that is present must hold a valid value, so
    // "limits": null throws instead of meaning no limits.
    figures = LocalWorkspaceFigures{
        .attachmentBytesUsed = bytes == json.end() ? 0 : bytes->get<std::int64_t>(),
        .limits = limits == json.end() ? domain::WorkspaceLimits{} : limitsOfObject(*limits),
        .aiExtractionUsage =
            usage == json.end() ? std::nullopt : std::optional(usageOfObject(*usage))};
}

}  // namespace quorla::local_db
