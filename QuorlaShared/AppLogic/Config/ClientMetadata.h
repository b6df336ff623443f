// The validated description of the client that every server call carries.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/Config/ClientMetadataProviding.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"

namespace quorla::app_logic {

// The raw description before validation; an absent value fails its field's check.
struct ClientMetadataInput {
    std::optional<std::string> appVersion;
    std::optional<std::string> buildNumber;
    std::string os;
    std::string osVersion;
    std::string deviceModel;
    std::string timezone;
    std::string deviceLanguage;
    std::string appLanguage;
    std::optional<std::string> installationId;
    std::string platform;
};

// A description whose ten fields passed their checks; built only by create(). It provides itself,
// for a caller that validated its metadata once.
class ClientMetadata final : public ClientMetadataProviding {
public:
    // Checks the fields in ClientMetadataField order and fails with the first that breaks its
    // rule: platform "ios" or "macos"; appVersion a Semantic Versioning 2.0.0 version of at most
    // 64 UTF-16 units; buildNumber one to three dot-separated numbers without leading zeros, at
    // most 32 UTF-16 units; os "iOS" or "macOS" to match the platform; osVersion and deviceModel 1
    // to 128 bytes of visible ASCII; timezone a name `zones` knows exactly; deviceLanguage at most
    // 128 bytes, letters (2 to 8) then "-" and 1 to 8 letters or digits as often as wanted;
    // appLanguage a bootstrap locale ("en-XA" read as "en"); installationId a version-4 UUID in
    // any letter case. Every value is kept as given except installationId, kept in lower case.
    [[nodiscard]] static std::expected<ClientMetadata, ClientMetadataError> create(
        const ClientMetadataInput& input,
        const domain::TimeZoneDatabase& zones = domain::systemTimeZoneDatabase());

    [[nodiscard]] ClientMetadata get() const override { return *this; }

    [[nodiscard]] const std::string& platform() const noexcept { return platform_; }
    [[nodiscard]] const std::string& appVersion() const noexcept { return appVersion_; }
    [[nodiscard]] const std::string& buildNumber() const noexcept { return buildNumber_; }
    [[nodiscard]] const std::string& os() const noexcept { return os_; }
    [[nodiscard]] const std::string& osVersion() const noexcept { return osVersion_; }
    [[nodiscard]] const std::string& deviceModel() const noexcept { return deviceModel_; }
    [[nodiscard]] const std::string& timezone() const noexcept { return timezone_; }
    [[nodiscard]] const std::string& deviceLanguage() const noexcept { return deviceLanguage_; }
    [[nodiscard]] const std::string& appLanguage() const noexcept { return appLanguage_; }
    [[nodiscard]] const std::string& installationId() const noexcept { return installationId_; }

    bool operator==(const ClientMetadata&) const = default;

private:
    ClientMetadata() = default;

    std::string platform_;
    std::string appVersion_;
    std::string buildNumber_;
    std::string os_;
    std::string osVersion_;
    std::string deviceModel_;
    std::string timezone_;
    std::string deviceLanguage_;
    std::string appLanguage_;
    std::string installationId_;
};

}  // namespace quorla::app_logic
