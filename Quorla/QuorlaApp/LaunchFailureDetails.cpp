/*
 * Turns a start-up exception into a kind with a path and an item, then turns that into localized
 * text. The first half rethrows the stored exception and picks a handler by type, with helpers for
 * the two configuration error types that need more choice. Authentication errors that wrap a
 * configuration error are unwrapped by recursion. Whatever is not recognised ends as `Kind::none`,
 * which the second half renders as empty text.
 */
#include "Quorla/QuorlaApp/LaunchFailureDetails.h"

#include <filesystem>
#include <system_error>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/Config/RuntimeConfigFileError.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "FirebaseAdapters/Config/CloudConfigError.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Quorla/QuorlaApp/KeyringWait.h"
#include "Quorla/QuorlaApp/StartupFolders.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecretServiceBackend.h"

namespace quorla::app {
namespace {

using Kind = LaunchFailureDetail::Kind;

// Which of the error's fields is the path depends on the reason. For `unreadable` the subject
// itself is the file; for a missing key, a bad value or an insecure endpoint the subject is the
// item and `file()` is the path. `notFound` has no path, so its subject goes to the item.
LaunchFailureDetail cloudConfigDetail(const firebase_adapters::CloudConfigError& error) {
    using Reason = firebase_adapters::CloudConfigError::Reason;
    switch (error.reason()) {
        case Reason::notFound:
            return {.kind = Kind::configNotFound, .path = {}, .item = error.subject()};
        case Reason::unreadable:
            return {.kind = Kind::configUnreadable, .path = error.subject(), .item = {}};
        case Reason::invalidJson:
            return {.kind = Kind::configNotJSON, .path = error.file(), .item = {}};
        case Reason::missingKey:
            return {.kind = Kind::configMissingKey, .path = error.file(), .item = error.subject()};
        case Reason::invalidValue:
            return {
                .kind = Kind::configInvalidValue, .path = error.file(), .item = error.subject()};
        case Reason::insecureEndpoint:
            return {.kind = Kind::configInsecureEndpoint,
                    .path = error.file(),
                    .item = error.subject()};
    }
    // Reached only by a reason outside the cases above; the default detail has kind `none`.
    return {};
}

// The error names only which value is bad, not where it was read, so the file is worked out again
// from the lookup places. The first place that exists is blamed, without opening it.
LaunchFailureDetail runtimeConfigValueDetail(app_logic::RuntimeConfigError error,
                                             const app_logic::RuntimeConfigEnvironment& where) {
    // Each error other than `invalidServerBaseURL` is reported under the invitation origin's key,
    // so a new enumerator needs its own branch here.
    const char* key = error == app_logic::RuntimeConfigError::invalidServerBaseURL
                          ? "QuorlaServerBaseURL"
                          : "QuorlaInvitationWebOrigin";
    std::string places;
    for (const std::filesystem::path& place : app_logic::runtimeConfigPlaces(where)) {
        std::error_code missing;
        // The overload with an error code does not throw for a file system error. A place that
        // cannot be examined therefore counts as absent and the search goes on.
        if (std::filesystem::exists(place, missing)) {
            return {.kind = Kind::configInvalidValue, .path = place.string(), .item = key};
        }
        // The separator goes before each place but the first: with /a/x and /b/x both absent, the
        // item becomes "/a/x, /b/x".
        places += (places.empty() ? "" : ", ") + place.string();
    }
    return {.kind = Kind::configNotFound, .path = {}, .item = places};
}

}  // namespace

LaunchFailureDetail launchFailureDetail(const std::exception_ptr& error,
                                        const app_logic::RuntimeConfigEnvironment& runtimeConfig) {
    // Rethrowing a null exception pointer is undefined, so null ends here. The recursive call for
    // authentication errors relies on this too when its underlying error is empty.
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const KeyringUnansweredError&) {
        return {.kind = Kind::keyringUnanswered, .path = {}, .item = {}};
    } catch (const secrets::KeychainStoreError& store) {
        // `status` is read only for this case; the other secure-store cases give empty details.
        if (store.errorCase != secrets::KeychainStoreError::Case::unexpectedStatus) {
            return {};
        }
        switch (store.status) {
            case secrets::kSecretServiceStatusLocked:
                return {.kind = Kind::keyringLocked, .path = {}, .item = {}};
            case secrets::kSecretServiceStatusUnavailable:
                // An unavailable service shares its kind, and so its text, with a keyring wait
                // that went unanswered.
                return {.kind = Kind::keyringUnanswered, .path = {}, .item = {}};
            default:
                return {};
        }
    } catch (const StartupFolderError& folder) {
        return {.kind = Kind::folder, .path = folder.folder().string(), .item = folder.reason()};
    } catch (const firebase_adapters::CloudConfigError& cloud) {
        return cloudConfigDetail(cloud);
    } catch (const app_logic::RuntimeConfigFileError& file) {
        return {.kind = file.reason() == app_logic::RuntimeConfigFileError::Reason::unreadable
                            ? Kind::configUnreadable
                            : Kind::configNotJSON,
                .path = file.path(),
                .item = {}};
    } catch (app_logic::RuntimeConfigError value) {
        // The error is thrown as a bare enumerator that carries no file, which is why
        // `runtimeConfig` is passed down to here.
        return runtimeConfigValueDetail(value, runtimeConfig);
    } catch (const app_logic::AuthAdapterError& authentication) {
        // The cloud clients' configuration failure carries the configuration's own error.
        const auto* configuration =
            std::get_if<app_logic::AuthAdapterError::Configuration>(&authentication.reason());
        // Only the configuration alternative is unwrapped; other authentication errors give empty
        // details. The wrapped error passes through all the handlers again, so a wrapped
        // `CloudConfigError` yields the same detail as one thrown directly.
        return configuration != nullptr
                   ? launchFailureDetail(configuration->underlying, runtimeConfig)
                   : LaunchFailureDetail{};
    } catch (...) {
        return {};
    }
}

// Each kind passes on just the fields that `launchFailureDetail` fills for it. A new kind needs
// both a producer above and a case here, or its text stays empty.
std::string launchFailureDetailText(const LaunchFailureDetail& detail, l10n::AppLocale locale) {
    namespace Details = l10n::AppShell::Bootstrap::Error::Details;
    switch (detail.kind) {
        case Kind::none:
            return {};
        case Kind::folder:
            return Details::folder(locale, detail.path, detail.item);
        case Kind::configUnreadable:
            return Details::configUnreadable(locale, detail.path);
        case Kind::configNotJSON:
            return Details::configNotJSON(locale, detail.path);
        case Kind::configMissingKey:
            return Details::configMissingKey(locale, detail.path, detail.item);
        case Kind::configInvalidValue:
            return Details::configInvalidValue(locale, detail.path, detail.item);
        case Kind::configInsecureEndpoint:
            return Details::configInsecureEndpoint(locale, detail.path, detail.item);
        case Kind::configNotFound:
            // The path is empty for this kind; the item holds what was looked for or the places
            // searched.
            return Details::configNotFound(locale, detail.item);
        case Kind::keyringUnanswered:
            return Details::keyring(locale);
        case Kind::keyringLocked:
            return Details::keyringLocked(locale);
    }
    return {};
}

}  // namespace quorla::app
