// What may stand between a date and a time for them to read as one phrase.
#pragma once

#include <string_view>

namespace quorla::domain::DuePhraseGap {

// True when `gap` (normalised text) holds only whitespace and the separators "," "、" "，" "،",
// then at most one "の" and more whitespace: "tomorrow, 9am", "明日の9時". An empty gap is tight.
bool isTight(std::u16string_view gap);

}  // namespace quorla::domain::DuePhraseGap
