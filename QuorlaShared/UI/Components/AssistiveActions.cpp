/*
 * Refuses an assistive action on a control that is null, disabled or behind a modal popup.
 */
#include "UI/Components/AssistiveActions.h"

#include <QQuickItem>

#include "UI/Components/OverlayPopups.h"

namespace quorla::ui {

bool AssistiveActions::allowed(QQuickItem* control) {
    return control != nullptr && control->isEnabled() && !behindModalPopup(control);
}

}  // namespace quorla::ui
