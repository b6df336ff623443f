// What the legacy-migration screens show for a failure or a rejection, and which rejections the
// same link can overcome.
#pragma once

#include <string_view>

#include "AppLogic/LegacyMigration/LegacyMigrationClientValues.h"

namespace quorla::app_logic {

// The key of the failure's text in the legacy-migration catalog ("networkFailed", ...).
[[nodiscard]] std::string_view noticeKey(LegacyMigrationClientError error);

// The key of the rejection's text; note "grantReplay" for `grantReplayed`.
[[nodiscard]] std::string_view noticeKey(LegacyMigrationExecuteRejection rejection);

// True for `groupBusy` and `selectionInvalid`, which waiting or a new preview overcomes; the
// grant rejections need a new link.
[[nodiscard]] bool retryable(LegacyMigrationExecuteRejection rejection);

// The execute rejection of the same name, so a refused preview is reported like the other calls.
[[nodiscard]] LegacyMigrationExecuteRejection executeRejection(
    LegacyMigrationPreviewRejection rejection);

}  // namespace quorla::app_logic
