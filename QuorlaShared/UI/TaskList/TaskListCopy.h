// The task list's texts by key: the row, menu and composer logic and the task list store's
// notices name their texts by a dotted key and string variables, and only this turns them into
// text. Qt-free, for the application, the share extension and the AI extraction screen.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "AppLogic/TaskList/TranslateFunction.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui::TaskListCopy {

// The text of one of the task list's 40 keys in `locale`, filled from `variables`; variables
// its entry does not name are ignored. A count ("every", "done") is an optional sign and decimal
// digits within 64 bits: it picks the plural form and fills its placeholder as a plain number.
// The keys are a closed set: an unknown key, a missing variable or a count that does not read
// is a programming error, told on stderr before the process aborts.
[[nodiscard]] std::string translate(std::string_view key,
                                    const std::map<std::string, std::string>& variables,
                                    l10n::AppLocale locale);

}  // namespace quorla::ui::TaskListCopy

namespace quorla::ui {

// TaskListCopy::translate in `locale`, as the task list logic takes it.
[[nodiscard]] app_logic::TranslateFunction taskListTranslate(l10n::AppLocale locale);

}  // namespace quorla::ui
