/*
 * Builds the store, answers the questions its screen asks and passes changes of tracked fields
 * through `runtime::assignIfChanged`, whose callback emits the matching signal. The saved task
 * sits in `task_`, while unsaved edits sit beside it in the autosave state and the subtask,
 * schedule and assignee drafts. Getters read the draft first and fall back to the saved text or an
 * empty value. The account's lists and limits are not cached here: `ready()` looks them up on each
 * call. The `...Text` methods convert between the UTF-8 strings of the store and the QString
 * values of its properties.
 */
#include "AppComposition/TaskDetail/TaskDetailStore.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/Settings/DisplayTimeZoneStore.h"
#include "AppComposition/TaskDetail/TaskDetailSubtaskLookup.h"
#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/TaskDetail/TaskDetailSubtaskEditLogic.h"
#include "AppLogic/TaskDetail/TaskScheduleCalendarLogic.h"
#include "Domain/List/ListLogic.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

// An absent text and an empty one look the same to a caller of this helper.
QString optionalText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

}  // namespace

// The constructor is private, so `std::make_shared` cannot reach it. Ownership by a shared pointer
// must exist before `weak_from_this` gives a usable reference, so work that needs one cannot begin
// in the constructor.
std::shared_ptr<TaskDetailStore> TaskDetailStore::create(Arguments arguments) {
    return std::shared_ptr<TaskDetailStore>(new TaskDetailStore(std::move(arguments)));
}

// Members are initialized in the order the header declares them, not the order written here; that
// is harmless because each initializer reads only its own argument.
TaskDetailStore::TaskDetailStore(Arguments arguments)
    : accountData_(arguments.accountData),
      dueTimeHistory_(arguments.dueTimeHistory),
      taskID_(std::move(arguments.taskID)),
      routeListID_(std::move(arguments.listID)),
      routeWorkspaceID_(std::move(arguments.workspaceID)),
      displayTimeZone_(arguments.displayTimeZone),
      guideAssets_(std::move(arguments.guideAssets)),
      nowMilliseconds_(std::move(arguments.nowMilliseconds)),
      reminderID_(std::move(arguments.reminderID)),
      clock_(std::move(arguments.clock)),
      animateRowChanges_(std::move(arguments.animateRowChanges)),
      rowDepartureDuration_(std::move(arguments.rowDepartureDuration)),
      motionClock_(std::move(arguments.motionClock)),
      onNotice_(std::move(arguments.onNotice)),
      analytics_(std::move(arguments.analytics)),
      onReturn_(std::move(arguments.onReturn)) {}

// A store dropped without `leave()` still holds its change registrations.
TaskDetailStore::~TaskDetailStore() {
    // When the last shared pointer goes, weak references have already expired, so a task that
    // tries to lock one during this call gets nothing.
    stopObservation();
}

void TaskDetailStore::setSubtaskDraft(std::string text) {
    // Setting the same text again counts as no change and leaves the error code standing, so a
    // refused text keeps its code until it is edited.
    if (runtime::assignIfChanged(subtaskDraft_, std::move(text),
                                 [this] { Q_EMIT subtaskDraftChanged(); })) {
        runtime::assignIfChanged(subtaskErrorCode_, std::nullopt,
                                 [this] { Q_EMIT subtaskErrorCodeChanged(); });
    }
}

void TaskDetailStore::setCommentDraft(std::string text) {
    if (runtime::assignIfChanged(commentDraft_, std::move(text),
                                 [this] { Q_EMIT commentDraftChanged(); })) {
        runtime::assignIfChanged(commentErrorCode_, std::nullopt,
                                 [this] { Q_EMIT commentErrorCodeChanged(); });
    }
}

const local_db::LocalReadyTaskListState* TaskDetailStore::ready() const {
    // The pointer leads into the account store's own state and is null for any other state. Use it
    // at once and ask again after an await or a state change.
    return std::get_if<local_db::LocalReadyTaskListState>(&accountData_->state().local.value);
}

std::vector<domain::List> TaskDetailStore::moveDestinations() const {
    const auto* readyState = ready();
    if (readyState == nullptr || !task_) {
        return {};
    }
    // Filtering after ordering keeps the display order: with A, B, C and the task in B, the result
    // is A, C.
    auto lists = app_logic::ListManagerLogic::orderedLists(readyState->lists);
    std::erase_if(lists, [this](const domain::List& list) { return list.id == task_->listId; });
    return lists;
}

bool TaskDetailStore::isReadOnly() const {
    const auto* readyState = ready();
    if (readyState == nullptr || !task_) {
        // Without a task or a ready account the locked lists cannot be worked out, so editing is
        // refused rather than allowed.
        return true;
    }
    return domain::ListLogic::resolveLockedListIds(readyState->lists,
                                                   readyState->workspaceFigures.limits)
        .contains(task_->listId.value);
}

std::string TaskDetailStore::title() const {
    return autosave_ ? autosave_->draft.title : std::string();
}

std::string TaskDetailStore::note() const {
    return autosave_ ? autosave_->draft.note : std::string();
}

app_logic::TaskScheduleFormFields TaskDetailStore::scheduleFields() const {
    if (scheduleDraft_) {
        return scheduleDraft_->draft.fields;
    }
    return {.date = "",
            .enabled = false,
            .reminderOffsetsSeconds = {},
            .time = "",
            .timeZone = deviceTimeZone()};
}

std::optional<app_logic::TaskScheduleDay> TaskDetailStore::scheduleToday() const {
    return scheduleToday(scheduleFields());
}

