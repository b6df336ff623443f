// The translate function that logic values get their texts through on a screen.
#pragma once

#include "AppLogic/TaskList/TranslateFunction.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// Each key's catalog text in `locale` (AppShell::translate). A key no catalog holds, or a counted
// key without a decimal count, is logged as a warning and shows as the key itself, so the screen
// goes on and the gap is visible.
[[nodiscard]] app_logic::TranslateFunction catalogTranslateFunction(l10n::AppLocale locale);

}  // namespace quorla::ui
