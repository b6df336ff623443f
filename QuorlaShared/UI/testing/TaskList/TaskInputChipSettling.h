// Whether a composer option chip is still taking on a new title, for tests that snapshot or
// click the chips only once they rest.
#pragma once

#include <algorithm>

#include <QQuickItem>

namespace quorla::ui::testing {

// True while a TaskInputChip at or below `item` animates a new title or width in.
inline bool taskInputChipsSettling(const QQuickItem* item) {
    return item->property("settling").toBool() ||
           std::ranges::any_of(item->childItems(), taskInputChipsSettling);
}

}  // namespace quorla::ui::testing
