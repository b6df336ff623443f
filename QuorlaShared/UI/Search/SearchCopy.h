// The line under a search result's title.
#pragma once

#include <string>

#include "AppLogic/TaskList/TaskSearch.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui::SearchCopy {

// The task's status word ("Open" or "Completed" in `locale`), followed by its note as stored when
// the note holds anything besides white space and line breaks.
[[nodiscard]] std::string description(const app_logic::TaskSearchResult& result,
                                      l10n::AppLocale locale);

}  // namespace quorla::ui::SearchCopy
