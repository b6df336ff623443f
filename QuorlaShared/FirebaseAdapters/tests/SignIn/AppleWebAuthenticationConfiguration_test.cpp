/*
 * Checks which services IDs, redirect URIs and callback schemes are accepted, how they are read
 * from the bundle, and which authorization URL is built from them. The plain reader throws a
 * Configuration error on a refused value, while the optional one returns none and logs a message.
 * The logging test swaps Qt's process-wide message handler and collects into a static list, so it
 * has to clear the list first and put the handler back afterwards.
 */
#include "FirebaseAdapters/SignIn/AppleWebAuthenticationConfiguration.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QString>
#include <QtGlobal>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "FirebaseAdapters/SignIn/UrlQueryItems.h"
#include "LocalDBModel/Core/Sha256.h"
#include "RPCContract/Common/UrlParts.h"

namespace quorla::firebase_adapters {
namespace {

using app_logic::AuthAdapterError;

// The defaults form an accepted configuration. A case overrides a single member, so a refusal can
// be traced to that one value.
struct ConfigurationCase {
    std::optional<std::string> servicesID = "app.quorla.signin";
    std::optional<std::string> redirectURI = "https://quorla.app/apple/callback";
    std::optional<std::string> callbackScheme = "quorla";
};

// False covers two outcomes: the values were accepted, or the error was an AuthAdapterError of
// another kind. An exception of any other type passes through and fails the test.
bool failsWithConfiguration(const ConfigurationCase& values) {
    try {
        (void)makeAppleWebAuthenticationConfiguration(values.servicesID, values.redirectURI,
                                                      values.callbackScheme);
    } catch (const AuthAdapterError& error) {
        return error.is<AuthAdapterError::Configuration>();
    }
    return false;
}

TEST(AppleWebAuthenticationConfigurationTest, EveryRuleBrokenIsAConfigurationFailure) {
    const std::vector<ConfigurationCase> refused = {
        {.servicesID = std::nullopt},
        {.servicesID = ""},
        {.servicesID = "svc_id"},
        {.servicesID = "svc id"},
        {.servicesID = "svc\xc3\xa9"},
        {.redirectURI = std::nullopt},
        {.redirectURI = "http://h/cb"},
        {.redirectURI = "HTTPS://h/cb"},
        {.redirectURI = "https://h/cb?"},
        {.redirectURI = "https://h/cb?a=1"},
        {.redirectURI = "https://h/cb#"},
        {.redirectURI = "https://u@h/cb"},
        {.redirectURI = "https://u:p@h/cb"},
        {.redirectURI = "https:///cb"},
        {.redirectURI = "https:h/cb"},
        {.redirectURI = "https://h/c b"},
        {.callbackScheme = std::nullopt},
        {.callbackScheme = ""},
        {.callbackScheme = "1cb"},
        {.callbackScheme = "cb+x"},
    };
    for (const auto& values : refused) {
        EXPECT_TRUE(failsWithConfiguration(values))
            << values.servicesID.value_or("<none>") << " " << values.redirectURI.value_or("<none>")
            << " " << values.callbackScheme.value_or("<none>");
    }
}

TEST(AppleWebAuthenticationConfigurationTest, APathAndAPortAreAccepted) {
    // The counterpart to the refusals: letters of both cases, digits, "." and "-" pass in the ID,
    // and the URI may have a port. The values come back unchanged, with no case folding.
    const auto config =
        makeAppleWebAuthenticationConfiguration("Svc.ID-1", "https://h:8443/a/cb", "cb.1-x");
    EXPECT_EQ(config, (AppleWebAuthenticationConfiguration{.servicesID = "Svc.ID-1",
                                                           .redirectURI = "https://h:8443/a/cb",
                                                           .callbackScheme = "cb.1-x"}));
}

TEST(AppleWebAuthenticationConfigurationTest, IsReadFromTheBundleKeys) {
    runtime::BundleInfo bundle;
    bundle.values.emplace(std::string(runtime::kAppleServicesIDInfoKey), std::string("svc"));
    bundle.values.emplace(std::string(runtime::kAppleRedirectURIInfoKey),
                          std::string("https://h/cb"));
    // Two of the three keys are set. The same bundle is accepted below once the scheme is added,
    // so the missing scheme is the sole cause of this failure.
    try {
        (void)appleWebAuthenticationConfiguration(bundle);
        ADD_FAILURE() << "a bundle without a callback scheme was accepted";
    } catch (const AuthAdapterError& error) {
        EXPECT_TRUE(error.is<AuthAdapterError::Configuration>());
    }

    bundle.values.emplace(std::string(runtime::kAppleCallbackSchemeInfoKey), std::string("cb"));
    EXPECT_EQ(appleWebAuthenticationConfiguration(bundle),
              (AppleWebAuthenticationConfiguration{
                  .servicesID = "svc", .redirectURI = "https://h/cb", .callbackScheme = "cb"}));
}

// Each message with its level: "info: ...", "warning: ...".
std::vector<std::string>& loggedWarnings() {
    // Qt takes a plain function pointer as its message handler, which cannot capture a local list,
    // so the handler and the test share this static one.
    static std::vector<std::string> warnings;
    return warnings;
}

void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, critical and fatal messages are dropped, so the counts below speak only of info and
    // warning messages.
    if (type == QtWarningMsg || type == QtInfoMsg) {
        loggedWarnings().push_back((type == QtInfoMsg ? "info: " : "warning: ") +
                                   message.toStdString());
    }
}

TEST(AppleWebAuthenticationConfigurationTest, ARefusedOptionalConfigurationIsNoneSaidOnceAsInfo) {
    // The list outlives a single run of the test, so entries from an earlier run would spoil the
    // count.
    loggedWarnings().clear();
    const auto previous = qInstallMessageHandler(collectWarning);
    runtime::BundleInfo bundle;
    bundle.values.emplace(std::string(runtime::kAppleServicesIDInfoKey), std::string(""));
    bundle.values.emplace(std::string(runtime::kAppleRedirectURIInfoKey), std::string(""));
    bundle.values.emplace(std::string(runtime::kAppleCallbackSchemeInfoKey), std::string("quorla"));

    const auto unconfigured = optionalAppleWebAuthenticationConfiguration(bundle);
    // A copy, not a reference: it holds what the first call logged, even after the second call
    // runs.
    const auto warningsWhenRefused = loggedWarnings();
    // operator[] replaces the value stored above; emplace would keep the old one, since the key
    // already exists.
    bundle.values[std::string(runtime::kAppleServicesIDInfoKey)] = std::string("svc");
    bundle.values[std::string(runtime::kAppleRedirectURIInfoKey)] = std::string("https://h/cb");
    const auto configured = optionalAppleWebAuthenticationConfiguration(bundle);

    // Restored before the first expectation, so that failure output no longer goes through the
    // collecting handler.
    qInstallMessageHandler(previous);
    EXPECT_EQ(unconfigured, std::nullopt);
    EXPECT_EQ(warningsWhenRefused,
              std::vector<std::string>{"info: Sign in with Apple is not configured"});
    EXPECT_EQ(configured,
              (AppleWebAuthenticationConfiguration{
                  .servicesID = "svc", .redirectURI = "https://h/cb", .callbackScheme = "quorla"}));
    // Still the one message from the refused call: reading an accepted configuration logs neither
    // an info nor a warning.
    EXPECT_EQ(loggedWarnings().size(), 1u);
}

TEST(AppleWebAuthenticationConfigurationTest, TheAuthorizationURLCarriesExactlyTheSevenItems) {
    const AppleWebAuthenticationConfiguration config{
        .servicesID = "svc", .redirectURI = "https://h:8443/a/cb", .callbackScheme = "cb"};
    // The "&" in the state would split the query in two if it were not encoded. Decoding has to
    // give back "state&1" as one item.
    const auto url = appleAuthorizationURL(config, "raw nonce", "state&1", "appleid.apple.com");

    const auto parts = rpc_contract::parseUrlParts(url);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "appleid.apple.com");
    EXPECT_EQ(parts->path, "/auth/authorize");
    // Comparing the whole list fixes the order and the number of items, which a lookup by name
    // would not. The nonce item holds the hash, so the raw nonce does not appear in the URL.
    EXPECT_EQ(decodeUrlQueryItems(parts->query.value_or("")),
              (std::vector<UrlQueryItem>{
                  {"client_id", "svc"},
                  {"redirect_uri", "https://h:8443/a/cb"},
                  {"response_type", "code id_token"},
                  {"response_mode", "form_post"},
                  {"scope", "email"},
                  {"nonce", local_db::sha256LowerHex("raw nonce")},
                  {"state", "state&1"},
              }));
}

}  // namespace
}  // namespace quorla::firebase_adapters
