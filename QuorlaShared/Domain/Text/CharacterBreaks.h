// The calling thread's ICU extended-grapheme-cluster iterator. Include from .cpp files only.
#pragma once

#include <unicode/brkiter.h>

namespace quorla::domain {

// Creating a break iterator loads ICU rule data, so one per thread is reused across calls. The
// iterator keeps a reference to the text set on it, which must outlive the iteration.
icu::BreakIterator& threadCharacterBreaks();

}  // namespace quorla::domain
