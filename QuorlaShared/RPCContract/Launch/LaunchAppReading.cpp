/*
 * Turns the oneof of a launch answer into an outcome, or into one error for everything unusable.
 * Rejected cases break out of the switch to the shared return at the end, so a caller cannot tell
 * a missing outcome from a bad version or link.
 */
#include "RPCContract/Launch/LaunchAppReading.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Domain/Text/UnicodeText.h"
#include "RPCContract/Common/SemanticVersion.h"
#include "RPCContract/Common/UrlParts.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::rpc_contract {
namespace {

constexpr std::size_t kMaximumVersionUtf16Length = 64;

bool isAcceptedMinimumVersion(std::string_view version) {
    // The length is tested before the grammar, so isSemanticVersion only sees texts of at most 64
    // units.
    return !version.empty() && domain::utf16Length(version) <= kMaximumVersionUtf16Length &&
           isSemanticVersion(version);
}

bool isHttpsUrlWithHost(std::string_view text) {
    const auto parts = parseUrlParts(text);
    const auto isHttps = [](std::string_view scheme) {
        constexpr std::string_view kHttps = "https";
        return std::ranges::equal(scheme, kHttps, [](char a, char b) {
            // std::tolower is undefined for negative values other than EOF, hence the cast.
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    return parts && parts->scheme && isHttps(*parts->scheme) && parts->host &&
           !parts->host->empty();
}

}  // namespace

std::expected<LaunchAppOutcome, domain::DomainError> readLaunchAppResponse(
    const taskapp::v1::LaunchAppResponse& response) {
    switch (response.outcome_case()) {
        case taskapp::v1::LaunchAppResponse::kSupported:
            return LaunchSupported{};
        case taskapp::v1::LaunchAppResponse::kUpdateRequired: {
            const auto& required = response.update_required();
            if (isAcceptedMinimumVersion(required.minimum_supported_app_version()) &&
                isHttpsUrlWithHost(required.store_url())) {
                return ClientUpdateRequirement{
                    .minimumSupportedAppVersion = required.minimum_supported_app_version(),
                    .storeURL = required.store_url()};
            }
            break;
        }
        case taskapp::v1::LaunchAppResponse::OUTCOME_NOT_SET:
            break;
    }
    return std::unexpected(domain::DomainError{kInvalidResponse});
}

}  // namespace quorla::rpc_contract
