// Which reading the due-phrase recognition of a new task's title is told to expect.
#pragma once

#include "L10n/Runtime/AppLocale.h"
#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::app {

// `ja` for the Japanese action locale, `none` for every other.
[[nodiscard]] sync::ReadingLanguageHint readingLanguageHint(l10n::AppLocale actionLocale);

}  // namespace quorla::app
