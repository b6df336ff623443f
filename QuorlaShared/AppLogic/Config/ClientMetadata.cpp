/*
 * Turns a raw client description into a ClientMetadata or names the first field that breaks its
 * rule. create() lowers the installation id, hands everything to firstInvalidField() and copies
 * the values only when that finds nothing, so a partly checked object never leaves it. The
 * patterns and the error texts are function-local statics, built at first use and shared by later
 * calls.
 */
#include "AppLogic/Config/ClientMetadata.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "Domain/Text/AsciiCase.h"
#include "Domain/Text/UnicodeText.h"
#include "Domain/Text/WholeMatchPattern.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "RPCContract/Common/SemanticVersion.h"

namespace quorla::app_logic {
namespace {

constexpr std::size_t kMaxAppVersionUtf16Units = 64;
constexpr std::size_t kMaxBuildNumberUtf16Units = 32;
constexpr std::size_t kMaxVisibleAsciiBytes = 128;
constexpr std::size_t kMaxDeviceLanguageBytes = 128;

const domain::WholeMatchPattern& buildNumberPattern() {
    static const domain::WholeMatchPattern pattern(
        R"((?:0|[1-9][0-9]*)(?:\.(?:0|[1-9][0-9]*)){0,2})", "the build number pattern");
    return pattern;
}

const domain::WholeMatchPattern& languageTagPattern() {
    static const domain::WholeMatchPattern pattern(R"([A-Za-z]{2,8}(?:-[A-Za-z0-9]{1,8})*)",
                                                   "the language tag pattern");
    return pattern;
}

const domain::WholeMatchPattern& installationIdPattern() {
    static const domain::WholeMatchPattern pattern(
        R"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})",
        "the installation id pattern");
    return pattern;
}

// The range leaves out the space as well as control characters. Bytes above '~' fail whether char
// is signed (negative, below '!') or unsigned.
bool isVisibleAscii(std::string_view text) {
    return !text.empty() && text.size() <= kMaxVisibleAsciiBytes &&
           std::ranges::all_of(text, [](char c) { return c >= '!' && c <= '~'; });
}

// The tests stand in the order of the enumerators and the first failure returns, so an input with
// a bad os and a bad timezone reports os.
std::optional<ClientMetadataField> firstInvalidField(const ClientMetadataInput& input,
                                                     const std::string& loweredInstallationId,
                                                     const domain::TimeZoneDatabase& zones) {
    using enum ClientMetadataField;
    if (input.platform != "ios" && input.platform != "macos") {
        return platform;
    }
    // The optional is tested before it is dereferenced, and the length before the version is
    // parsed.
    if (!input.appVersion || domain::utf16Length(*input.appVersion) > kMaxAppVersionUtf16Units ||
        !rpc_contract::isSemanticVersion(*input.appVersion)) {
        return appVersion;
    }
    if (!input.buildNumber || domain::utf16Length(*input.buildNumber) > kMaxBuildNumberUtf16Units ||
        !buildNumberPattern().matchesWhole(*input.buildNumber)) {
        return buildNumber;
    }
    // The platform is known to be "ios" or "macos" here, so whatever is not "macos" must go with
    // "iOS".
    if (input.os != (input.platform == "macos" ? "macOS" : "iOS")) {
        return os;
    }
    if (!isVisibleAscii(input.osVersion)) {
        return osVersion;
    }
    if (!isVisibleAscii(input.deviceModel)) {
        return deviceModel;
    }
    if (!zones.zoneWithIdentifier(input.timezone)) {
        return timezone;
    }
    // The pattern lets subtags repeat without limit, so the length needs its own bound.
    if (input.deviceLanguage.size() > kMaxDeviceLanguageBytes ||
        !languageTagPattern().matchesWhole(input.deviceLanguage)) {
        return deviceLanguage;
    }
    if (!rpc_contract::resolveBootstrapLocale(input.appLanguage)) {
        return appLanguage;
    }
    // The pattern knows lower-case digits only, so it is given the lowered copy and not the
    // input's own text.
    if (!input.installationId || !installationIdPattern().matchesWhole(loweredInstallationId)) {
        return installationId;
    }
    return std::nullopt;
}

}  // namespace

const char* ClientMetadataError::what() const noexcept {
    // The texts live in static storage, so the pointer what() returns outlasts the error object.
    // They are indexed by enumerator value, which needs the raw value table to list the fields in
    // the enumerators' order.
    static const auto messages = [] {
        constexpr auto fields = domain::allRawValues<ClientMetadataField>();
        std::array<std::string, fields.size()> texts;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            texts[i] = "invalid client metadata: " + std::string(fields[i]);
        }
        return texts;
    }();
    return messages[static_cast<std::size_t>(field_)].c_str();
}

std::expected<ClientMetadata, ClientMetadataError> ClientMetadata::create(
    const ClientMetadataInput& input, const domain::TimeZoneDatabase& zones) {
    // An absent id becomes an empty text here; firstInvalidField() still refuses it by looking at
    // the input's optional.
    std::string installationId = domain::asciiLowercased(input.installationId.value_or(""));
    if (const auto field = firstInvalidField(input, installationId, zones)) {
        return std::unexpected(ClientMetadataError(*field));
    }
    ClientMetadata metadata;
    metadata.platform_ = input.platform;
    metadata.appVersion_ = *input.appVersion;
    metadata.buildNumber_ = *input.buildNumber;
    metadata.os_ = input.os;
    metadata.osVersion_ = input.osVersion;
    metadata.deviceModel_ = input.deviceModel;
    metadata.timezone_ = input.timezone;
    metadata.deviceLanguage_ = input.deviceLanguage;
    metadata.appLanguage_ = input.appLanguage;
    // Keeping the lowered copy makes two inputs that differ only in the id's letter case compare
    // equal.
    metadata.installationId_ = std::move(installationId);
    return metadata;
}

}  // namespace quorla::app_logic
