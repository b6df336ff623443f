// The new-task composer's state behind its view: the owner's inputs, set as one value, and the
// composer's own state, made once for its lifetime.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include "L10n/Runtime/AppLocale.h"

#include "UI/Components/UIPresentationAnchor.h"
#include "UI/TaskList/MacTaskListComposerFocusState.h"
#include "UI/TaskList/TaskListComposerInputs.h"
#include "UI/TaskList/TaskListComposerScheduleModel.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// The owner makes one per composer identity (a new identity, a new model) and calls `setInputs`
// on every change; `inputsChanged` fires only when a drawn input other than the owner's focus
// flag changed (that one reaches the view through `inputFocus`, so the input losing the focus as
// it is disabled does not feed back into its own `enabled`). The composer never
// edits the text, creates a task or keeps its focus on its own: every choice leaves through the
// inputs' callbacks. The option row's values (TaskListComposerOptionLogic, in `locale`) follow
// the metadata, the suggestions and the locale through `optionsChanged`, never the text alone, and
// the menus' entries (`lists`, `dueMenu`, `assignees`) through signals of their own that fire only
// when the entries differ, as a view makes each entry anew on them; the due sheet's model exists
// while the sheet is up and the owner gives a schedule. Main thread only.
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
    Q_PROPERTY(bool aiExtractionAvailable READ aiExtractionAvailable NOTIFY inputsChanged)
    Q_PROPERTY(QVariant error READ error NOTIFY inputsChanged)
    Q_PROPERTY(QString inputIdentifier READ inputIdentifier NOTIFY inputsChanged)
    Q_PROPERTY(QString actionIdentifier READ actionIdentifier NOTIFY inputsChanged)
    Q_PROPERTY(bool optionsShown READ optionsShown NOTIFY optionsShownChanged)
    Q_PROPERTY(QVariant inputFocus READ inputFocus NOTIFY inputFocusChanged)
    Q_PROPERTY(bool calendarPresented READ calendarPresented WRITE setCalendarPresented NOTIFY
                   calendarPresentedChanged)
    Q_PROPERTY(bool keyboardSuspended READ keyboardSuspended WRITE setKeyboardSuspended NOTIFY
                   keyboardSuspendedChanged)
    // A list or due menu is open. Qt's menus take the keyboard focus (the desktop's menus elsewhere
    // leave it), so the input's focus is held as while the due sheet is up.
    Q_PROPERTY(bool optionMenuPresented READ optionMenuPresented WRITE setOptionMenuPresented NOTIFY
                   optionMenuPresentedChanged)
    // One of the composer's own buttons (the submit button, a chip) holds the keyboard focus, as
    // Tab leaves the input for them: the owner's flag stays set, so the options stay out, while the
    // input reads unfocused and lets the button keep the focus.
    Q_PROPERTY(bool controlFocused READ controlFocused WRITE setControlFocused NOTIFY
                   controlFocusedChanged)
    Q_PROPERTY(quorla::ui::MacTaskListComposerFocusState* focusState READ focusState CONSTANT)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* submission READ submission CONSTANT)
    Q_PROPERTY(
        quorla::ui::UIPresentationAnchor* assigneeMenuAnchor READ assigneeMenuAnchor CONSTANT)
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY optionsChanged)
    // The list chip, shown only with a selected list, and the list menu: one map per list of
    // "id", "label", "selected" and "identifier".
    Q_PROPERTY(bool listChipShown READ listChipShown NOTIFY optionsChanged)
    Q_PROPERTY(QString listChipTitle READ listChipTitle NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList lists READ lists NOTIFY listsChanged)
    Q_PROPERTY(QString dueChipTitle READ dueChipTitle NOTIFY optionsChanged)
    Q_PROPERTY(bool hasDue READ hasDue NOTIFY optionsChanged)
    // The owner's spoken due, or "".
    Q_PROPERTY(QString dueAccessibilityValue READ dueAccessibilityValue NOTIFY optionsChanged)
    // One map per entry of "identifier", "text", "symbol", "hint" and "accessibilityName" (the
    // text unless the entry is read otherwise); `chooseDueEntry` takes its index.
    Q_PROPERTY(QVariantList dueMenu READ dueMenu NOTIFY dueMenuChanged)
    // The due phrase recognised in the text (or applied from it), shown as a chip of its own while
    // the person types: a map of "label", "accessibilityName" and "selected", or undefined.
    // `toggleSuggestion` applies it, or takes it back.
    Q_PROPERTY(QVariant suggestion READ suggestion NOTIFY optionsChanged)
    // The chosen members' names joined by ", ", else "Assignees"; the first one's avatar
    // (a taskListAvatar) or undefined.
    Q_PROPERTY(QString assigneeChipTitle READ assigneeChipTitle NOTIFY optionsChanged)
    Q_PROPERTY(QVariant assigneeChipAvatar READ assigneeChipAvatar NOTIFY optionsChanged)
    Q_PROPERTY(QString selectedNames READ selectedNames NOTIFY optionsChanged)
    // One map per member of "userID", "name", "selected" and "identifier".
    Q_PROPERTY(QVariantList assignees READ assignees NOTIFY assigneesChanged)
    Q_PROPERTY(bool offersInviteMembers READ offersInviteMembers NOTIFY optionsChanged)
    Q_PROPERTY(bool clearsAssignees READ clearsAssignees NOTIFY optionsChanged)
    Q_PROPERTY(double assigneePopoverHeight READ assigneePopoverHeight NOTIFY optionsChanged)
    // The popover's rows run right to left in Arabic only, whatever the window does.
    Q_PROPERTY(bool assigneesRightToLeft READ assigneesRightToLeft NOTIFY optionsChanged)
    // "list", "due" (also the due sheet's title), "assignees", "invite" and "none" in `locale`.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY optionsChanged)
    Q_PROPERTY(
        quorla::ui::TaskListComposerScheduleModel* schedule READ schedule NOTIFY scheduleChanged)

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
    [[nodiscard]] bool aiExtractionAvailable() const { return inputs_.aiExtractionAvailable; }
    // The error text, or undefined for none.
    [[nodiscard]] QVariant error() const;
    [[nodiscard]] QString inputIdentifier() const;
    [[nodiscard]] QString actionIdentifier() const;
    // While the owner expands the composer or the assignee popover is up.
    [[nodiscard]] bool optionsShown() const;
    // What the input reads as its focus binding: undefined without the owner's binding, else
    // TaskListComposerFocusLogic::inputFocused, an open option menu counting as a suspension; false
    // while one of the composer's buttons holds the focus.
    [[nodiscard]] QVariant inputFocus() const;
    [[nodiscard]] bool calendarPresented() const { return calendarPresented_; }
    void setCalendarPresented(bool presented);
    [[nodiscard]] bool keyboardSuspended() const { return keyboardSuspended_; }
    void setKeyboardSuspended(bool suspended);
    [[nodiscard]] bool optionMenuPresented() const { return optionMenuPresented_; }
    void setOptionMenuPresented(bool presented);
    [[nodiscard]] bool controlFocused() const { return controlFocused_; }
    void setControlFocused(bool focused);
    [[nodiscard]] MacTaskListComposerFocusState* focusState() const { return focusState_; }
    [[nodiscard]] uikit_text::TextInputSubmission* submission() const { return submission_; }
    [[nodiscard]] UIPresentationAnchor* assigneeMenuAnchor() const { return assigneeMenuAnchor_; }
    // The due sheet's clock and zone, for the sheets opened from now on.
    void setScheduleEnvironment(TaskListComposerScheduleEnvironment environment);

    // The option row (TaskListComposerModelOptions.cpp).
    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] bool listChipShown() const;
    [[nodiscard]] QString listChipTitle() const;
    [[nodiscard]] QVariantList lists() const;
    [[nodiscard]] QString dueChipTitle() const;
    [[nodiscard]] bool hasDue() const;
    [[nodiscard]] QString dueAccessibilityValue() const;
    [[nodiscard]] QVariantList dueMenu() const;
    [[nodiscard]] QVariant suggestion() const;
    [[nodiscard]] QString assigneeChipTitle() const;
    [[nodiscard]] QVariant assigneeChipAvatar() const;
    [[nodiscard]] QString selectedNames() const;
    [[nodiscard]] QVariantList assignees() const;
    [[nodiscard]] bool offersInviteMembers() const;
    [[nodiscard]] bool clearsAssignees() const;
    [[nodiscard]] double assigneePopoverHeight() const;
    [[nodiscard]] bool assigneesRightToLeft() const;
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] TaskListComposerScheduleModel* schedule() const { return schedule_; }

    // An edit of the input, handed to the owner.
    Q_INVOKABLE void writeText(const QString& text);
    // The input gaining or losing the focus: passed to the owner's binding unless the due sheet,
    // an option menu or the assignee popover holds the keyboard
    // (TaskListComposerFocusLogic::passesFocusWrite).
    Q_INVOKABLE void writeFocus(bool focused);
    // Return and the submit button: `onSubmit` once, unless creating or the text is blank.
    Q_INVOKABLE void submitIfAllowed();
    // The AI button: `onAIExtraction`, unless the owner says no extraction can start now.
    Q_INVOKABLE void openAIExtraction();

    // The option row's actions (TaskListComposerModelOptions.cpp). Choosing a list calls the
    // owner also for the list already chosen.
    Q_INVOKABLE void selectList(const QString& listID);
    // The due menu's entry at `index` of `dueMenu`; choosing a date suspends the keyboard, then
    // opens the sheet. An index out of range does nothing.
    Q_INVOKABLE void chooseDueEntry(int index);
    // The first suggestion's tap; nothing without one.
    Q_INVOKABLE void toggleSuggestion();
    Q_INVOKABLE void openAssigneePopover();
    // Each closes the popover after telling the owner.
    Q_INVOKABLE void toggleAssignee(const QString& userID);
    Q_INVOKABLE void clearAssignees();
    // Anchors the screen's share picker (`shareAnchor`, may be null) at the composer, closes
    // the popover, then asks the owner to invite.
    Q_INVOKABLE void inviteMembers(quorla::ui::UIPresentationAnchor* shareAnchor);
    // However the due sheet went away: it is closed and the keyboard is the input's again.
    Q_INVOKABLE void dismissCalendar();

