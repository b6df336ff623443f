// App-shell texts named by key at run time: logic that produces texts as data hands over a key and
// its placeholder values, and the screen's translate function turns them into the text.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n::AppShell {

// The text of the app-shell `key` in `locale`, its "{name}" placeholders filled from
// `placeholders`; names the text does not hold are ignored. A counted key takes its form from its
// count placeholder's value, which must be decimal digits with an optional "-"; that text also
// fills the placeholder. An unknown key, or a counted key without a decimal count, is a fault of
// the caller: the process aborts, as a failed catalog lookup does.
std::string translate(AppLocale locale, std::string_view key,
                      const std::map<std::string, std::string>& placeholders);

}  // namespace quorla::l10n::AppShell
