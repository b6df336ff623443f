/*
 * These tests feed JSON text to parseCloudConfig and check either the parsed configuration or the
 * error that takes its place. A refusal is compared as a whole, reason together with subject,
 * where the subject is a dotted key path or the file name when no single key is to blame. Most
 * endpoint cases build their text through configWithEndpoint, so that the endpoint is the one
 * thing that can be wrong in them. Nothing is read from disk and no state is shared, so the tests
 * can run in any order.
 */
#include "FirebaseAdapters/Config/CloudConfig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::firebase_adapters {
namespace {

using Reason = CloudConfigError::Reason;

// Pastes both arguments into the JSON unescaped, so neither may hold a quote or a backslash. For
// "identity" and "h:1" the endpoints object becomes {"identity": "h:1"}, next to a valid projectId
// and apiKey.
std::string configWithEndpoint(const std::string& name, const std::string& url) {
    return R"({"projectId": "p", "apiKey": "k", "endpoints": {")" + name + R"(": ")" + url +
           R"("}})";
}

TEST(CloudConfigTest, ReadsEveryKey) {
    const auto config = parseCloudConfig(R"({
        "projectId": "quorla-prod", "apiKey": "AIza-key", "databaseId": "tasks",
        "googleClientId": "client", "googleClientSecret": "secret",
        "analytics": {"measurementId": "G-1", "apiSecret": "s"},
        "endpoints": {"documents": "https://documents.example:8443",
                      "identity": "http://127.0.0.1:9099/identity"},
        "comment": "ignored"})");

    // Stops the test on a refusal, since the lines below dereference the result, and prints the
    // parser's own message.
    ASSERT_TRUE(config.has_value()) << config.error().what();
    EXPECT_EQ(config->projectId, "quorla-prod");
    EXPECT_EQ(config->apiKey, "AIza-key");
    EXPECT_EQ(config->databaseId, "tasks");
    EXPECT_EQ(config->googleClientId, "client");
    EXPECT_EQ(config->googleClientSecret, "secret");
    EXPECT_EQ(config->analytics, (CloudAnalyticsConfig{.measurementId = "G-1", .apiSecret = "s"}));
    // The URL is kept as written and also split into its parts. The explicit port 8443 is taken
    // over, and a URL that ends after its port has an empty path, not "/".
    EXPECT_EQ(config->endpoints.documents, (CloudEndpoint{.url = "https://documents.example:8443",
                                                          .plain = false,
                                                          .host = "documents.example",
                                                          .port = 8443,
                                                          .path = ""}));
    // An http URL sets plain, which is accepted here because the host is a loopback address.
    // Unlike documents, identity may carry a path.
    EXPECT_EQ(config->endpoints.identity, (CloudEndpoint{.url = "http://127.0.0.1:9099/identity",
                                                         .plain = true,
                                                         .host = "127.0.0.1",
                                                         .port = 9099,
                                                         .path = "/identity"}));
    // An endpoint left out of the object stays absent even when others are given; no default URL
    // is filled in.
    EXPECT_EQ(config->endpoints.secureToken, std::nullopt);
}

TEST(CloudConfigTest, DatabaseDefaultsAndOptionalKeysStayAbsent) {
    const auto config = parseCloudConfig(R"({"projectId": "p", "apiKey": "k"})");

    ASSERT_TRUE(config.has_value());
    // Of the keys left out here, databaseId is the one that gets a value: Firestore's name for a
    // project's default database. The others stay empty, so readers must check them before use.
    EXPECT_EQ(config->databaseId, "(default)");
    EXPECT_EQ(config->googleClientId, std::nullopt);
    EXPECT_EQ(config->analytics, std::nullopt);
    EXPECT_EQ(config->endpoints, CloudEndpoints{});
}

