/*
 * Sits between the composer's owner and its QML. The owner's values come in through setInputs and
 * are exposed as properties; edits, focus changes and submits go back out through the owner's
 * callbacks. The model itself holds only what concerns presentation: the open sheet, menu or
 * popover, the focused control and the schedule model. Values derived from several of these,
 * optionsShown and inputFocus, are compared before and after a change, so their signals follow
 * real changes.
 */
#include "UI/TaskList/TaskListComposerModel.h"

#include <utility>

#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "UI/TaskList/TaskListComposerFocusLogic.h"

namespace quorla::ui {

TaskListComposerModel::TaskListComposerModel(TaskListComposerInputs inputs, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      focusState_(new MacTaskListComposerFocusState(this)),
      submission_(new uikit_text::TextInputSubmission(this)),
      assigneeMenuAnchor_(new UIPresentationAnchor(this)) {
    // The popover's state lives in focusState_ and changes outside changing(), so there is no
    // earlier value to compare with: both dependent signals are sent each time.
    connect(focusState_, &MacTaskListComposerFocusState::assigneePopoverPresentedChanged, this,
            [this] {
                Q_EMIT optionsShownChanged();
                Q_EMIT inputFocusChanged();
            });
}

// Anything that optionsShown or inputFocus reads must be altered inside the callable, since the
// values before it are taken here. Suspending the keyboard while the owner's flag is false, for
// example, leaves inputFocus false and sends no inputFocusChanged.
template <typename Change>
void TaskListComposerModel::changing(Change change) {
    const bool optionsBefore = optionsShown();
    const QVariant focusBefore = inputFocus();
    change();
    if (optionsShown() != optionsBefore) {
        Q_EMIT optionsShownChanged();
    }
    if (inputFocus() != focusBefore) {
        Q_EMIT inputFocusChanged();
    }
}

// Copies the three lists before the change and compares afterwards, so QML does not rebuild a menu
// whose entries are the same. optionsChanged is sent without a comparison.
void TaskListComposerModel::changingOptions(const std::function<void()>& change) {
    const QVariantList listsBefore = lists();
    const QVariantList dueMenuBefore = dueMenu();
    const QVariantList assigneesBefore = assignees();
    change();
    Q_EMIT optionsChanged();
    if (lists() != listsBefore) {
        Q_EMIT listsChanged();
    }
    if (dueMenu() != dueMenuBefore) {
        Q_EMIT dueMenuChanged();
    }
    if (assignees() != assigneesBefore) {
        Q_EMIT assigneesChanged();
    }
}

void TaskListComposerModel::setInputs(TaskListComposerInputs inputs) {
    TaskListComposerInputs drawn = inputs;
    // Leaves the focus flag out of the comparison: a change of focus alone is announced by
    // inputFocusChanged, not by inputsChanged.
    drawn.isFocused = inputs_.isFocused;
    const bool drawnChange = !(drawn == inputs_);
    // The owner clears the text once the task is created, so a creation that ends with the same
    // text still there has left it for the user. "Milk" while creating, then "Milk" and no longer
    // creating, counts as kept; an empty text does not.
    const bool kept =
        inputs_.creating && !inputs.creating && !inputs.text.empty() && inputs.text == inputs_.text;
    // Most keys change the text alone: the option row and its menus stay as they are.
    const bool optionChange =
        !(inputs.metadata == inputs_.metadata && inputs.suggestions == inputs_.suggestions);
    // Moves from inputs, so the comparisons above have to come first. The new inputs are stored
    // even when they compare equal, because equality ignores the callbacks and these may have been
    // replaced.
    const auto apply = [&] { changing([&] { inputs_ = std::move(inputs); }); };
    if (optionChange) {
        changingOptions(apply);
    } else {
        apply();
    }
    if (drawnChange) {
        Q_EMIT inputsChanged();
    }
    if (kept) {
        Q_EMIT textKept();
    }
    followSchedule();
}

// Handed to a schedule model when that is created, so it has to be set before the sheet opens; a
// sheet already open keeps the one it got.
void TaskListComposerModel::setScheduleEnvironment(
    TaskListComposerScheduleEnvironment environment) {
    scheduleEnvironment_ = std::move(environment);
}

// Brings the schedule model in line with the sheet: made when the sheet is open and the owner
// supplies fields, updated while it stays open, let go when it closes. If the fields disappear
// while the sheet is open, the model stays with its last values.
void TaskListComposerModel::followSchedule() {
    const TaskListComposerMetadata& metadata = inputs_.metadata;
    if (calendarPresented_ && metadata.scheduleFields) {
        if (schedule_) {
            schedule_->follow(*metadata.scheduleFields, metadata.today, metadata.timeHistory);
            return;
        }
        // The sheet's callbacks reach the owner's callbacks of the moment they fire.
        schedule_ = new TaskListComposerScheduleModel(
            *metadata.scheduleFields, metadata.today, metadata.timeHistory,
            {.onSelectDay =
                 [this](const app_logic::TaskScheduleDay& day) {
                     if (inputs_.metadata.onSelectDay) {
                         inputs_.metadata.onSelectDay(day);
                     }
                 },
             .onSelectSchedule =
                 [this](const app_logic::TaskScheduleFormFields& fields) {
                     if (inputs_.metadata.onSelectSchedule) {
                         inputs_.metadata.onSelectSchedule(fields);
                     }
                 }},
            scheduleEnvironment_, this);
        Q_EMIT scheduleChanged();
    } else if (!calendarPresented_ && schedule_) {
        // The sheet's content lets go of it first; it goes later, as that content may still be
        // handling the event that closed the sheet.
        TaskListComposerScheduleModel* closed = schedule_;
        schedule_ = nullptr;
        Q_EMIT scheduleChanged();
        closed->deleteLater();
    }
}

// Concerns the input alone: with preservesFocusWhileUnavailable set it stays enabled during a
// creation, while submitDisabled still holds the action back.
bool TaskListComposerModel::inputDisabled() const {
    return inputs_.creating && !inputs_.preservesFocusWhileUnavailable;
}

bool TaskListComposerModel::submitDisabled() const {
    return inputs_.creating || app_logic::TaskListComposerLogic::isEmptyForSubmit(inputs_.text);
}

// No error is an invalid QVariant, which QML reads as undefined, unlike an empty string.
QVariant TaskListComposerModel::error() const {
    return inputs_.error ? QVariant(QString::fromStdString(*inputs_.error)) : QVariant();
}

QString TaskListComposerModel::inputIdentifier() const {
    return QString::fromStdString(inputs_.inputIdentifier);
}

QString TaskListComposerModel::actionIdentifier() const {
    return QString::fromStdString(inputs_.actionIdentifier);
}

// An open assignee popover keeps the options shown even when the owner collapses them.
bool TaskListComposerModel::optionsShown() const {
    return inputs_.metadata.isExpanded || focusState_->assigneePopoverPresented();
}

// Three results: undefined when the owner does not track focus, otherwise true or false. An open
// menu, sheet or popover makes it false without touching the owner's flag, so it turns true again
// by itself when that closes.
QVariant TaskListComposerModel::inputFocus() const {
    if (!inputs_.isFocused) {
        return {};
    }
    return !controlFocused_ &&
           TaskListComposerFocusLogic::inputFocused(inputs_.isFocused->value,
                                                    keyboardSuspended_ || optionMenuPresented_,
                                                    focusState_->assigneePopoverPresented());
}

void TaskListComposerModel::setCalendarPresented(bool presented) {
    if (presented == calendarPresented_) {
        return;
    }
    calendarPresented_ = presented;
    // Runs after the flag is set, because it reads it, and before the signal, so a handler of
    // calendarPresentedChanged already finds the schedule model made or gone.
    followSchedule();
    Q_EMIT calendarPresentedChanged();
}

void TaskListComposerModel::setKeyboardSuspended(bool suspended) {
    if (suspended == keyboardSuspended_) {
        return;
    }
    changing([&] { keyboardSuspended_ = suspended; });
    Q_EMIT keyboardSuspendedChanged();
}

void TaskListComposerModel::setOptionMenuPresented(bool presented) {
    if (presented == optionMenuPresented_) {
        return;
    }
    changing([&] { optionMenuPresented_ = presented; });
    Q_EMIT optionMenuPresentedChanged();
}

void TaskListComposerModel::setControlFocused(bool focused) {
    if (focused == controlFocused_) {
        return;
    }
    changing([&] { controlFocused_ = focused; });
    Q_EMIT controlFocusedChanged();
}

// Does not touch inputs_: the edit shows in this model only once the owner sends it back through
// setInputs.
void TaskListComposerModel::writeText(const QString& text) {
    if (inputs_.writeText) {
        inputs_.writeText(text.toStdString());
    }
}

// Dropping writes while a menu, sheet or popover has the keyboard keeps the owner's flag as it
// was; the input losing focus to it would otherwise clear the flag, and focus would not return
// afterwards. controlFocused_ does not hold a write back.
void TaskListComposerModel::writeFocus(bool focused) {
    if (!inputs_.isFocused || !inputs_.isFocused->write ||
        !TaskListComposerFocusLogic::passesFocusWrite(keyboardSuspended_ || optionMenuPresented_,
                                                      focusState_->assigneePopoverPresented())) {
        return;
    }
    inputs_.isFocused->write(focused);
}

// Tests the same conditions as submitDisabled itself, so a call that does not come through the
// disabled button is held back too.
void TaskListComposerModel::submitIfAllowed() {
    if (inputs_.creating || app_logic::TaskListComposerLogic::isEmptyForSubmit(inputs_.text)) {
        return;
    }
    if (inputs_.onSubmit) {
        inputs_.onSubmit();
    }
}

// Does nothing, without a signal, while the owner cannot start an extraction or has given no
// callback.
void TaskListComposerModel::openAIExtraction() {
    if (inputs_.aiExtractionAvailable && inputs_.onAIExtraction) {
        inputs_.onAIExtraction();
    }
}

}  // namespace quorla::ui
