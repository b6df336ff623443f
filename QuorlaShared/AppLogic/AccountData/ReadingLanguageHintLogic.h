// The reading-language hint that task and subtask commands carry, taken from the user's locale.
#pragma once

#include <string_view>

#include "SyncContract/ReadingLanguageHint.h"

namespace quorla::app_logic::ReadingLanguageHintLogic {

// `ja` for exactly "ja"; `none` for every other locale, regional variants and "JA" included.
[[nodiscard]] sync::ReadingLanguageHint resolve(std::string_view locale);

}  // namespace quorla::app_logic::ReadingLanguageHintLogic
