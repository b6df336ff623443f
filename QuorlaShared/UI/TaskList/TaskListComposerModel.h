// The new-task composer's state behind its view: the owner's inputs, set as one value, and the
// composer's own state, made once for its lifetime.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "UI/Components/UIPresentationAnchor.h"
#include "UI/TaskList/MacTaskListComposerFocusState.h"
#include "UI/TaskList/TaskListComposerInputs.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// The owner makes one per composer identity (a new identity, a new model) and calls `setInputs`
// on every change; `inputsChanged` fires only when a drawn input other than the owner's focus
// flag changed (that one reaches the view through `inputFocus`, so the input losing the focus as
// it is disabled does not feed back into its own `enabled`). The composer never
// edits the text, creates a task or keeps its focus on its own: every choice leaves through the
// inputs' callbacks. Main thread only.
//
//     TaskListComposerView { model: screen.composer }
class TaskListComposerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composer's owner makes its model.")
    Q_PROPERTY(QString text READ text NOTIFY inputsChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY inputsChanged)
    Q_PROPERTY(bool inputDisabled READ inputDisabled NOTIFY inputsChanged)
    Q_PROPERTY(bool submitDisabled READ submitDisabled NOTIFY inputsChanged)
    Q_PROPERTY(QVariant error READ error NOTIFY inputsChanged)
    Q_PROPERTY(QString inputIdentifier READ inputIdentifier NOTIFY inputsChanged)
    Q_PROPERTY(QString actionIdentifier READ actionIdentifier NOTIFY inputsChanged)
    Q_PROPERTY(bool optionsShown READ optionsShown NOTIFY optionsShownChanged)
    Q_PROPERTY(QVariant inputFocus READ inputFocus NOTIFY inputFocusChanged)
    Q_PROPERTY(bool calendarPresented READ calendarPresented WRITE setCalendarPresented NOTIFY
                   calendarPresentedChanged)
    Q_PROPERTY(bool keyboardSuspended READ keyboardSuspended WRITE setKeyboardSuspended NOTIFY
                   keyboardSuspendedChanged)
    Q_PROPERTY(quorla::ui::MacTaskListComposerFocusState* focusState READ focusState CONSTANT)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* submission READ submission CONSTANT)
    Q_PROPERTY(
        quorla::ui::UIPresentationAnchor* assigneeMenuAnchor READ assigneeMenuAnchor CONSTANT)

public:
    explicit TaskListComposerModel(TaskListComposerInputs inputs, QObject* parent = nullptr);

    void setInputs(TaskListComposerInputs inputs);
    [[nodiscard]] const TaskListComposerInputs& inputs() const { return inputs_; }

    [[nodiscard]] QString text() const { return QString::fromStdString(inputs_.text); }
    [[nodiscard]] bool creating() const { return inputs_.creating; }
    // While creating, unless the owner keeps the focus.
    [[nodiscard]] bool inputDisabled() const;
    // While creating or while the text is blank.
    [[nodiscard]] bool submitDisabled() const;
    // The error text, or undefined for none.
    [[nodiscard]] QVariant error() const;
    [[nodiscard]] QString inputIdentifier() const;
    [[nodiscard]] QString actionIdentifier() const;
    // While the owner expands the composer or the assignee popover is up.
    [[nodiscard]] bool optionsShown() const;
    // What the input reads as its focus binding: undefined without the owner's binding, else
    // TaskListComposerFocusLogic::inputFocused.
    [[nodiscard]] QVariant inputFocus() const;
    [[nodiscard]] bool calendarPresented() const { return calendarPresented_; }
    void setCalendarPresented(bool presented);
    [[nodiscard]] bool keyboardSuspended() const { return keyboardSuspended_; }
    void setKeyboardSuspended(bool suspended);
    [[nodiscard]] MacTaskListComposerFocusState* focusState() const { return focusState_; }
    [[nodiscard]] uikit_text::TextInputSubmission* submission() const { return submission_; }
    [[nodiscard]] UIPresentationAnchor* assigneeMenuAnchor() const { return assigneeMenuAnchor_; }

    // An edit of the input, handed to the owner.
    Q_INVOKABLE void writeText(const QString& text);
    // The input gaining or losing the focus: passed to the owner's binding unless the due sheet
    // or the assignee popover holds the keyboard (TaskListComposerFocusLogic::passesFocusWrite).
    Q_INVOKABLE void writeFocus(bool focused);
    // Return and the submit button: `onSubmit` once, unless creating or the text is blank.
    Q_INVOKABLE void submitIfAllowed();
    Q_INVOKABLE void openAIExtraction();

Q_SIGNALS:
    void inputsChanged();
    void optionsShownChanged();
    void inputFocusChanged();
    void calendarPresentedChanged();
    void keyboardSuspendedChanged();

private:
    // Emits the derived values' signals that changed from `before`.
    template <typename Change>
    void changing(Change change);

    TaskListComposerInputs inputs_;
    bool calendarPresented_ = false;
    bool keyboardSuspended_ = false;
    MacTaskListComposerFocusState* focusState_;
    uikit_text::TextInputSubmission* submission_;
    UIPresentationAnchor* assigneeMenuAnchor_;
};

}  // namespace quorla::ui
