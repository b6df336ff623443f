/*
 * Checks the validation of the client details an app reports about itself: which values each field
 * accepts, which field is blamed when several are wrong, and how accepted values are exposed. The
 * tests start from one fully valid input and change as little as possible, so a refusal can be
 * traced to the changed field. Creation returns either the metadata or an error naming a field.
 */
#include "AppLogic/Config/ClientMetadata.h"

#include <functional>

#include <gtest/gtest.h>

#include "AppLogic/Config/ClientPlatform.h"

namespace quorla::app_logic {
namespace {

using Field = ClientMetadataField;

// Every field must stay valid here. If one went bad, the accepting cases would fail and others
// could blame the wrong field.
ClientMetadataInput validMetadataInput() {
    return {
        .appVersion = "1.4.0",
        .buildNumber = "42",
        .os = "macOS",
        .osVersion = "14.5",
        .deviceModel = "Mac14,2",
        .timezone = "Asia/Tokyo",
        .deviceLanguage = "en-US",
        .appLanguage = "ja",
        .installationId = "0f8fad5b-d9cb-469f-a165-70867728950e",
        .platform = "macos",
    };
}

// An empty failingField means the changed input must be accepted; otherwise it names the field the
// error must report.
struct Case {
    std::string name;
    std::function<void(ClientMetadataInput&)> change;
    std::optional<Field> failingField;
};

TEST(ClientMetadataTest, EachFieldIsCheckedByItsRule) {
    // The cases capture this string by reference, so it has to be declared before the table and
    // outlive the loop.
    const std::string visible128(128, 'x');
    // Most limits are tested from both sides: a 64-unit version (6 + 58) passes and a 65-unit one
    // (6 + 59) fails, 128 visible bytes pass and 129 fail. Platform and os are checked as a pair,
    // so "iOS" is refused while the platform is still "macos". The 33-unit build is "1." plus 31
    // digits, well formed apart from its length.
    const std::vector<Case> cases = {
        {"ios pair",
         [](auto& in) {
             in.platform = "ios";
             in.os = "iOS";
         },
         std::nullopt},
        {"capitalised platform", [](auto& in) { in.platform = "iOS"; }, Field::platform},
        {"os of the other platform", [](auto& in) { in.os = "iOS"; }, Field::os},
        {"pre-release and build version", [](auto& in) { in.appVersion = "1.0.0-beta.1+build.5"; },
         std::nullopt},
        {"two-part version", [](auto& in) { in.appVersion = "1.2"; }, Field::appVersion},
        {"leading zero version", [](auto& in) { in.appVersion = "01.2.3"; }, Field::appVersion},
        {"65-unit version", [](auto& in) { in.appVersion = "1.0.0-" + std::string(59, 'a'); },
         Field::appVersion},
        {"64-unit version", [](auto& in) { in.appVersion = "1.0.0-" + std::string(58, 'a'); },
         std::nullopt},
        {"absent version", [](auto& in) { in.appVersion.reset(); }, Field::appVersion},
        {"three-part build", [](auto& in) { in.buildNumber = "1.2.3"; }, std::nullopt},
        {"four-part build", [](auto& in) { in.buildNumber = "1.2.3.4"; }, Field::buildNumber},
        {"leading zero build", [](auto& in) { in.buildNumber = "01"; }, Field::buildNumber},
        {"empty build", [](auto& in) { in.buildNumber = ""; }, Field::buildNumber},
        {"33-unit build", [](auto& in) { in.buildNumber = "1." + std::string(31, '1'); },
         Field::buildNumber},
        {"os version with a space", [](auto& in) { in.osVersion = "14 5"; }, Field::osVersion},
        {"os version with a tab", [](auto& in) { in.osVersion = "14\t5"; }, Field::osVersion},
        {"empty os version", [](auto& in) { in.osVersion = ""; }, Field::osVersion},
        {"128 visible bytes", [&](auto& in) { in.deviceModel = visible128; }, std::nullopt},
        {"129 visible bytes", [&](auto& in) { in.deviceModel = visible128 + "x"; },
         Field::deviceModel},
        {"non-ASCII model", [](auto& in) { in.deviceModel = "Mac\u00e9"; }, Field::deviceModel},
        {"unknown zone", [](auto& in) { in.timezone = "Asia/Atlantis"; }, Field::timezone},
        {"zone in the wrong case", [](auto& in) { in.timezone = "asia/tokyo"; }, Field::timezone},
        {"script and region tag", [](auto& in) { in.deviceLanguage = "zh-Hans-CN"; }, std::nullopt},
        {"single-letter tag", [](auto& in) { in.deviceLanguage = "e"; }, Field::deviceLanguage},
        {"underscore tag", [](auto& in) { in.deviceLanguage = "en_US"; }, Field::deviceLanguage},
        {"nine-letter tag", [](auto& in) { in.deviceLanguage = "abcdefghi"; },
         Field::deviceLanguage},
        {"pseudo-language", [](auto& in) { in.appLanguage = "en-XA"; }, std::nullopt},
        {"region-qualified language", [](auto& in) { in.appLanguage = "en-US"; },
         Field::appLanguage},
        {"upper-case language", [](auto& in) { in.appLanguage = "EN"; }, Field::appLanguage},
        {"version-1 uuid",
         [](auto& in) { in.installationId = "0f8fad5b-d9cb-169f-a165-70867728950e"; },
         Field::installationId},
        {"variant c uuid",
         [](auto& in) { in.installationId = "0f8fad5b-d9cb-469f-c165-70867728950e"; },
         Field::installationId},
        {"absent installation id", [](auto& in) { in.installationId.reset(); },
         Field::installationId},
    };
    for (const auto& [name, change, failingField] : cases) {
        SCOPED_TRACE(name);
        // A fresh copy for each case, so that one change never carries over into the next.
        auto input = validMetadataInput();
        change(input);
        const auto metadata = ClientMetadata::create(input);
        if (failingField) {
            // Fatal on purpose: the error may be read only once it is known that there is no
            // value.
            ASSERT_FALSE(metadata.has_value());
            EXPECT_EQ(metadata.error().field(), *failingField);
        } else {
            EXPECT_TRUE(metadata.has_value());
        }
    }
}

TEST(ClientMetadataTest, TheFirstFailingFieldInOrderIsNamed) {
    auto input = validMetadataInput();
    input.appVersion.reset();
    // Two fields are now wrong. The version is reported, so it is checked before the installation
    // id.
    input.installationId = "not a uuid";
    EXPECT_EQ(ClientMetadata::create(input).error().field(), Field::appVersion);
    // A third wrong field takes over the report, which puts platform ahead of both others. Callers
    // see one field at a time, and the order decides which.
    input.platform = "linux";
    EXPECT_EQ(ClientMetadata::create(input).error().field(), Field::platform);
    // The message carries the field's raw name, so renaming a field changes this text too.
    EXPECT_STREQ(ClientMetadata::create(input).error().what(), "invalid client metadata: platform");
}

TEST(ClientMetadataTest, KeepsValuesAsGivenButTheInstallationIdInLowerCase) {
    auto input = validMetadataInput();
    input.appLanguage = "en-XA";
    // Upper-case hex digits are accepted on input but stored in lower case, so one installation
    // has one spelling. The remaining values must come back unchanged, including the case of
    // "en-XA" and "macOS".
    input.installationId = "0F8FAD5B-D9CB-469F-A165-70867728950E";

    const auto metadata = ClientMetadata::create(input);

    ASSERT_TRUE(metadata.has_value());
    EXPECT_EQ(metadata->installationId(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(metadata->appLanguage(), "en-XA");
    EXPECT_EQ(metadata->platform(), "macos");
    EXPECT_EQ(metadata->appVersion(), "1.4.0");
    EXPECT_EQ(metadata->buildNumber(), "42");
    EXPECT_EQ(metadata->os(), "macOS");
    EXPECT_EQ(metadata->osVersion(), "14.5");
    EXPECT_EQ(metadata->deviceModel(), "Mac14,2");
    EXPECT_EQ(metadata->timezone(), "Asia/Tokyo");
    EXPECT_EQ(metadata->deviceLanguage(), "en-US");
    // The metadata serves as its own provider: through the interface, get() gives a value equal to
    // the object itself.
    const ClientMetadataProviding& provider = *metadata;
    EXPECT_EQ(provider.get(), *metadata);
}

TEST(ClientMetadataTest, FieldsHaveTheirNamesAsRawValues) {
    // The raw names are matched with regard to case in both directions, so "InstallationId" finds
    // no field instead of the nearest one.
    EXPECT_EQ(domain::toRawValue(Field::deviceLanguage), "deviceLanguage");
    EXPECT_EQ(domain::fromRawValue<Field>("installationId"), Field::installationId);
    EXPECT_EQ(domain::fromRawValue<Field>("InstallationId"), std::nullopt);
}

TEST(ClientPlatformTest, TheBuildsPlatformPassesWithItsOperatingSystem) {
    auto input = validMetadataInput();
    // Platform and operating system are replaced together, because validation checks one against
    // the other. This ties the values compiled into the build to the ones the validator accepts.
    input.platform = std::string(clientPlatform());
    input.os = std::string(clientOperatingSystem());
    EXPECT_TRUE(ClientMetadata::create(input).has_value());
}

}  // namespace
}  // namespace quorla::app_logic
