/*
 * Builds one fixed, valid client description and a provider that refuses to give any. Operating
 * system and platform come from the running build, and the rest is constant, so tests can compare
 * against a second call.
 */
#include "RPC/testing/TestClientMetadata.h"

#include <stdexcept>

#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/Config/ClientPlatform.h"

namespace quorla::rpc {

app_logic::ClientMetadata testClientMetadata() {
    auto metadata = app_logic::ClientMetadata::create({
        .appVersion = "1.2.3",
        .buildNumber = "45",
        .os = std::string(app_logic::clientOperatingSystem()),
        .osVersion = "6.1.0",
        .deviceModel = "Test-Machine",
        .timezone = "Europe/Berlin",
        .deviceLanguage = "de-DE",
        .appLanguage = "de",
        .installationId = "0f8e2b3c-4a1d-4c2e-9f3b-5d6e7a8b9c0d",
        .platform = std::string(app_logic::clientPlatform()),
    });
    // A refusal means the constants above no longer pass validation, so it surfaces as a
    // programming error.
    if (!metadata) {
        throw std::logic_error("the test client metadata must be valid");
    }
    return *metadata;
}

app_logic::ClientMetadata RefusingMetadata::get() const {
    throw app_logic::ClientMetadataError(app_logic::ClientMetadataField::deviceModel);
}

}  // namespace quorla::rpc
