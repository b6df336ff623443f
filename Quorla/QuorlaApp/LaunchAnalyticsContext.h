// The analytics context the launch's engine reads each time it is asked: the client metadata and
// the facts of the moment about the account, the user and the language.
#pragma once

#include <optional>
#include <string>

#include "AppLogic/Analytics/ProductAnalyticsContext.h"
#include "AppLogic/Config/ClientMetadata.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::app {

// Versions and installation from `metadata`, the runtime version being the application's
// version; a metadata platform other than "macos" is `ios`. `workspaceID` is the ready account's,
// `userID` the signed-in user's, each none before there is one.
[[nodiscard]] app_logic::ProductAnalyticsContext launchAnalyticsContext(
    const app_logic::ClientMetadata& metadata, std::optional<std::string> workspaceID,
    std::optional<std::string> userID, l10n::AppLocale locale);

}  // namespace quorla::app
