/*
 * Runs the composer's save in its own task and signals `accepted` after a yes; a no ends without a
 * signal.
 */
#include "UI/TaskDetail/TaskDetailCommentSubmission.h"

#include <QPointer>

#include "Runtime/TaskHandle.h"

namespace quorla::ui {

TaskDetailCommentSubmission::TaskDetailCommentSubmission(QObject* parent)
    : QObject(parent), submission_(this) {}

void TaskDetailCommentSubmission::setAnswer(const AsyncAnswer& answer) {
    // Functions do not compare, so every write is a change.
    answer_ = answer;
    Q_EMIT answerChanged();
}

void TaskDetailCommentSubmission::start() {
    // The answer is copied, so a later `setAnswer` does not affect a save already started.
    runtime::spawn([self = QPointer(this), answer = answer_]() -> QCoro::Task<void> {
        const bool accepted = co_await answer.answer();
        if (accepted && self) {
            Q_EMIT self->accepted();
        }
    });
}

}  // namespace quorla::ui