TEST(CloudConfigTest, RefusesWhatItCannotUse) {
    struct Case {
        const char* name;
        std::string text;
        CloudConfigError expected;
    };
    // Text that cannot be parsed and a top level that is not an object both name the file, as
    // there is no key to point at. In the databaseId row the raw string holds a JSON escape, so
    // the JSON is valid and it is the decoded line break that is refused, as invalidValue and not
    // invalidJson. Port 65536 is the first number that no longer fits 16 bits. A misspelt endpoint
    // name is an error, while an unknown top-level key such as "comment" in the first test is
    // ignored.
    const std::vector<Case> cases = {
        {"no projectId", R"({"apiKey": "k"})", {Reason::missingKey, "projectId"}},
        {"no apiKey", R"({"projectId": "p"})", {Reason::missingKey, "apiKey"}},
        {"not JSON", R"({"projectId": )", {Reason::invalidJson, "cloud-config.json"}},
        {"not an object", R"(["p"])", {Reason::invalidJson, "cloud-config.json"}},
        {"projectId a number",
         R"({"projectId": 5, "apiKey": "k"})",
         {Reason::invalidValue, "projectId"}},
        {"projectId empty",
         R"({"projectId": "", "apiKey": "k"})",
         {Reason::invalidValue, "projectId"}},
        {"projectId with a slash",
         R"({"projectId": "p/x", "apiKey": "k"})",
         {Reason::invalidValue, "projectId"}},
        {"databaseId with a line break",
         R"({"projectId": "p", "apiKey": "k", "databaseId": "a\nb"})",
         {Reason::invalidValue, "databaseId"}},
        {"analytics without its secret",
         R"({"projectId": "p", "apiKey": "k", "analytics": {"measurementId": "G"}})",
         {Reason::missingKey, "analytics.apiSecret"}},
        {"an unknown endpoint",
         configWithEndpoint("document", "https://h"),
         {Reason::invalidValue, "endpoints.document"}},
        {"an endpoint that is no URL",
         configWithEndpoint("identity", "h:1"),
         {Reason::invalidValue, "endpoints.identity"}},
        {"another scheme",
         configWithEndpoint("identity", "ftp://127.0.0.1"),
         {Reason::invalidValue, "endpoints.identity"}},
        {"user information",
         configWithEndpoint("identity", "https://u@h"),
         {Reason::invalidValue, "endpoints.identity"}},
        {"a query",
         configWithEndpoint("identity", "https://h/?a=1"),
         {Reason::invalidValue, "endpoints.identity"}},
        {"port beyond 65535",
         configWithEndpoint("identity", "https://h:65536"),
         {Reason::invalidValue, "endpoints.identity"}},
        {"documents with a path",
         configWithEndpoint("documents", "https://h/v1"),
         {Reason::invalidValue, "endpoints.documents"}},
    };
    // One loop serves all rows, so the trace names the row in a failure. The ASSERT inside leaves
    // the whole test, and later rows are then not run.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        const auto config = parseCloudConfig(row.text);

        ASSERT_FALSE(config.has_value());
        EXPECT_EQ(config.error(), row.expected) << config.error().what();
    }
}

TEST(CloudConfigTest, PlainEndpointsOnlyToLoopbackHosts) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080", true},     {"http://127.255.3.4", true},
        {"http://localhost:5000", true},     {"http://[::1]:5000", true},
        {"http://0x7f.1:5000", true},  // read as 127.0.0.1, where it connects
        {"http://10.0.0.1:8080", false},     {"http://128.0.0.1", false},
        {"http://documents.example", false}, {"http://127.0.0.1.example", false},
        {"http://localhost.example", false}, {"http://[::2]", false},
        {"https://documents.example", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.url);

        const auto config = parseCloudConfig(configWithEndpoint("documents", row.url));

        if (row.accepted) {
            EXPECT_TRUE(config.has_value());
        } else {
            ASSERT_FALSE(config.has_value());
            // The reason differs from invalidValue because these URLs are well formed; it is the
            // unencrypted connection to another host that is refused.
            EXPECT_EQ(config.error(),
                      CloudConfigError(Reason::insecureEndpoint, "endpoints.documents"));
        }
    }
}

TEST(CloudConfigTest, ErrorsNeverQuoteValues) {
    // The number in measurementId makes the parse fail while the secret sits in the same object,
    // where a message that quoted its surroundings would print it.
    const auto config =
        parseCloudConfig(R"({"projectId": "p", "apiKey": "k", "analytics": {"measurementId": 1,
                           "apiSecret": "very-secret"}})");

    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(std::string(config.error().what()).find("very-secret"), std::string::npos);
    // The subject carries the path of the key and not its value, which is enough to find the
    // mistake in the file.
    EXPECT_EQ(config.error().subject(), "analytics.measurementId");
}

}  // namespace
}  // namespace quorla::firebase_adapters