Q_SIGNALS:
    void inputsChanged();
    // A submission ended with its text still there: no task was made of it.
    void textKept();
    void optionsShownChanged();
    void inputFocusChanged();
    void calendarPresentedChanged();
    void keyboardSuspendedChanged();
    void optionMenuPresentedChanged();
    void controlFocusedChanged();
    void optionsChanged();
    void listsChanged();
    void dueMenuChanged();
    void assigneesChanged();
    void scheduleChanged();

private:
    // Emits the derived values' signals that changed from `before`.
    template <typename Change>
    void changing(Change change);
    // Emits the option row's signals after a change of its metadata, suggestions or locale; the
    // menus' own only for entries that differ from before.
    void changingOptions(const std::function<void()>& change);
    // Makes the sheet's model while it is up with a schedule, and drops it otherwise.
    void followSchedule();

    TaskListComposerInputs inputs_;
    bool calendarPresented_ = false;
    bool keyboardSuspended_ = false;
    bool optionMenuPresented_ = false;
    bool controlFocused_ = false;
    MacTaskListComposerFocusState* focusState_;
    uikit_text::TextInputSubmission* submission_;
    UIPresentationAnchor* assigneeMenuAnchor_;
    l10n::AppLocale locale_ = l10n::AppLocale::en;
    TaskListComposerScheduleEnvironment scheduleEnvironment_;
    QPointer<TaskListComposerScheduleModel> schedule_;
};

}  // namespace quorla::ui
