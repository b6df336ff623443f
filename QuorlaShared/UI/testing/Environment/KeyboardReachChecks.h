// What every snapshot state must hold for a keyboard and a screen-reader user: each Tab stop and
// each dialog has a name to announce, Tab goes through the shown controls in the order they are
// seen, and no shown control is left out of it.
#pragma once

#include <QQuickWindow>

namespace quorla::ui::testing {

// Fails the test for each of the window's shown Tab stops (the chain from its content item) and
// each reachable popup that is a dialog to assistive technology, modal or taking the focus, that
// has no accessible name (its heading names it), for each pair of consecutive stops whose order
// goes against the reading order, and for each shown, enabled button or editable text that the
// chain does not hold.
//
// The reading order is top to bottom, then leading to trailing (right to left where the stop is
// mirrored). Two stops lie on one line when their heights overlap by half the smaller one; a stop
// inside another (a ring on its row) may come before or after it. A bar docked over the bottom of
// the content (an item whose `dockedBar` is true: the task list's composer) is reached before that
// content, so that typing into it never takes a Tab per row: from its last stop Tab goes up to the
// content's first. A popup's stops (in the window's overlay) are ordered among themselves, apart
// from the page beneath it; the step from one to the other is not judged. The items of a menu or a
// combo box's list are reached by the arrow keys, not by Tab, so they are not asked to be stops.
void expectKeyboardReach(QQuickWindow& window);

}  // namespace quorla::ui::testing
