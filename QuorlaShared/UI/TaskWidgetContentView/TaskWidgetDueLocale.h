// The locale the widget writes its due texts in: the display language with the desktop's region.
#pragma once

#include <string>
#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

// The BCP 47 tag of `locale`'s code ("en" for the pseudo-locale en-XA) with its region replaced by
// the region of `platformLocaleName` (a BCP 47 tag; "_" is read as "-"); the code's own region
// stays when that tag names none or does not read. "pt-BR" with "en-GB" gives "pt-GB".
[[nodiscard]] std::string taskWidgetDueLocale(l10n::AppLocale locale,
                                              std::string_view platformLocaleName);

}  // namespace quorla::ui
