/*
 * Maps a locale to a hint by exact, case-sensitive comparison: "ja-JP" gives none.
 */
#include "AppLogic/AccountData/ReadingLanguageHintLogic.h"

namespace quorla::app_logic::ReadingLanguageHintLogic {

sync::ReadingLanguageHint resolve(std::string_view locale) {
    return locale == "ja" ? sync::ReadingLanguageHint::ja : sync::ReadingLanguageHint::none;
}

}  // namespace quorla::app_logic::ReadingLanguageHintLogic
