// Cutting phrases out of a title, and asking whether anything worth keeping would be left.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Domain/DuePhrase/Engine/DuePhraseRange.h"

namespace quorla::domain::DuePhraseRemoval {

// `title` without the given stretches, as DuePhraseLogic::removeDuePhrase describes, all in
// UTF-16.
std::u16string removed(std::u16string_view title, std::span<const DuePhraseRange> ranges);

// True when `text` holds a scalar that is neither whitespace nor punctuation: a letter, mark,
// digit or symbol such as an emoji. A lone surrogate counts, as the replacement character it
// becomes in UTF-8.
bool hasContent(std::u16string_view text);

// hasContent(removed(toUtf16(title), ranges)), found without building either string.
bool keepsContent(std::string_view title, std::span<const DuePhraseRange> ranges);

}  // namespace quorla::domain::DuePhraseRemoval
