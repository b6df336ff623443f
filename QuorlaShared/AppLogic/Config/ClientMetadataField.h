// The fields of the client description, in the order they are checked.
#pragma once

#include <array>
#include <exception>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class ClientMetadataField {
    platform,
    appVersion,
    buildNumber,
    os,
    osVersion,
    deviceModel,
    timezone,
    deviceLanguage,
    appLanguage,
    installationId
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::ClientMetadataField> {
    using enum quorla::app_logic::ClientMetadataField;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::ClientMetadataField>>({
            {platform, "platform"},
            {appVersion, "appVersion"},
            {buildNumber, "buildNumber"},
            {os, "os"},
            {osVersion, "osVersion"},
            {deviceModel, "deviceModel"},
            {timezone, "timezone"},
            {deviceLanguage, "deviceLanguage"},
            {appLanguage, "appLanguage"},
            {installationId, "installationId"},
        });
};

namespace quorla::app_logic {

// The first field of a client description that failed its check; thrown by a provider that
// cannot describe the client.
class ClientMetadataError : public std::exception {
public:
    explicit ClientMetadataError(ClientMetadataField field) : field_(field) {}

    [[nodiscard]] ClientMetadataField field() const noexcept { return field_; }
    [[nodiscard]] const char* what() const noexcept override;

private:
    ClientMetadataField field_;
};

}  // namespace quorla::app_logic
