/*
 * Keeps one flag and signals after storing it, so a handler that reads the property back sees the
 * new value.
 */
#include "UI/TaskList/MacTaskListComposerFocusState.h"

namespace quorla::ui {

MacTaskListComposerFocusState::MacTaskListComposerFocusState(QObject* parent) : QObject(parent) {}

void MacTaskListComposerFocusState::setAssigneePopoverPresented(bool presented) {
    if (presented == assigneePopoverPresented_) {
        return;
    }
    assigneePopoverPresented_ = presented;
    Q_EMIT assigneePopoverPresentedChanged();
}

}  // namespace quorla::ui
