// The JSON bodies of the legacy-migration endpoints: the checks on what is sent, the strict
// reading of what comes back, and the table that turns an error code into a result.
#pragma once

#include <array>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"
#include "RPC/LegacyMigration/LegacyMigrationErrorCodes.h"

namespace quorla::rpc::LegacyMigrationWireFormat {

// An error code that an operation turns into one of its rejections.
template <class Rejection>
struct RejectionCode {
    std::string_view code;
    Rejection rejection;
};

inline constexpr std::array<RejectionCode<app_logic::LegacyMigrationPreviewRejection>, 3>
    kPreviewRejections{{
        {kGrantExpired, app_logic::LegacyMigrationPreviewRejection::grantExpired},
        {kGrantInvalid, app_logic::LegacyMigrationPreviewRejection::grantInvalid},
        {kGrantReplayed, app_logic::LegacyMigrationPreviewRejection::grantReplayed},
    }};

// Used by execute and by resume.
inline constexpr std::array<RejectionCode<app_logic::LegacyMigrationExecuteRejection>, 5>
    kExecuteRejections{{
        {kGrantExpired, app_logic::LegacyMigrationExecuteRejection::grantExpired},
        {kGrantInvalid, app_logic::LegacyMigrationExecuteRejection::grantInvalid},
        {kGrantReplayed, app_logic::LegacyMigrationExecuteRejection::grantReplayed},
        {kGroupBusy, app_logic::LegacyMigrationExecuteRejection::groupBusy},
        {kSelectionInvalid, app_logic::LegacyMigrationExecuteRejection::selectionInvalid},
    }};

// The compact JSON body of each request, or none when the request breaks a rule of the wire
// (checked in the documented order) or holds text that is not UTF-8.
[[nodiscard]] std::optional<std::string> previewRequestBody(
    const app_logic::LegacyMigrationPreviewRequest& request);
[[nodiscard]] std::optional<std::string> executeRequestBody(
    const app_logic::LegacyMigrationExecuteRequest& request);
[[nodiscard]] std::optional<std::string> resumeRequestBody(
    const app_logic::LegacyMigrationResumeRequest& request);

// The decoded success body, or none when any rule is broken anywhere in it (all or nothing).
[[nodiscard]] std::optional<app_logic::LegacyMigrationPreviewResponse> decodePreviewResponse(
    const nlohmann::json& object);
[[nodiscard]] std::optional<app_logic::LegacyMigrationExecutionResponse> decodeExecutionResponse(
    const nlohmann::json& object);

// The one HTTP status under which a known code counts; none for an unknown code (compared
// exactly, letter case included).
[[nodiscard]] std::optional<int> expectedHTTPStatus(std::string_view errorCode);

// The code of an error body when it counts under `status`; otherwise `unexpected` (an empty
// object, no string "error", an unknown code or a code of another status).
[[nodiscard]] std::expected<std::string, app_logic::LegacyMigrationClientError> errorCodeUnder(
    int status, const nlohmann::json& body);

// The failure a counted code gives when the operation has no rejection for it.
[[nodiscard]] app_logic::LegacyMigrationClientError failureForErrorCode(std::string_view errorCode);

// An error body as a rejection of the operation (from `rejections`) or a failure.
template <class Success, class Rejection>
[[nodiscard]] app_logic::LegacyMigrationClientResult<Success, Rejection> decodeErrorBody(
    int status, const nlohmann::json& body, std::span<const RejectionCode<Rejection>> rejections) {
    const auto code = errorCodeUnder(status, body);
    if (!code) {
        return code.error();
    }
    for (const auto& entry : rejections) {
        if (entry.code == *code) {
            return entry.rejection;
        }
    }
    return failureForErrorCode(*code);
}

}  // namespace quorla::rpc::LegacyMigrationWireFormat
