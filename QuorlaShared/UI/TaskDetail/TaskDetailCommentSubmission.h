// The comment composer's own submission: the link between its input and its button, and the
// awaited save.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "UI/Environment/AsyncAnswer.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// Made by each composer (a new one per composer), main thread only. `start` awaits the answer in a
// task of its own; `accepted` follows a yes only while this object still exists. It neither
// serialises nor cancels saves: the caller's saving state stops a second one.
class TaskDetailCommentSubmission : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::AsyncAnswer answer READ answer WRITE setAnswer NOTIFY answerChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* submission READ submission CONSTANT)

public:
    explicit TaskDetailCommentSubmission(QObject* parent = nullptr);

    [[nodiscard]] const AsyncAnswer& answer() const { return answer_; }
    void setAnswer(const AsyncAnswer& answer);
    [[nodiscard]] uikit_text::TextInputSubmission* submission() { return &submission_; }

    Q_INVOKABLE void start();

Q_SIGNALS:
    void answerChanged();
    void accepted();

private:
    AsyncAnswer answer_;
    uikit_text::TextInputSubmission submission_;
};

}  // namespace quorla::ui
