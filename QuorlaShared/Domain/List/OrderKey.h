// The sort key that places a list, task or subtask among its siblings.
#pragma once

#include "Domain/Text/TaggedText.h"

namespace quorla::domain {

// Items show in ascending order of their keys, compared as UTF-16 code units
// (utf16CodeUnitsPrecede), never by UTF-8 bytes; the type itself declares no ordering. Equality is
// byte-exact with no normalisation. Construction and decoding accept any text; only keys made by
// ListLogic::createFractionalOrderKey are known to hold just "!" to "~". Coded as a bare string.
using OrderKey = TaggedText<struct OrderKeyTag>;

}  // namespace quorla::domain
