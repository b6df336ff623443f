/*
 * Checks that the metadata a provider gathers is normalized into the values sent as headers, and
 * that a missing or unusable value throws an error naming its field. The fixture and the providers
 * it makes share one mutable fake system through a shared pointer. A test therefore changes a
 * field of that system, calls get() and compares the result. The provider is expected to read the
 * system on the call to get(), so the order of change and call matters.
 */
#include "RPC/Metadata/ClientMetadataProvider.h"

#include <gtest/gtest.h>

#include "AppLogic/Config/ClientPlatform.h"
#include "RPC/Metadata/ClientMetadataHeaders.h"

namespace quorla::rpc {
namespace {

using app_logic::ClientMetadataField;

// The defaults are raw on purpose, so the header test also covers normalization: the product name
// ends in a newline and has a space, and the kernel release carries a suffix. The fields are
// public and can be set between calls.
struct FixedSystemInfo final : SystemInfo {
    std::string release = "6.1.0-18-amd64";
    std::optional<std::string> product = "Test Machine\n";
    std::string hardware = "x86_64";
    std::string zone = "Europe/Berlin";
    std::vector<std::string> languages = {"de-DE", "en"};
    std::string locale = "de_DE";

    std::string kernelRelease() const override { return release; }
    std::optional<std::string> productName() const override { return product; }
    std::string machine() const override { return hardware; }
    std::string timeZoneId() const override { return zone; }
    std::vector<std::string> uiLanguages() const override { return languages; }
    std::string localeName() const override { return locale; }
};

class ClientMetadataProviderTest : public testing::Test {
protected:
    // The defaults make a provider whose get() succeeds, so a test passes only the part it wants
    // to vary. The language callback captures the fixture and reads appLanguage when it is called,
    // so a provider must not outlive its test.
    ClientMetadataProvider provider(ClientBuild build = {.appVersion = "1.2.3",
                                                         .buildNumber = "45"},
                                    std::optional<std::string> timeZone = std::nullopt) {
        return ClientMetadataProvider(
            "0F8E2B3C-4A1D-4C2E-9F3B-5D6E7A8B9C0D", [this] { return appLanguage; },
            std::move(build), std::move(timeZone), system);
    }

    std::shared_ptr<FixedSystemInfo> system = std::make_shared<FixedSystemInfo>();
    std::string appLanguage = "de";
};

// Only ClientMetadataError is caught; another exception escapes and fails the test. When get()
// returns normally, the recorded failure is what counts, and platform is just a value to return,
// which no caller here expects.
ClientMetadataField failingField(const ClientMetadataProvider& provider) {
    try {
        (void)provider.get();
    } catch (const app_logic::ClientMetadataError& error) {
        return error.field();
    }
    ADD_FAILURE() << "get() did not fail";
    return ClientMetadataField::platform;
}

TEST_F(ClientMetadataProviderTest, DescribesTheBuildAndTheSystemInTheTenHeaders) {
    const auto headers = clientMetadataHeaders(provider().get());
    // The whole map is compared, so an extra header fails the test as much as a missing one. The
    // installation ID was given in upper case and must arrive in lower case. Platform and
    // operating system come from the functions because they depend on where the tests are built.
    const std::map<std::string, std::string> expected = {
        {"x-task-app-installation-id", "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d"},
        {"x-task-app-platform", std::string(app_logic::clientPlatform())},
        {"x-task-app-app-version", "1.2.3"},
        {"x-task-app-build-number", "45"},
        {"x-task-app-os", std::string(app_logic::clientOperatingSystem())},
        {"x-task-app-os-version", "6.1.0"},
        {"x-task-app-device-model", "Test-Machine"},
        {"x-task-app-timezone", "Europe/Berlin"},
        {"x-task-app-device-language", "de-DE"},
        {"x-task-app-app-language", "de"},
    };
    EXPECT_EQ(headers, expected);
}

TEST_F(ClientMetadataProviderTest, TheOsVersionIsTheKernelReleaseAsThreeNumbers) {
    // Missing numbers become zero (14 gives 14.0.0), a fourth number is dropped, leading zeros go
    // (06.01.7 gives 6.1.7), and whatever follows the numbers is ignored.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"6.1.0-18-amd64", "6.1.0"},          {"6.5", "6.5.0"},         {"14", "14.0.0"},
        {"5.15.133.1-microsoft", "5.15.133"}, {"06.01.7-rc1", "6.1.7"}, {"6.8-rc3", "6.8.0"}};
    for (const auto& [release, version] : cases) {
        SCOPED_TRACE(release);
        system->release = release;
        EXPECT_EQ(provider().get().osVersion(), version);
    }
    // A release without a leading number is an error, not version 0.0.0.
    system->release = "unknown";
    EXPECT_EQ(failingField(provider()), ClientMetadataField::osVersion);
}

TEST_F(ClientMetadataProviderTest, TheDeviceModelIsThePrintableProductNameElseTheMachine) {
    // The ü is two bytes in UTF-8 yet leaves one dash, as the tab does. A name of nothing but
    // white space counts as absent, so the machine name replaces it.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"ThinkPad X1 Carbon Gen 9\n", "ThinkPad-X1-Carbon-Gen-9"},
        {"Büro\tPC", "B-ro-PC"},
        {" \n", "x86_64"},
        {std::nullopt, "x86_64"}};
    for (const auto& [product, model] : cases) {
        SCOPED_TRACE(model);
        system->product = product;
        EXPECT_EQ(provider().get().deviceModel(), model);
    }
}