std::optional<app_logic::TaskScheduleDay> TaskDetailStore::scheduleToday(
    const app_logic::TaskScheduleFormFields& fields) const {
    // The clock and the zone are read on each call, so equal fields can give another day later,
    // and nothing signals that passing of time.
    return app_logic::TaskScheduleCalendarLogic::today(fields, nowMilliseconds_(),
                                                       deviceTimeZone());
}

app_logic::TaskRecurrenceKind TaskDetailStore::recurrenceKind() const {
    return scheduleDraft_ ? scheduleDraft_->draft.recurrenceFields.kind
                          : app_logic::TaskRecurrenceKind::none;
}

std::unordered_set<domain::UserId> TaskDetailStore::selectedAssigneeIDs() const {
    return assigneeDraft_ ? assigneeDraft_->draft : std::unordered_set<domain::UserId>{};
}

std::string TaskDetailStore::subtaskEditDraft() const {
    return editingSubtaskID_ ? subtaskEditDraft(domain::SubtaskId{*editingSubtaskID_})
                             : std::string();
}

std::string TaskDetailStore::subtaskEditDraft(const domain::SubtaskId& subtaskID) const {
    // A draft wins even when it is empty: with "Milk" saved and the text cleared by the user, this
    // returns "" and not "Milk".
    if (const auto draft = subtaskEditDrafts_.find(subtaskID); draft != subtaskEditDrafts_.end()) {
        return draft->second;
    }
    if (task_) {
        if (const auto* subtask = findTaskSubtask(*task_, subtaskID)) {
            return subtask->text.value;
        }
    }
    return {};
}

std::optional<std::string> TaskDetailStore::subtaskEditErrorCode(
    const domain::SubtaskId& subtaskID) const {
    const auto code = subtaskEditErrorCodes_.find(subtaskID);
    return code == subtaskEditErrorCodes_.end() ? std::nullopt : std::optional(code->second);
}

bool TaskDetailStore::hasUncommittedChanges() const {
    if (autosave_ && autosave_->draft != autosave_->saved) {
        return true;
    }
    if (task_) {
        for (const auto& [subtaskID, text] : subtaskEditDrafts_) {
            // A draft's mere presence is not a change. It counts only when `textToSave` finds
            // something to save, and a draft whose subtask the task no longer has is passed over.
            const auto* subtask = findTaskSubtask(*task_, subtaskID);
            if (subtask != nullptr &&
                app_logic::TaskDetailSubtaskEditLogic::textToSave(text, subtask->text.value)) {
                return true;
            }
        }
    }
    // Text typed for a new subtask or comment is not looked at here, so it alone never makes the
    // result true.
    return (scheduleDraft_ && scheduleDraft_->isDirty()) ||
           (assigneeDraft_ && assigneeDraft_->isDirty());
}

std::string TaskDetailStore::deviceTimeZone() const {
    return displayTimeZone_->identifierText();
}

void TaskDetailStore::clearNotice() {
    runtime::assignIfChanged(notice_, std::nullopt, [this] { Q_EMIT noticeChanged(); });
}

QString TaskDetailStore::titleText() const {
    return QString::fromStdString(title());
}
QString TaskDetailStore::noteText() const {
    return QString::fromStdString(note());
}
QString TaskDetailStore::titleErrorCodeText() const {
    return optionalText(titleErrorCode_);
}
QString TaskDetailStore::noteErrorCodeText() const {
    return optionalText(noteErrorCode_);
}
QString TaskDetailStore::subtaskErrorCodeText() const {
    return optionalText(subtaskErrorCode_);
}
QString TaskDetailStore::commentErrorCodeText() const {
    return optionalText(commentErrorCode_);
}
QString TaskDetailStore::subtaskDraftText() const {
    return QString::fromStdString(subtaskDraft_);
}
void TaskDetailStore::setSubtaskDraftText(const QString& text) {
    // A binding that writes back the text it has just received ends here, because equal text
    // raises no signal.
    setSubtaskDraft(text.toStdString());
}
QString TaskDetailStore::commentDraftText() const {
    return QString::fromStdString(commentDraft_);
}
void TaskDetailStore::setCommentDraftText(const QString& text) {
    setCommentDraft(text.toStdString());
}
QString TaskDetailStore::editingSubtaskIDText() const {
    return optionalText(editingSubtaskID_);
}
QString TaskDetailStore::lastAddedSubtaskIDText() const {
    return optionalText(lastAddedSubtaskID_);
}

void TaskDetailStore::setTask(std::optional<domain::Task> task) {
    // Only stores and signals; `applyTask` is what brings the editors in line with a new task. A
    // reread that yields an equal task emits nothing.
    runtime::assignIfChanged(task_, std::move(task), [this] { Q_EMIT taskChanged(); });
}

void TaskDetailStore::setComments(std::optional<domain::TaskComments> comments) {
    runtime::assignIfChanged(comments_, std::move(comments), [this] { Q_EMIT commentsChanged(); });
}

void TaskDetailStore::setAutosave(std::optional<app_logic::TaskDetailAutosaveState> autosave) {
    // Title and note share this one signal, so an edit of either makes bindings of both read
    // again.
    runtime::assignIfChanged(autosave_, std::move(autosave), [this] { Q_EMIT autosaveChanged(); });
}

void TaskDetailStore::setLoading(bool loading) {
    // `loading_` starts out true, so the first call with true is silent and the first with false
    // signals.
    runtime::assignIfChanged(loading_, loading, [this] { Q_EMIT loadingChanged(); });
}

}  // namespace quorla::app_composition
