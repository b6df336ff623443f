/*
 * Checks how a product analytics context is turned into parameters and how loosely typed JSON is
 * validated against the same rules. Two builders give contexts with the optional fields empty or
 * filled, and most failing inputs start from the filled one's raw JSON with a few keys altered.
 * The outcome is flattened to one string, so each table pairs an input with the exact message
 * expected. The checks pin down the order of failure too: object, unknown key, missing key, then
 * values.
 */
#include "AppLogic/Analytics/ProductAnalyticsContext.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AppLogic/Analytics/ProductAnalyticsPIIPolicy.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_analytics_context_test {

using json = nlohmann::json;

// A version 4 UUID: the third group starts with 4 and the fourth with 9. The rejected variants
// further down change one of these digits to 3 or c, drop the hyphens, or put a letter outside the
// hex range at the end.
constexpr char kInstallation[] = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";

// Sets just the three fields that may not be absent: installation, locale and platform. The other
// five are empty, which the raw form writes as null.
ProductAnalyticsContext minimalContext() {
    return {.appVersion = std::nullopt,
            .buildVersion = std::nullopt,
            .firebaseUserID = std::nullopt,
            .installationID = kInstallation,
            .locale = "en",
            .platform = ProductAnalyticsPlatform::macos,
            .runtimeVersion = std::nullopt,
            .workspaceID = std::nullopt};
}

ProductAnalyticsContext fullContext() {
    return {.appVersion = "1.2.3",
            .buildVersion = "45",
            .firebaseUserID = "user_1",
            .installationID = kInstallation,
            .locale = "zh-Hans",
            .platform = ProductAnalyticsPlatform::ios,
            .runtimeVersion = "14.5",
            .workspaceID = "ws-9"};
}

// Flattens success and failure into one comparable string. "valid" can't be mistaken for a
// failure, since the messages expected here all start with "Product Analytics".
std::string messageOf(const json& value) {
    const auto result = ProductAnalyticsPIIPolicy::validate(value);
    return result ? std::string("valid") : result.error().description;
}

// The full context's loosely typed form with `key` set to `value`.
json with(const std::string& key, json value) {
    // Starting from a context that passes leaves the altered key as the sole possible cause of a
    // failure.
    json raw = fullContext().rawParameters();
    raw[key] = std::move(value);
    return raw;
}

const std::string kInvalid = "Product Analytics context parameter is invalid: ";

// The two forms differ on purpose. Event parameters drop absent fields and the user ID even when
// it is set, while the raw form keeps all eight keys, with null for an absent value and the user
// ID included.
TEST(ProductAnalyticsContextTest, ParametersLeaveOutTheUserAndAbsentFields) {
    EXPECT_EQ(minimalContext().eventParameters(),
              (std::map<std::string, ProductAnalyticsValue>{
                  {"installation_id", kInstallation}, {"locale", "en"}, {"platform", "macos"}}));
    EXPECT_EQ(fullContext().eventParameters(),
              (std::map<std::string, ProductAnalyticsValue>{{"app_version", "1.2.3"},
                                                            {"build_version", "45"},
                                                            {"installation_id", kInstallation},
                                                            {"locale", "zh-Hans"},
                                                            {"platform", "ios"},
                                                            {"runtime_version", "14.5"},
                                                            {"workspace_id", "ws-9"}}));
    EXPECT_EQ(minimalContext().rawParameters(),
              json::parse(R"({"app_version":null,"build_version":null,"firebase_user_id":null,)"
                          R"("installation_id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301",)"
                          R"("locale":"en","platform":"macos","runtime_version":null,)"
                          R"("workspace_id":null})"));
    EXPECT_EQ(fullContext().rawParameters()["firebase_user_id"], "user_1");
    // The text "1" and the number 1 must stay different values; if they compared equal, the map
    // comparisons would miss a parameter sent with the wrong type.
    EXPECT_NE(ProductAnalyticsValue(std::string("1")), ProductAnalyticsValue(std::int64_t{1}));
}

TEST(ProductAnalyticsContextTest, AValidContextReadsBackEqual) {
    for (const auto& context : {minimalContext(), fullContext()}) {
        EXPECT_EQ(context.validated(), context);
    }
    // Upper-case hex digits are accepted as well, and B is a legal first digit for the fourth
    // group. The result must equal the input, so the letters keep their case.
    auto upper = fullContext();
    upper.installationID = "3F2504E0-4F89-41D3-BA0C-0305E82C3301";
    EXPECT_EQ(upper.validated(), upper);
}

