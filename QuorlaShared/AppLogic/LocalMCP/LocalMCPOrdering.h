// The order of lists and tasks among their siblings as the local MCP tools see it.
#pragma once

#include "Domain/Text/UnicodeText.h"

namespace quorla::app_logic {

// Whether `a` comes before `b`: by order key, then by identifier for equal keys, both compared in
// UTF-16 code units. For any value with `orderKey` and `id` texts (lists, tasks, subtasks).
template <class Item>
[[nodiscard]] bool precedesInOrder(const Item& a, const Item& b) {
    if (a.orderKey != b.orderKey) {
        return domain::utf16CodeUnitsPrecede(a.orderKey.value, b.orderKey.value);
    }
    return domain::utf16CodeUnitsPrecede(a.id.value, b.id.value);
}

}  // namespace quorla::app_logic
