/*
 * Checks a loosely typed context and builds a typed one from it, stopping at the first failure.
 * The set of keys is settled first, unknown ones before missing ones, and only then are the values
 * read one by one. Small predicates hold the text rules, and two helpers apply them to values that
 * may or may not be null. Failures come back as values of std::expected, and their messages name
 * the key but leave out the offending value.
 */
#include "AppLogic/Analytics/ProductAnalyticsPIIPolicy.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic::ProductAnalyticsPIIPolicy {
namespace {

// Serves both key checks in validate, and its order decides which missing key is reported first. A
// new context field must be added here, in rawParameters() and in validate together: a key written
// but not listed fails as not allowed, a key listed but not written fails as required.
constexpr std::array<std::string_view, 8> kContextKeys = {
    "app_version", "build_version", "firebase_user_id", "installation_id",
    "locale",      "platform",      "runtime_version",  "workspace_id"};

// Counted in UTF-16 units, not bytes: 32 emoji of two units each just fit, although they take 128
// bytes in UTF-8.
constexpr std::size_t kMaxFreeTextUnits = 64;
constexpr std::size_t kMaxIdentifierLength = 128;
constexpr std::size_t kMinLocaleLength = 2;
constexpr std::size_t kMaxLocaleLength = 35;

ProductAnalyticsValidationError contextFailure(std::string_view message,
                                               std::string_view key = {}) {
    return {.description = std::string(message) + std::string(key)};
}

ProductAnalyticsValidationError invalidContextParameter(std::string_view key) {
    return contextFailure("Product Analytics context parameter is invalid: ", key);
}

// Explicit ranges do not depend on the C locale and take negative char values, so the bytes of a
// multi-byte UTF-8 character simply fail.
bool isContextAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isContextHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The patterns are ASCII classes over the whole text, so they are tested character by character.
bool isIdentifier(std::string_view text) {
    // The test for empty text is needed because all_of is true for an empty range.
    return !text.empty() && text.size() <= kMaxIdentifierLength &&
           std::ranges::all_of(
               text, [](char c) { return isContextAlphanumeric(c) || c == '_' || c == '-'; });
}

bool isLocale(std::string_view text) {
    return text.size() >= kMinLocaleLength && text.size() <= kMaxLocaleLength &&
           std::ranges::all_of(text, [](char c) { return isContextAlphanumeric(c) || c == '-'; });
}

// 8-4-4-4-12 hex digits, the third group starting with "4", the fourth with 8, 9, a or b.
bool isVersion4Uuid(std::string_view text) {
    // The length goes first because the fixed positions read below, up to 23, must exist.
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isContextHexDigit(text[i])) {
            return false;
        }
    }
    // Position 14 opens the third group and position 19 the fourth, each just after a dash.
    return text[14] == '4' && std::string_view("89abAB").find(text[19]) != std::string_view::npos;
}

bool isFreeText(std::string_view text) {
    if (text.empty() || !domain::isWellFormedUtf8(text)) {
        return false;
    }
    return domain::utf16Length(text) <= kMaxFreeTextUnits;
}

// A value that may be null: none inside for null, the text when it keeps `rule`.
using NullableContextText = std::optional<std::optional<std::string>>;

// The outer optional tells whether the value is acceptable, the inner one whether there is a text.
// A JSON null gives an outer value holding none, while a number or a text that breaks the rule
// gives no outer value.
template <class Rule>
NullableContextText nullableContextText(const nlohmann::json& value, Rule rule) {
    if (value.is_null()) {
        return std::optional<std::string>();
    }
    // The type test must precede get_ref, which throws for a value that is not a string.
    if (!value.is_string() || !rule(value.get_ref<const std::string&>())) {
        return std::nullopt;
    }
    return std::optional<std::string>(value.get<std::string>());
}

// Null is not a string, so it fails here like any other wrong type.
template <class Rule>
std::optional<std::string> requiredContextText(const nlohmann::json& value, Rule rule) {
    if (!value.is_string() || !rule(value.get_ref<const std::string&>())) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

}  // namespace

std::expected<ProductAnalyticsContext, ProductAnalyticsValidationError> validate(
    const nlohmann::json& value) {
    // Without this test an array would be reported by its index as an unknown key, and null as
    // lacking app_version.
    if (!value.is_object()) {
        return std::unexpected(contextFailure("Product Analytics context must be an object."));
    }
    for (const auto& [key, member] : value.items()) {
        if (std::ranges::find(kContextKeys, key) == kContextKeys.end()) {
            return std::unexpected(
                contextFailure("Product Analytics context parameter is not allowed: ", key));
        }
    }
    for (const std::string_view key : kContextKeys) {
        if (!value.contains(key)) {
            return std::unexpected(
                contextFailure("Product Analytics context parameter is required: ", key));
        }
    }
    // Dereferences the result of find unchecked, which holds only because the loop above has
    // proved every key present. The reference points into `value`.
    const auto member = [&value](std::string_view key) -> const nlohmann::json& {
        return value.find(key).value();
    };
    const auto appVersion = nullableContextText(member("app_version"), isFreeText);
    // Tests the outer optional only, so a null version passes and stays absent.
    if (!appVersion) {
        return std::unexpected(invalidContextParameter("app_version"));
    }
    const auto buildVersion = nullableContextText(member("build_version"), isFreeText);
    if (!buildVersion) {
        return std::unexpected(invalidContextParameter("build_version"));
    }
    const auto runtimeVersion = nullableContextText(member("runtime_version"), isFreeText);
    if (!runtimeVersion) {
        return std::unexpected(invalidContextParameter("runtime_version"));
    }
    const auto firebaseUserID = nullableContextText(member("firebase_user_id"), isIdentifier);
    if (!firebaseUserID) {
        return std::unexpected(invalidContextParameter("firebase_user_id"));
    }
    const auto workspaceID = nullableContextText(member("workspace_id"), isIdentifier);
    if (!workspaceID) {
        return std::unexpected(invalidContextParameter("workspace_id"));
    }
    const auto installationID = requiredContextText(member("installation_id"), isVersion4Uuid);
    if (!installationID) {
        return std::unexpected(invalidContextParameter("installation_id"));
    }
    const auto locale = requiredContextText(member("locale"), isLocale);
    if (!locale) {
        return std::unexpected(invalidContextParameter("locale"));
    }
    // The rule only answers yes or no, so the text is converted again below, where the result is
    // known to exist.
    const auto platformText = requiredContextText(member("platform"), [](std::string_view text) {
        return domain::fromRawValue<ProductAnalyticsPlatform>(text).has_value();
    });
    if (!platformText) {
        return std::unexpected(invalidContextParameter("platform"));
    }
    // One dereference removes the outer optional; the nullable fields keep the inner one.
    return ProductAnalyticsContext{
        .appVersion = *appVersion,
        .buildVersion = *buildVersion,
        .firebaseUserID = *firebaseUserID,
        .installationID = *installationID,
        .locale = *locale,
        .platform = *domain::fromRawValue<ProductAnalyticsPlatform>(*platformText),
        .runtimeVersion = *runtimeVersion,
        .workspaceID = *workspaceID,
    };
}

}  // namespace quorla::app_logic::ProductAnalyticsPIIPolicy
