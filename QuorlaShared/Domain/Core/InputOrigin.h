// The switch between a validator and its ...FromStored twin.
#pragma once

namespace quorla::domain {

// Where a validator's input comes from. `newInput` is made or typed now, and every rule applies.
// `stored` was accepted once before (a local row or a server document): the rules that the
// validator names, as a rule the length and count limits, are skipped, so stored data stay
// readable when a limit changes.
enum class InputOrigin { newInput, stored };

}  // namespace quorla::domain
