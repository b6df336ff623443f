// The sort key that places a list, task or subtask among its siblings.
#pragma once

#include "Domain/Text/TaggedText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

// Items show in ascending order of their keys, compared as UTF-16 code units
// (utf16CodeUnitsPrecede), never by UTF-8 bytes; the type itself declares no ordering. Equality is
// byte-exact with no normalisation. Construction and decoding accept any text; only keys made by
// ListLogic::createFractionalOrderKey are known to hold just "!" to "~". Coded as a bare string.
using OrderKey = TaggedText<struct OrderKeyTag>;

// Whether `a` comes before `b` among its siblings: by order key, then by identifier for equal keys,
// both in UTF-16 code units. For any value with `orderKey` and `id` texts (lists, tasks, subtasks).
template <class Item>
[[nodiscard]] bool precedesInSiblingOrder(const Item& a, const Item& b) {
    if (a.orderKey != b.orderKey) {
        return utf16CodeUnitsPrecede(a.orderKey.value, b.orderKey.value);
    }
    return utf16CodeUnitsPrecede(a.id.value, b.id.value);
}

}  // namespace quorla::domain
