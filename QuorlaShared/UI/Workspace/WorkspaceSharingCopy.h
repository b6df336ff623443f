// The sentence a sharing notice shows for its feedback key.
#pragma once

#include <string>

#include "AppLogic/WorkspaceSharing/WorkspaceSharingFeedbackKey.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui::WorkspaceSharingCopy {

// The WorkspaceSharing catalog's text of the key's own name in `locale`; the other catalogs'
// entries of the same names ("networkFailed" of the legacy migration) are never read.
[[nodiscard]] std::string feedback(app_logic::WorkspaceSharingFeedbackKey key,
                                   l10n::AppLocale locale);

}  // namespace quorla::ui::WorkspaceSharingCopy