TEST(ProductAnalyticsContextTest, TheShapeIsCheckedBeforeAnyValue) {
    json missing = fullContext().rawParameters();
    missing.erase("locale");
    missing.erase("app_version");
    // Copied from the object that already lacks locale, then given an unknown key and a number for
    // app_version. The expected message names email, so an unknown key is reported ahead of both a
    // missing key and a bad value.
    json extra = missing;
    extra["email"] = "x";
    extra["app_version"] = 1;
    json twoExtra = fullContext().rawParameters();
    // Inserted in reverse, yet alpha is the key reported: nlohmann::json keeps object keys sorted
    // by default, so insertion order has no effect on the message.
    twoExtra["zeta"] = "x";
    twoExtra["alpha"] = "x";
    const std::vector<std::pair<json, std::string>> cases = {
        {json::array({1, 2}), "Product Analytics context must be an object."},
        {"a string", "Product Analytics context must be an object."},
        {nullptr, "Product Analytics context must be an object."},
        {json::parse(R"({"email":"x"})"),
         "Product Analytics context parameter is not allowed: email"},
        {extra, "Product Analytics context parameter is not allowed: email"},
        {twoExtra, "Product Analytics context parameter is not allowed: alpha"},
        {missing, "Product Analytics context parameter is required: app_version"},
        {json::object(), "Product Analytics context parameter is required: app_version"},
    };
    for (const auto& [value, message] : cases) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(messageOf(value), message);
    }
}

TEST(ProductAnalyticsContextTest, EachValueKeepsItsRule) {
    // Each emoji is one code point, four UTF-8 bytes and two UTF-16 units. Thirty-two of them make
    // 128 bytes but 64 UTF-16 units, and they pass, while one more letter makes 65 and fails. The
    // limit of 64 is therefore counted in UTF-16 units, not in bytes or code points.
    const std::string emoji32 = [] {
        std::string text;
        for (int i = 0; i < 32; ++i) {
            text += "\U0001F600";
        }
        return text;
    }();
    struct Case {
        std::string key;
        json value;
        bool valid;
    };
    // Limits are tested on both sides: 64 and 65 for a version, 128 and 129 for a user ID, 35 and
    // 36 for a locale. Null passes for optional keys but fails for installation_id, locale and
    // platform, and an empty string does not count as absent. Values ending in a newline are there
    // because some regex engines let an end anchor match before it.
    const std::vector<Case> cases = {
        {"app_version", std::string(64, 'a'), true},
        {"app_version", emoji32, true},
        {"app_version", "\u00e9", true},
        {"app_version", std::string(65, 'a'), false},
        {"app_version", emoji32 + "a", false},
        {"app_version", "", false},
        {"app_version", 1, false},
        {"app_version", "\xff", false},
        {"build_version", nullptr, true},
        {"build_version", true, false},
        {"runtime_version", json::array(), false},
        {"firebase_user_id", std::string(128, 'a'), true},
        {"firebase_user_id", "A-z_09", true},
        {"firebase_user_id", std::string(129, 'a'), false},
        {"firebase_user_id", "a b", false},
        {"firebase_user_id", "a.b", false},
        {"firebase_user_id", "ab\n", false},
        {"firebase_user_id", "", false},
        {"workspace_id", "w\u00e9", false},
        {"workspace_id", nullptr, true},
        {"installation_id", "3f2504e0-4f89-31d3-9a0c-0305e82c3301", false},
        {"installation_id", "3f2504e0-4f89-41d3-ca0c-0305e82c3301", false},
        {"installation_id", "3f2504e0-4f89-41d3-9a0c-0305e82c3301\n", false},
        {"installation_id", "3f2504e04f8941d39a0c0305e82c3301", false},
        {"installation_id", "3f2504e0-4f89-41d3-9a0c-0305e82c330g", false},
        {"installation_id", nullptr, false},
        {"locale", "en-US", true},
        {"locale", std::string(35, 'a'), true},
        {"locale", std::string(36, 'a'), false},
        {"locale", "en_US", false},
        {"locale", "e", false},
        {"locale", nullptr, false},
        {"platform", "android", true},
        {"platform", "macOS", false},
        {"platform", "macos\n", false},
        {"platform", nullptr, false},
    };
    for (const auto& [key, value, valid] : cases) {
        // The replace handler is needed for the "\xff" case: by default dump throws on text that
        // isn't valid UTF-8, which would end the test before its check.
        SCOPED_TRACE(key + " = " + value.dump(-1, ' ', false, json::error_handler_t::replace));
        EXPECT_EQ(messageOf(with(key, value)), valid ? "valid" : kInvalid + key);
    }
}

// Several values are wrong at once and are mended one by one, so each message shows which key is
// read next. The order is not alphabetical: runtime_version and workspace_id come before
// installation_id, locale and platform.
TEST(ProductAnalyticsContextTest, ValuesAreReadInTheirFixedOrder) {
    json raw = with("platform", "x");
    raw["locale"] = "x";
    raw["workspace_id"] = "x y";
    raw["runtime_version"] = "";
    EXPECT_EQ(messageOf(raw), kInvalid + "runtime_version");
    raw["runtime_version"] = "1";
    EXPECT_EQ(messageOf(raw), kInvalid + "workspace_id");
    raw["workspace_id"] = nullptr;
    // Broken only now, so this step shows installation_id being read before locale and platform,
    // both still wrong, but says nothing of its place relative to workspace_id.
    raw["installation_id"] = "x";
    EXPECT_EQ(messageOf(raw), kInvalid + "installation_id");
    raw["installation_id"] = kInstallation;
    EXPECT_EQ(messageOf(raw), kInvalid + "locale");
    raw["locale"] = "en";
    EXPECT_EQ(messageOf(raw), kInvalid + "platform");
}

}  // namespace product_analytics_context_test
}  // namespace quorla::app_logic
