// What pure code does when ICU fails. Building ICU objects (normalisers, break iterators, our own
// patterns, matchers) fails only without ICU's data or memory, or for a pattern of ours that is
// wrong: no caller can mend that, so the process ends with a diagnostic instead of a result.
#pragma once

#include <unicode/utypes.h>

namespace quorla::domain {

// Returns when `status` reports success (warnings included); otherwise writes "ICU failure in
// <operation>: <ICU's error name>" to standard error and aborts.
void requireIcuSuccess(UErrorCode status, const char* operation);

}  // namespace quorla::domain