TEST_F(ClientMetadataProviderTest, TheDeviceLanguageFallsBackToTheLocaleName) {
    // The list must be empty here, because its default first entry, de-DE, would otherwise win
    // over the locale name.
    system->languages = {};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pt_BR", "pt-BR"}, {"C", "en"},       {"POSIX", "en"},
        {"de", "de"},       {"C.UTF-8", "en"}, {"sr_RS@latin", "sr-RS"}};
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale);
        system->locale = locale;
        EXPECT_EQ(provider().get().deviceLanguage(), language);
    }
}

// Under the C locale (LANG unset) the system's first UI language is "C" itself.
TEST_F(ClientMetadataProviderTest, TheCLocaleAsTheFirstUiLanguageIsEnglish) {
    // Only the first entry decides: POSIX followed by de-DE gives en, so the list is not searched
    // for a better language.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"C"}, "en"}, {{"POSIX", "de-DE"}, "en"}, {{"C.UTF-8"}, "en"}, {{"fr_CA"}, "fr-CA"}};
    for (const auto& [languages, language] : cases) {
        SCOPED_TRACE(languages.front());
        system->languages = languages;
        system->locale = "C";
        EXPECT_EQ(provider().get().deviceLanguage(), language);
    }
}

TEST_F(ClientMetadataProviderTest, EveryCallReadsZoneAndLanguagesAfreshUnlessTheZoneIsFixed) {
    // Both providers exist before the zone changes, so a value cached at construction would show
    // up in the later calls.
    const auto following = provider();
    const auto fixed = provider({.appVersion = "1.2.3", .buildNumber = "45"}, "Asia/Tokyo");
    EXPECT_EQ(following.get().timezone(), "Europe/Berlin");
    system->zone = "America/New_York";
    appLanguage = "ja";
    EXPECT_EQ(following.get().timezone(), "America/New_York");
    EXPECT_EQ(following.get().appLanguage(), "ja");
    EXPECT_EQ(fixed.get().timezone(), "Asia/Tokyo");
}

TEST_F(ClientMetadataProviderTest, AMissingOrInvalidValueNamesItsField) {
    // The provider is built outside the try block of failingField, so a missing value has to
    // surface from get() and not from the constructor.
    EXPECT_EQ(failingField(provider({.appVersion = std::nullopt, .buildNumber = "45"})),
              ClientMetadataField::appVersion);
    EXPECT_EQ(failingField(provider({.appVersion = "1.2.3", .buildNumber = std::nullopt})),
              ClientMetadataField::buildNumber);
    // This has the shape of a zone ID but names no zone, so a check of the shape alone would let
    // it through.
    system->zone = "Not/AZone";
    EXPECT_EQ(failingField(provider()), ClientMetadataField::timezone);
}

TEST(ClientBuildTest, TheConfiguredBuildIsAValidVersionAndBuildNumber) {
    const auto build = configuredClientBuild();
    // Both values must be present before the optionals are dereferenced below. The call to get()
    // then throws, and fails the test, if the configured build is not acceptable.
    ASSERT_TRUE(build.appVersion.has_value());
    ASSERT_TRUE(build.buildNumber.has_value());
    const ClientMetadataProvider provider(
        "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d", [] { return std::string("en"); }, build, "UTC",
        std::make_shared<FixedSystemInfo>());
    EXPECT_EQ(provider.get().appVersion(), *build.appVersion);
}

}  // namespace
}  // namespace quorla::rpc
