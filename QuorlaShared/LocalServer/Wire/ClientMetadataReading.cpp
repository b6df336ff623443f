/*
 * Gathers client metadata from request headers and, when it is refused, answers with the name of
 * the header at fault. clientMetadataHeaderName serves both ways: it finds the header of a field,
 * and it turns the field in an error back into a header name. Judging the values is left to
 * ClientMetadata::create.
 */
#include "LocalServer/Wire/ClientMetadataReading.h"

namespace quorla::local_server {
namespace {

using app_logic::ClientMetadataField;

// Keeps an absent header (nullopt) apart from one sent empty (an empty string).
std::optional<std::string> headerValue(const HttpHeaders& headers, ClientMetadataField field) {
    const auto* value = findHeader(headers, clientMetadataHeaderName(field));
    return value != nullptr ? std::optional(*value) : std::nullopt;
}

// Here an absent header and an empty one become the same empty string, so create cannot tell them
// apart.
std::string headerText(const HttpHeaders& headers, ClientMetadataField field) {
    return headerValue(headers, field).value_or(std::string());
}

}  // namespace

// Without a default case, a compiler that checks enum switches can point out a field that has no
// header name yet.
std::string clientMetadataHeaderName(ClientMetadataField field) {
    switch (field) {
        case ClientMetadataField::platform:
            return "x-task-app-platform";
        case ClientMetadataField::appVersion:
            return "x-task-app-app-version";
        case ClientMetadataField::buildNumber:
            return "x-task-app-build-number";
        case ClientMetadataField::os:
            return "x-task-app-os";
        case ClientMetadataField::osVersion:
            return "x-task-app-os-version";
        case ClientMetadataField::deviceModel:
            return "x-task-app-device-model";
        case ClientMetadataField::timezone:
            return "x-task-app-timezone";
        case ClientMetadataField::deviceLanguage:
            return "x-task-app-device-language";
        case ClientMetadataField::appLanguage:
            return "x-task-app-app-language";
        case ClientMetadataField::installationId:
            return "x-task-app-installation-id";
    }
    // Reached just for a value outside the enumerators above.
    return {};
}

std::expected<app_logic::ClientMetadata, std::string> readClientMetadata(
    const HttpHeaders& headers) {
    const app_logic::ClientMetadataInput input{
        .appVersion = headerValue(headers, ClientMetadataField::appVersion),
        .buildNumber = headerValue(headers, ClientMetadataField::buildNumber),
        .os = headerText(headers, ClientMetadataField::os),
        .osVersion = headerText(headers, ClientMetadataField::osVersion),
        .deviceModel = headerText(headers, ClientMetadataField::deviceModel),
        .timezone = headerText(headers, ClientMetadataField::timezone),
        .deviceLanguage = headerText(headers, ClientMetadataField::deviceLanguage),
        .appLanguage = headerText(headers, ClientMetadataField::appLanguage),
        .installationId = headerValue(headers, ClientMetadataField::installationId),
        .platform = headerText(headers, ClientMetadataField::platform),
    };
    auto metadata = app_logic::ClientMetadata::create(input);
    if (!metadata) {
        // A refused timezone, for example, returns "x-task-app-timezone".
        return std::unexpected(clientMetadataHeaderName(metadata.error().field()));
    }
    // Dereferencing the named result gives an lvalue, so without the move the metadata would be
    // copied.
    return std::move(*metadata);
}

}  // namespace quorla::local_server
