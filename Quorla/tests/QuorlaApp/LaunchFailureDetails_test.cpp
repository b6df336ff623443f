/*
 * Checks that a failed launch is explained by the folder, file, key or keyring at fault. An error
 * goes through two steps: launchFailureDetail turns the exception into a detail, and
 * launchFailureDetailText puts it into words. An error with nothing to mend gives an empty text.
 * The last test covers an error that carries no path, where the runtime configuration's lookup has
 * to supply the file.
 */
#include "Quorla/QuorlaApp/LaunchFailureDetails.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include <QTemporaryDir>

#include "AppLogic/Account/Authentication/AuthAdapterError.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/Config/RuntimeConfigFileError.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "FirebaseAdapters/Config/CloudConfigError.h"
#include "Quorla/QuorlaApp/KeyringWait.h"
#include "Quorla/QuorlaApp/StartupFolders.h"
#include "Secrets/KeychainStoreError.h"
#include "Secrets/SecretServiceBackend.h"

namespace quorla::app {
namespace {

using Kind = LaunchFailureDetail::Kind;
using firebase_adapters::CloudConfigError;

TEST(LaunchFailureDetailsTest, NamesTheFolderOrFileAtFaultAndWhy) {
    // Names no file, since the errors in this table carry their own paths or need none.
    const app_logic::RuntimeConfigEnvironment nowhere{};
    struct Case {
        const char* name;
        // Errors come as exception_ptr, so the function has to find the concrete type by itself; a
        // row may hold any exception.
        std::exception_ptr error;
        // Empty when the user is to be shown no detail.
        std::string text;
    };
    // The cloud error's second argument changes meaning with the reason: for missingKey it is the
    // key, "projectId", for notFound it is the list of places looked at, and for invalidJson it is
    // empty. An AuthAdapterError of the configuration kind is unwrapped, so its text equals that
    // of the bare cloud error inside. Of the secret service statuses, `locked` has its own text
    // with a way to try again, `unavailable` shares the text of a wait given up, and `failed`
    // gives none, like an unrelated runtime_error.
    const Case cases[] = {
        {"folder",
         std::make_exception_ptr(StartupFolderError("/home/a/.config/q", "Read-only file system")),
         "Quorla can’t write to the folder /home/a/.config/q: Read-only file system"},
        {"cloud file not JSON",
         std::make_exception_ptr(
             CloudConfigError(CloudConfigError::Reason::invalidJson, "", "/c/cloud-config.json")),
         "The configuration file /c/cloud-config.json isn’t a JSON object."},
        {"cloud key missing",
         std::make_exception_ptr(CloudConfigError(CloudConfigError::Reason::missingKey, "projectId",
                                                  "/c/cloud-config.json")),
         "The configuration file /c/cloud-config.json lacks the key “projectId”."},
        {"cloud value",
         std::make_exception_ptr(CloudConfigError(CloudConfigError::Reason::invalidValue,
                                                  "endpoints.documents", "/c/cloud-config.json")),
         "The configuration file /c/cloud-config.json has a value under “endpoints.documents” "
         "that can’t be used."},
        {"cloud plain endpoint",
         std::make_exception_ptr(CloudConfigError(CloudConfigError::Reason::insecureEndpoint,
                                                  "endpoints.identity", "/c/cloud-config.json")),
         "The configuration file /c/cloud-config.json names a plain http address under "
         "“endpoints.identity” that isn’t on this computer."},
        {"cloud configuration under the cloud clients' error",
         std::make_exception_ptr(
             app_logic::AuthAdapterError(app_logic::AuthAdapterError::Configuration{
                 .underlying = std::make_exception_ptr(CloudConfigError(
                     CloudConfigError::Reason::invalidJson, "", "/c/cloud-config.json"))})),
         "The configuration file /c/cloud-config.json isn’t a JSON object."},
        {"cloud file unreadable",
         std::make_exception_ptr(CloudConfigError(CloudConfigError::Reason::unreadable,
                                                  "/c/cloud-config.json", "/c/cloud-config.json")),
         "Quorla can’t read the configuration file /c/cloud-config.json."},
        {"cloud file nowhere",
         std::make_exception_ptr(
             CloudConfigError(CloudConfigError::Reason::notFound, "/a.json, /b.json")),
         "No configuration file was found. Quorla looked at: /a.json, /b.json"},
        {"runtime file not JSON",
         std::make_exception_ptr(app_logic::RuntimeConfigFileError(
             app_logic::RuntimeConfigFileError::Reason::malformed, "/r/runtime-config.json")),
         "The configuration file /r/runtime-config.json isn’t a JSON object."},
        {"runtime file unreadable",
         std::make_exception_ptr(app_logic::RuntimeConfigFileError(
             app_logic::RuntimeConfigFileError::Reason::unreadable, "/r/runtime-config.json")),
         "Quorla can’t read the configuration file /r/runtime-config.json."},
        {"keyring given up", std::make_exception_ptr(KeyringUnansweredError()),
         "The keyring didn’t answer, so Quorla can’t keep your sign-in safe. Unlock the "
         "keyring, then start Quorla again."},
        {"keyring prompt dismissed",
         std::make_exception_ptr(
             secrets::KeychainStoreError::unexpectedStatus(secrets::kSecretServiceStatusLocked)),
         "The keyring stayed locked, so Quorla can’t read your sign-in. Unlock the keyring when "
         "it asks, then click Try again."},
        {"keyring chosen but not running",
         std::make_exception_ptr(secrets::KeychainStoreError::unexpectedStatus(
             secrets::kSecretServiceStatusUnavailable)),
         "The keyring didn’t answer, so Quorla can’t keep your sign-in safe. Unlock the "
         "keyring, then start Quorla again."},
        {"another secure store status",
         std::make_exception_ptr(
             secrets::KeychainStoreError::unexpectedStatus(secrets::kSecretServiceStatusFailed)),
         ""},
        {"nothing to mend", std::make_exception_ptr(std::runtime_error("the network")), ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        // Both steps are checked together, so a row fails if either the detail or its English
        // wording is wrong.
        EXPECT_EQ(
            launchFailureDetailText(launchFailureDetail(row.error, nowhere), l10n::AppLocale::en),
            row.text);
    }
}

// The error says only that the server's base URL can't be used. The same exception is explained
// twice, before and after the file exists, so the difference comes from the lookup and not from
// the error.
TEST(LaunchFailureDetailsTest, ARuntimeValueThatCannotBeUsedNamesTheFileItWasReadFrom) {
    // Only the folder exists at this point; the file is written further down. The folder and its
    // contents go when the test ends.
    QTemporaryDir folder;
    const std::string file = folder.filePath("runtime-config.json").toStdString();
    const app_logic::RuntimeConfigEnvironment named{.runtimeConfigFile = file};
    const auto invalid =
        std::make_exception_ptr(app_logic::RuntimeConfigError::invalidServerBaseURL);

    // The places looked at go into `item` and `path` stays empty. With one file named in the
    // environment, the list is that single path.
    EXPECT_EQ(launchFailureDetail(invalid, named),
              (LaunchFailureDetail{.kind = Kind::configNotFound, .path = {}, .item = file}))
        << "no file: the places looked at";

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next lookup. It is a sound JSON object whose one value, an ftp address, is not a usable
    // server URL.
    std::ofstream(file) << R"({"QuorlaServerBaseURL": "ftp://x"})";
    // Now that the file is there, `path` names it and `item` names the key to correct.
    EXPECT_EQ(launchFailureDetail(invalid, named),
              (LaunchFailureDetail{
                  .kind = Kind::configInvalidValue, .path = file, .item = "QuorlaServerBaseURL"}));
}

}  // namespace
}  // namespace quorla::app
