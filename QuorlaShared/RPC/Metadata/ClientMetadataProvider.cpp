/*
 * Gathers the build settings, the application's language and the current system facts into a
 * ClientMetadataInput and lets ClientMetadata::create check it. The helpers first bring raw system
 * text into the form to be sent: version numbers, printable model names and language tags. They
 * report no errors themselves; an unusable value travels on to create, whose refusal get() throws.
 */
#include "RPC/Metadata/ClientMetadataProvider.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "AppLogic/Config/ClientPlatform.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::rpc {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "6.1.0-18-amd64" is 6.1.0, "6.5" is 6.5.0; a release that does not start with a number gives
// nothing, which the description refuses.
std::string osVersionOf(std::string_view release) {
    std::string version;
    for (int part = 0; part < 3; ++part) {
        std::size_t digits = 0;
        while (digits < release.size() && isDigit(release[digits])) {
            ++digits;
        }
        // No digits at this place: the first part is required, while later ones are filled with
        // zero.
        if (digits == 0) {
            if (part == 0) {
                return {};
            }
            version += ".0";
            continue;
        }
        auto number = release.substr(0, digits);
        // Leading zeros go, but the last digit stays: "05" becomes "5" and "00" becomes "0".
        while (number.size() > 1 && number.front() == '0') {
            number.remove_prefix(1);
        }
        if (part > 0) {
            version += '.';
        }
        version += number;
        release.remove_prefix(digits);
        if (!release.empty() && release.front() == '.' && part < 2) {
            release.remove_prefix(1);
        } else {
            // Whatever follows a part without a dot is dropped, so the remaining parts count as
            // missing: "6.5-rc1" gives 6.5.0, not 6.5.1.
            release = {};
        }
    }
    return version;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string deviceModelOf(const SystemInfo& system) {
    const auto product = system.productName();
    const auto name = product ? trimmed(*product) : std::string_view();
    // A product name of nothing but whitespace counts as none.
    if (name.empty()) {
        return system.machine();
    }
    std::string model;
    std::size_t offset = 0;
    // Works by Unicode scalar rather than byte, so a multi-byte character becomes a single dash. A
    // space inside the name is 32 and is replaced too: "Model 5" becomes "Model-5".
    while (offset < name.size()) {
        const char32_t scalar = domain::nextScalar(name, offset);
        model += scalar >= 33 && scalar <= 126 ? static_cast<char>(scalar) : '-';
    }
    return model;
}

// The C locale has no language of its own ("C" or "POSIX", as a UI language too): it is the
// language the system's messages are in, English. An encoding or modifier is no part of a tag.
std::string languageTagOf(std::string name) {
    // The cut comes before the comparison so that "C.UTF-8" is also seen as the C locale.
    // "de_DE.UTF-8" ends as "de-DE"; a name with neither mark is kept whole.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return "en";
    }
    std::ranges::replace(name, '_', '-');
    return name;
}

std::string deviceLanguageOf(const SystemInfo& system) {
    const auto languages = system.uiLanguages();
    return languageTagOf(languages.empty() ? system.localeName() : languages.front());
}

std::optional<std::string> presentSetting(std::string_view value) {
    if (value.empty()) {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

ClientBuild configuredClientBuild() {
    return {.appVersion = presentSetting(QUORLA_APP_VERSION),
            .buildNumber = presentSetting(QUORLA_BUILD_NUMBER)};
}

// `system` must not be null, since get() dereferences it. An empty `appLanguage` makes get() throw
// std::bad_function_call.
ClientMetadataProvider::ClientMetadataProvider(std::string installationId,
                                               std::function<std::string()> appLanguage,
                                               ClientBuild build,
                                               std::optional<std::string> timeZone,
                                               std::shared_ptr<const SystemInfo> system)
    : installationId_(std::move(installationId)),
      appLanguage_(std::move(appLanguage)),
      build_(std::move(build)),
      timeZone_(std::move(timeZone)),
      system_(std::move(system)) {}

app_logic::ClientMetadata ClientMetadataProvider::get() const {
    app_logic::ClientMetadataInput input{
        .appVersion = build_.appVersion,
        .buildNumber = build_.buildNumber,
        .os = std::string(app_logic::clientOperatingSystem()),
        .osVersion = osVersionOf(system_->kernelRelease()),
        .deviceModel = deviceModelOf(*system_),
        .timezone = timeZone_ ? *timeZone_ : system_->timeZoneId(),
        .deviceLanguage = deviceLanguageOf(*system_),
        .appLanguage = appLanguage_(),
        .installationId = installationId_,
        .platform = std::string(app_logic::clientPlatform()),
    };
    // Errors thrown here reach ClientMetadataInterceptor, which turns them into the call's result.
    auto metadata = app_logic::ClientMetadata::create(input);
    if (!metadata) {
        throw metadata.error();
    }
    return std::move(*metadata);
}

}  // namespace quorla::rpc
