// The observable store behind the task detail screen: it observes one task and its comments
// through the account data controller and keeps the editing state of every editor of the screen.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include "AppComposition/TaskDetail/TaskDetailNotice.h"
#include "AppLogic/Actions/AccountActionError.h"
#include "AppLogic/Actions/CommentActions.h"
#include "AppLogic/Actions/SubtaskActions.h"
#include "AppLogic/Actions/TaskActions.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/OnboardingGuide/PublicOnboardingGuideAsset.h"
#include "AppLogic/TaskDetail/TaskDetailAutosave.h"
#include "AppLogic/TaskDetail/TaskDetailCommitDeadline.h"
#include "AppLogic/TaskDetail/TaskDetailCommitPoint.h"
#include "AppLogic/TaskDetail/TaskDetailDraft.h"
#include "AppLogic/TaskDetail/TaskDetailScheduleDraft.h"
#include "AppLogic/TaskDetail/TaskDetailViewData.h"
#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/List/List.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/AsyncMutex.h"
#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

class AccountDataStore;
class DisplayTimeZoneStore;
class TaskDueTimeHistoryStore;

// Main thread only; made by `create` and held by `shared_ptr`, because a running task may keep it
// alive: every callback and task holds it weakly and checks it again after each await, and
// destroying it cancels nothing. Tracked fields signal only a real change; derived values signal
// through the fields they read (`title` and `note` through `autosaveChanged`). Optional texts read
// as "" from QML when absent.
class TaskDetailStore final : public QObject, public std::enable_shared_from_this<TaskDetailStore> {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString title READ titleText NOTIFY autosaveChanged)
    Q_PROPERTY(QString note READ noteText NOTIFY autosaveChanged)
    Q_PROPERTY(QString titleErrorCode READ titleErrorCodeText NOTIFY titleErrorCodeChanged)
    Q_PROPERTY(QString noteErrorCode READ noteErrorCodeText NOTIFY noteErrorCodeChanged)
    Q_PROPERTY(QString subtaskErrorCode READ subtaskErrorCodeText NOTIFY subtaskErrorCodeChanged)
    Q_PROPERTY(QString commentErrorCode READ commentErrorCodeText NOTIFY commentErrorCodeChanged)
    Q_PROPERTY(QString subtaskDraft READ subtaskDraftText WRITE setSubtaskDraftText NOTIFY
                   subtaskDraftChanged)
    Q_PROPERTY(QString commentDraft READ commentDraftText WRITE setCommentDraftText NOTIFY
                   commentDraftChanged)
    Q_PROPERTY(QString editingSubtaskID READ editingSubtaskIDText NOTIFY editingSubtaskIDChanged)
    Q_PROPERTY(
        QString lastAddedSubtaskID READ lastAddedSubtaskIDText NOTIFY lastAddedSubtaskIDChanged)
    Q_PROPERTY(
        quint64 subtaskInputSession READ subtaskInputSession NOTIFY subtaskInputSessionChanged)
    Q_PROPERTY(bool statusSaving READ statusSaving NOTIFY statusSavingChanged)
    Q_PROPERTY(bool pinSaving READ pinSaving NOTIFY pinSavingChanged)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)
    Q_PROPERTY(bool childSaving READ childSaving NOTIFY childSavingChanged)
    Q_PROPERTY(bool subtaskMotionActive READ subtaskMotionActive NOTIFY subtaskMotionActiveChanged)

public:
    using ScheduleDraft = app_logic::TaskDetailDraft<app_logic::TaskDetailScheduleDraft>;
    using AssigneeDraft = app_logic::TaskDetailDraft<std::unordered_set<domain::UserId>>;

    // The construction arguments, in the order the screen's host passes them. The account data,
    // due-time history and display time zone stores are the application's and outlive the store.
    struct Arguments {
        AccountDataStore* accountData = nullptr;
        TaskDueTimeHistoryStore* dueTimeHistory = nullptr;
        std::string taskID;
        std::optional<std::string> listID;
        std::optional<std::string> workspaceID;
        DisplayTimeZoneStore* displayTimeZone = nullptr;
        std::vector<app_logic::PublicOnboardingGuideAsset> guideAssets;
        // Milliseconds since 1970, read by every form computation.
        std::function<double()> nowMilliseconds;
        // A new reminder identifier.
        std::function<std::string()> reminderID;
        // The clock that starts the commit deadline and on which it sleeps.
        std::shared_ptr<runtime::Clock> clock;
        // Runs a change of visible rows, animated or not as the host decides.
        std::function<void(std::function<void()>)> animateRowChanges;
        // How long a departing subtask row stays; none means no pause.
        std::function<std::optional<std::chrono::milliseconds>()> rowDepartureDuration;
        // The clock a row's departure and return wait on: one that the wall clock never moves.
        std::shared_ptr<runtime::Clock> motionClock;
        std::function<void(const TaskDetailNotice&)> onNotice;
        std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics;
        std::function<void(const app_logic::TaskListRoute&)> onReturn;
    };

    // Stores the arguments only: nothing is read, started or raised.
    [[nodiscard]] static std::shared_ptr<TaskDetailStore> create(Arguments arguments);
    ~TaskDetailStore() override;

    // Tracked fields.
    [[nodiscard]] const std::optional<domain::Task>& task() const { return task_; }
    [[nodiscard]] const std::optional<domain::TaskComments>& comments() const { return comments_; }
    [[nodiscard]] const std::optional<app_logic::TaskDetailAutosaveState>& autosave() const {
        return autosave_;
    }
    [[nodiscard]] const std::optional<std::string>& titleErrorCode() const {
        return titleErrorCode_;
    }
    [[nodiscard]] const std::optional<std::string>& noteErrorCode() const { return noteErrorCode_; }
    [[nodiscard]] const std::optional<std::string>& subtaskErrorCode() const {
        return subtaskErrorCode_;
    }
    [[nodiscard]] const std::optional<std::string>& commentErrorCode() const {
        return commentErrorCode_;
    }
    [[nodiscard]] const std::string& subtaskDraft() const { return subtaskDraft_; }
    [[nodiscard]] const std::string& commentDraft() const { return commentDraft_; }
    // A changed text clears its input's error code.
    void setSubtaskDraft(std::string text);
    void setCommentDraft(std::string text);
    [[nodiscard]] const std::optional<std::string>& editingSubtaskID() const {
        return editingSubtaskID_;
    }
    [[nodiscard]] const std::optional<std::string>& lastAddedSubtaskID() const {
        return lastAddedSubtaskID_;
    }
    [[nodiscard]] quint64 subtaskInputSession() const { return subtaskInputSession_; }
    [[nodiscard]] const std::unordered_map<domain::SubtaskId, std::string>& subtaskEditDrafts()
        const {
        return subtaskEditDrafts_;
    }
    [[nodiscard]] const std::unordered_map<domain::SubtaskId, std::string>& subtaskEditErrorCodes()
        const {
        return subtaskEditErrorCodes_;
    }
    [[nodiscard]] const std::optional<ScheduleDraft>& scheduleDraft() const {
        return scheduleDraft_;
    }
    [[nodiscard]] const std::optional<AssigneeDraft>& assigneeDraft() const {
        return assigneeDraft_;
    }
    [[nodiscard]] bool statusSaving() const { return statusSaving_; }
    [[nodiscard]] bool pinSaving() const { return pinSaving_; }
    [[nodiscard]] bool deleting() const { return deleting_; }
    [[nodiscard]] bool childSaving() const { return childSaving_; }
    [[nodiscard]] bool subtaskMotionActive() const { return subtaskMotionActive_; }
    [[nodiscard]] const std::unordered_set<domain::SubtaskId>& departingSubtaskIDs() const {
        return departingSubtaskIDs_;
    }
    [[nodiscard]] const std::optional<TaskDetailNotice>& notice() const { return notice_; }
    [[nodiscard]] bool loading() const { return loading_; }
    // Row motions started and not yet settled; not observed.
    [[nodiscard]] std::int64_t activeSubtaskMotions() const { return activeSubtaskMotions_; }
    [[nodiscard]] const app_logic::TaskDetailCommitDeadline& commitDeadline() const {
        return commitDeadline_;
    }

    // Derived values.
    // The account's ready state; none while it is not ready.
    [[nodiscard]] const local_db::LocalReadyTaskListState* ready() const;
    // The other lists of the workspace in display order; empty without a task or ready account.
    [[nodiscard]] std::vector<domain::List> moveDestinations() const;
    // True when the task cannot be edited: none is shown, the account is not ready, or its list is
    // one the workspace's list-count limit locks. The form edits below and the title and note
    // are then ignored.
    [[nodiscard]] bool isReadOnly() const;
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string note() const;
    static constexpr int reminderMaximum = 3;
    // The schedule draft's fields; without one, empty disabled fields in the display zone.
    [[nodiscard]] app_logic::TaskScheduleFormFields scheduleFields() const;
    // Edits the schedule draft's fields (nothing before the first read or for the same fields)
    // and records the edit; nothing is validated before the commit.
    void setScheduleFields(const app_logic::TaskScheduleFormFields& fields);
    // The schedule draft's recurrence form; without one, the form of no rule today.
    [[nodiscard]] app_logic::TaskRecurrenceFormInput recurrenceFields() const;
    // Edits the draft's recurrence form (nothing before the first read or for the same form): a
    // form that differs from the saved rule's only in its date becomes the saved rule's form,
    // any other is anchored today; the fields that follow the kind are derived.
    void setRecurrenceFields(const app_logic::TaskRecurrenceFormInput& fields);
    // The schedule draft's relative due; without one, disabled, 0 days, "09:00".
    [[nodiscard]] app_logic::TaskRecurrenceDueFields relativeDueFields() const;
    // Edits the draft's relative due; turning it off also drops the drafted reminder offsets.
    void setRelativeDueFields(const app_logic::TaskRecurrenceDueFields& fields);
    // The next appearances of the drafted recurrence, formatted for the locale in the display
    // zone; empty without a task or draft and after any failure.
    [[nodiscard]] std::vector<std::string> recurrencePreview(std::string_view locale) const;
    // The same with the draft's recurrence replaced by `fields`, changing nothing.
    [[nodiscard]] std::vector<std::string> recurrencePreview(
        const app_logic::TaskRecurrenceFormInput& fields, std::string_view locale) const;
    [[nodiscard]] std::optional<app_logic::TaskScheduleDay> scheduleToday() const;
    [[nodiscard]] std::optional<app_logic::TaskScheduleDay> scheduleToday(
        const app_logic::TaskScheduleFormFields& fields) const;
    [[nodiscard]] app_logic::TaskRecurrenceKind recurrenceKind() const;
    [[nodiscard]] std::unordered_set<domain::UserId> selectedAssigneeIDs() const;
    // The edit text of the subtask being edited, else "".
    [[nodiscard]] std::string subtaskEditDraft() const;
    // The subtask's edit draft, else its saved text, else "".
    [[nodiscard]] std::string subtaskEditDraft(const domain::SubtaskId& subtaskID) const;
    [[nodiscard]] std::optional<std::string> subtaskEditErrorCode(
        const domain::SubtaskId& subtaskID) const;
    // The edit text of a subtask of the task, unchecked until it is committed; clears its code.
    void setSubtaskEditDraft(std::string text, const domain::SubtaskId& subtaskID);
    // The edit text of the subtask being edited; nothing while none is.
    void setSubtaskEditDraft(std::string text);
    // Replaces the members among the drafted assignees by the selected ones (the UTF-8 bytes of
    // their identifiers); assignees who left the workspace stay.
    void confirmAssignees(const std::set<std::string>& identities);
    // Adds or removes one member of the ready workspace.
    void toggleAssignee(const std::string& userID);
    // An unsaved title or note, subtask edit, schedule or assignee choice.
    [[nodiscard]] bool hasUncommittedChanges() const;
    [[nodiscard]] std::string deviceTimeZone() const;
    void clearNotice();
    // The label of a user: the identifier (none for no user), the member's display name, whether
    // it is the signed-in user and whether no member of the workspace carries the identifier.
    using MemberName = std::function<std::string(std::optional<std::string> userID,
                                                 std::optional<std::string> displayName,
                                                 bool isSignedInUser, bool hasNoMembership)>;
    // What the screen draws, read afresh on every call; none without a task or a ready account.
    [[nodiscard]] std::optional<app_logic::TaskDetailViewData> viewData(
        const MemberName& memberName) const;
    // A new task value that changes only which subtasks are completed, so its rows move animated.
    [[nodiscard]] static bool isCompletionOnlyChange(const std::optional<domain::Task>& current,
                                                     const domain::Task& next);
    // The workspace the live queries were made for; none while there are none.
    [[nodiscard]] const std::optional<domain::WorkspaceId>& observedWorkspaceID() const {
        return observedWorkspaceID_;
    }

    // An edit of the title or note: ignored before the first read, while read-only and when the
    // text is the draft's already; otherwise it clears the field's error code, goes into the
    // autosave draft and records the edit.
    void setTitle(std::string value);
    void setNote(std::string value);

    // Selects the route's workspace and list, observes the task and its comments and follows the
    // account's state; a second start while observing does nothing.
    QCoro::Task<void> start();
    // Called on every change of the account's state: drops the task and comments while the
    // account is not ready, else refreshes the observation in a task of its own.
    void syncAccountState();
    // Ends the queries' callbacks and drops the queries; reads under way are dropped when they end.
    void stopObservation();
    // One read of the task (or comments) query, applied only when no read began after it. Every
    // write of the store takes its saved value through such reads, begun after the write saved
    // and applied before the next write starts, and starts from one begun at its turn: the store
    // shows the stored row, never the value the action computed.
    QCoro::Task<void> readTask();
    QCoro::Task<void> readComments();
    // Makes the queries for the ready workspace unless they exist for it, then reads both.
    QCoro::Task<void> refreshObservation();
    // Makes `next` the task and brings every editor in line with it, keeping unsaved edits.
    void applyTask(const domain::Task& next);
    // One write of the task at a time, in the order asked: every write awaits `beginTaskWrite`
    // before it calls the controller and calls `endTaskWrite` on every path once it is over.
    QCoro::Task<void> beginTaskWrite();
    void endTaskWrite();
    // Arms the commit deadline at the first unsaved edit; later edits neither move nor restart it.
    void recordDraftEdit();

    // Writes the draft groups the commit point names (title and note through the autosave
    // machine, then schedule, then assignees); the deadline, background and leave write all three
    // and close the deadline. Never fails: failures end as codes and notices.
    QCoro::Task<void> commit(app_logic::TaskDetailCommitPoint point);
    // Flushes the title and note only.
    QCoro::Task<void> flush(app_logic::TaskDetailAutosaveTrigger trigger);
    // Completes or reopens the task; a second press while saving is ignored.
    QCoro::Task<void> toggleStatus();
    // Pins or unpins; nothing when the task already is so.
    QCoro::Task<void> setPinned(bool pinned);
    // Deletes the task (outside the write queue) and returns to the list on success.
    QCoro::Task<void> remove();
    // Commits everything, waits for every draft commit still running, then stops observing and
    // selects the list to return to again.
    QCoro::Task<void> leave();
    // Moves the task to the end of another list of its workspace under the write queue, then
    // selects that list; a failure raises "childFailedMessage", an unknown or the task's own list
    // nothing.
    QCoro::Task<void> moveToList(std::string listID);
    // Asks the host to show the list the detail was opened from.
    void returnToList();
    // Ends the current run of subtask additions.
    void blurSubtaskInput();
    // Adds the drafted subtask (nothing for a blank draft), right after the one added before in
    // the same input session, else above the open subtasks. The input is cleared at once and gets
    // the text back after a failure while it is still empty.
    QCoro::Task<void> addSubtask();
    // Completes or reopens a subtask; its row leaves and returns when rows move.
    QCoro::Task<void> toggleSubtask(std::string subtaskID);
    QCoro::Task<void> deleteSubtask(std::string subtaskID);
    // Puts the dragged subtask where it stands in `orderedIDs`, the rows as shown after the drag.
    QCoro::Task<void> moveSubtask(std::vector<std::string> orderedIDs, std::string movedID);
    // Opens a subtask's text for editing; `finish` first closes the field that is open, whose
    // edit is then committed and ended. Nothing for the subtask being edited or one the task lacks.
    void beginSubtaskEditing(const std::string& subtaskID, const std::function<void()>& finish);
    // Saves the subtask's edit (else the one being edited) and ends it; returns once that commit,
    // with the passes asked for meanwhile, is over.
    QCoro::Task<void> commitSubtaskEditing(std::optional<std::string> subtaskID);
    // The commit of one subtask's edit: joins the running one (which then makes one more pass),
    // or starts one when there is a draft; none without a draft. `endsEditing` ends the edit once
    // a commit saves it or finds nothing to save.
    std::optional<runtime::TaskHandle<void>> requestSubtaskEditCommit(
        const domain::SubtaskId& subtaskID, bool endsEditing);
    // Adds the drafted comment as the signed-in user's; false for a blank draft, a text already
    // being added, or a failure. The input keeps its text until the comment is saved.
    QCoro::Task<bool> addComment();
    QCoro::Task<void> deleteComment(std::string commentID);
    // The address of the guide picture of the task for the locale; none without a guide, a
    // matching picture or a valid address.
    [[nodiscard]] std::optional<std::string> guideImageURL(std::string_view locale) const;
    // Tells the user that a link of the note could not be opened.
    void noteURLFailed();
    // True when the attachment was removed; no notice and no report: the caller tells the user.
    QCoro::Task<bool> removeAttachment(domain::AttachmentId attachmentID);

    // The screen's entry points: each starts its operation, bound to the store's lifetime.
    Q_INVOKABLE void commitOnBlur();
    Q_INVOKABLE void commitOnBackground();
    Q_INVOKABLE void commitScheduleEditorClosed();
    Q_INVOKABLE void commitAssigneeEditorClosed();
    Q_INVOKABLE void startToggleStatus();
    Q_INVOKABLE void startSetPinned(bool pinned);
    Q_INVOKABLE void startRemove();
    Q_INVOKABLE void startLeave();
    Q_INVOKABLE void startMoveToList(const QString& listID);
    Q_INVOKABLE void startAddSubtask();
    Q_INVOKABLE void startToggleSubtask(const QString& subtaskID);
    Q_INVOKABLE void startDeleteSubtask(const QString& subtaskID);
    Q_INVOKABLE void startMoveSubtask(const QStringList& orderedIDs, const QString& movedID);
    Q_INVOKABLE void startCommitSubtaskEditing(const QString& subtaskID);
    Q_INVOKABLE void startAddComment();
    Q_INVOKABLE void startDeleteComment(const QString& commentID);

Q_SIGNALS:
    void taskChanged();
    void commentsChanged();
    void autosaveChanged();
    void titleErrorCodeChanged();
    void noteErrorCodeChanged();
    void subtaskErrorCodeChanged();
    void commentErrorCodeChanged();
    void subtaskDraftChanged();
    void commentDraftChanged();
    void editingSubtaskIDChanged();
    void lastAddedSubtaskIDChanged();
    void subtaskInputSessionChanged();
    void subtaskEditDraftsChanged();
    void subtaskEditErrorCodesChanged();
    void scheduleDraftChanged();
    void assigneeDraftChanged();
    void statusSavingChanged();
    void pinSavingChanged();
    void deletingChanged();
    void childSavingChanged();
    void subtaskMotionActiveChanged();
    void departingSubtaskIDsChanged();
    void noticeChanged();
    void loadingChanged();

private:
    // The route back, to `taskWorkspaceID` when the route named no workspace.
    void returnToListFrom(std::optional<std::string> taskWorkspaceID);
    explicit TaskDetailStore(Arguments arguments);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString noteText() const;
    [[nodiscard]] QString titleErrorCodeText() const;
    [[nodiscard]] QString noteErrorCodeText() const;
    [[nodiscard]] QString subtaskErrorCodeText() const;
    [[nodiscard]] QString commentErrorCodeText() const;
    [[nodiscard]] QString subtaskDraftText() const;
    void setSubtaskDraftText(const QString& text);
    [[nodiscard]] QString commentDraftText() const;
    void setCommentDraftText(const QString& text);
    [[nodiscard]] QString editingSubtaskIDText() const;
    [[nodiscard]] QString lastAddedSubtaskIDText() const;

    void setTask(std::optional<domain::Task> task);
    void setComments(std::optional<domain::TaskComments> comments);
    void setAutosave(std::optional<app_logic::TaskDetailAutosaveState> autosave);
    void setLoading(bool loading);
    void setDraftField(app_logic::TaskDetailContentField field, std::string value);
    void watchAccountState();
    void applySubtaskEditDrafts(const std::optional<domain::Task>& previous,
                                const domain::Task& next);
    void applySchedule(const domain::Task& next);
    void applyAssignees(const domain::Task& next);
    [[nodiscard]] std::function<void()> changeCallback(bool comments);

    using TaskWrite = std::function<QCoro::Task<app_logic::AccountActionResult<domain::Task>>(
        app_logic::TaskActions, domain::Task)>;

    void raiseNotice(const char* key);
    void report(app_logic::ProductTaskAction action, bool succeeded);
    void endDraftCommit();
    void clearCommitDeadline();
    void setScheduleDraft(ScheduleDraft draft);
    void setAssigneeDraft(AssigneeDraft draft);
    void editScheduleDraft(app_logic::TaskDetailScheduleDraft value);
    void editAssigneeDraft(std::unordered_set<domain::UserId> value);
    // The recurrence form `fields` stands for: the saved rule's form when it differs from it only
    // in its date, else `fields` anchored today.
    [[nodiscard]] app_logic::TaskRecurrenceFormInput chosenRecurrenceFields(
        const app_logic::TaskRecurrenceFormInput& fields, double baselineMilliseconds,
        double editedMilliseconds) const;
    [[nodiscard]] std::vector<std::string> previewOf(
        const app_logic::TaskDetailScheduleDraft& draft, double nowMilliseconds,
        std::string_view locale) const;
    void startInScope(QCoro::Task<void> operation);

    static QCoro::Task<void> startObserving(std::weak_ptr<TaskDetailStore> weak);
    static QCoro::Task<void> commitOf(std::weak_ptr<TaskDetailStore> weak,
                                      app_logic::TaskDetailCommitPoint point);
    static QCoro::Task<void> flushOf(std::weak_ptr<TaskDetailStore> weak,
                                     app_logic::TaskDetailAutosaveTrigger trigger);
    static QCoro::Task<void> runAutosave(std::weak_ptr<TaskDetailStore> weak,
                                         app_logic::TaskDetailAutosaveTransition transition);
    // Runs `action` on the current task under the write queue and, once it saved, reads the task
    // before the queue moves on; none when no task is loaded.
    static QCoro::Task<std::optional<app_logic::AccountActionResult<domain::Task>>>
    performTaskWrite(std::weak_ptr<TaskDetailStore> weak, TaskWrite action);
    // `performTaskWrite` with its analytics report: the written task, or none after a failure;
    // nothing when the store is gone.
    static QCoro::Task<std::optional<std::optional<domain::Task>>> performReportedTaskWrite(
        std::weak_ptr<TaskDetailStore> weak, TaskWrite action,
        app_logic::ProductTaskAction reportedAs);
    // Raises `failureNotice` after a failure; a saved task was read already.
    void settleTaskWrite(const std::optional<domain::Task>& written, const char* failureNotice);
    static QCoro::Task<void> commitSchedule(std::weak_ptr<TaskDetailStore> weak,
                                            app_logic::TaskDetailCommitPoint point);
    static QCoro::Task<void> commitAssignees(std::weak_ptr<TaskDetailStore> weak,
                                             app_logic::TaskDetailCommitPoint point);
    static QCoro::Task<void> toggleStatusOf(std::weak_ptr<TaskDetailStore> weak);
    static QCoro::Task<void> setPinnedOf(std::weak_ptr<TaskDetailStore> weak, bool pinned);
    static QCoro::Task<void> removeOf(std::weak_ptr<TaskDetailStore> weak);
    static QCoro::Task<void> leaveOf(std::weak_ptr<TaskDetailStore> weak);
    static QCoro::Task<void> moveToListOf(std::weak_ptr<TaskDetailStore> weak, std::string listID);
    static QCoro::Task<void> refreshObservationOf(std::weak_ptr<TaskDetailStore> weak);

    // A saved task, none when nothing was written, or the failure.
    using SubtaskWriteResult = app_logic::AccountActionResult<std::optional<domain::Task>>;
    using SubtaskWrite =
        std::function<QCoro::Task<SubtaskWriteResult>(app_logic::SubtaskActions, domain::Task)>;
    using ChildWriteFailure = std::function<void(const std::string& code)>;
    using SubtaskWriteSuccess =
        std::function<void(const domain::Task& before, const domain::Task& saved)>;

    // Sends the subtask's row away until the return task brings it back; nothing without a
    // duration, for a subtask the task lacks or one already away.
    void startSubtaskMotion(const domain::SubtaskId& subtaskID);
    void setSubtaskDeparting(const domain::SubtaskId& subtaskID, bool departing);
    static QCoro::Task<void> returnSubtaskRow(std::weak_ptr<TaskDetailStore> weak,
                                              std::shared_ptr<runtime::Clock> clock,
                                              domain::SubtaskId subtaskID, double deadline,
                                              double durationMilliseconds);
    // One subtask or comment write at a time, in the order asked, beside the task write queue;
    // `childSaving` while one holds it.
    QCoro::Task<void> beginChildWrite();
    void endChildWrite();
    // The store holding the child-write guard once its turn came; none when it is gone.
    static QCoro::Task<std::shared_ptr<TaskDetailStore>> childWriteTurn(
        std::weak_ptr<TaskDetailStore> weak);
    // A failed child write: `inputCode` goes to `onFailure` when given, anything else to a notice.
    void reportChildFailure(const app_logic::AccountActionError& error,
                            const ChildWriteFailure& onFailure, std::string_view inputCode);
    // Runs `action` on the task under the child-write guard and the task write queue, reads the
    // saved task before the queue moves on and reports it; true when it was saved or nothing needed
    // writing. A text-too-long refusal goes to `onFailure` when given, every other failure to a
    // notice.
    static QCoro::Task<bool> runSubtaskWrite(std::weak_ptr<TaskDetailStore> weak,
                                             ChildWriteFailure onFailure,
                                             SubtaskWriteSuccess onSuccess, SubtaskWrite action);
    static QCoro::Task<void> addSubtaskOf(std::weak_ptr<TaskDetailStore> weak);
    // Saves one subtask's edit draft until no further pass is asked for.
    static QCoro::Task<void> runSubtaskEditCommits(std::weak_ptr<TaskDetailStore> weak,
                                                   domain::SubtaskId subtaskID);
    // After `savedText` was saved or found unchanged: ends the edit when asked, else the draft
    // follows the stored text; nothing when the draft moved on meanwhile.
    void finishSubtaskEdit(const domain::SubtaskId& subtaskID, const std::string& savedText);
    void setSubtaskEditErrorCode(const domain::SubtaskId& subtaskID,
                                 std::optional<std::string> code);
    static QCoro::Task<void> commitSubtaskEditingOf(std::weak_ptr<TaskDetailStore> weak,
                                                    std::optional<std::string> subtaskID);
    // Commits every subtask edit draft in turn; ends the edits at the leave point.
    static QCoro::Task<void> commitSubtaskEdits(std::weak_ptr<TaskDetailStore> weak,
                                                bool endsEditing);

    using CommentWrite =
        std::function<QCoro::Task<app_logic::AccountActionResult<domain::TaskComments>>(
            app_logic::CommentActions, domain::TaskComments)>;
    // Runs `action` on the comments under the child-write guard only (not the task write queue)
    // and reads the saved comments before the guard moves on; true when saved. A text-too-long
    // refusal goes to `onFailure` when given, every other failure to a notice.
    static QCoro::Task<bool> runCommentWrite(std::weak_ptr<TaskDetailStore> weak,
                                             ChildWriteFailure onFailure, CommentWrite action);
    static QCoro::Task<bool> addCommentOf(std::weak_ptr<TaskDetailStore> weak);
    static QCoro::Task<bool> removeAttachmentOf(std::weak_ptr<TaskDetailStore> weak,
                                                domain::AttachmentId attachmentID);
    // The reads of one query: numbered as they begin, the number of the one applied last (raised
    // to `begun` by `stopObservation`, which ends the waits for a saved value), and the newest
    // under way, settled when it lands.
    struct QueryReads {
        std::uint64_t begun = 0;
        std::uint64_t applied = 0;
        std::optional<runtime::Promise<>> newest;
    };
    // One read of `query`, numbered in `reads`; its result only while the store still observes
    // under the same generation and ready workspace and no read began after it (reads end in any
    // order, and one begun before another may be older), its number then kept as applied.
    template <class Value>
    static QCoro::Task<std::optional<std::expected<Value, local_db::LocalRepositoryReadError>>>
    readCurrent(
        std::weak_ptr<TaskDetailStore> weak,
        std::optional<local_db::LocalInitialSyncStore::LocalQuery<Value>> TaskDetailStore::*query,
        QueryReads TaskDetailStore::*reads);
    static QCoro::Task<void> readTaskOf(std::weak_ptr<TaskDetailStore> weak);
    static QCoro::Task<void> readCommentsOf(std::weak_ptr<TaskDetailStore> weak);
    // After a write saved while the read number was `savedAfter`: until a read begun later was
    // applied, so the store shows the stored value before the next write starts from it. While a
    // newer read is under way it waits for that one rather than begin another: two waits that
    // each began a read in the other's place would overtake each other for ever. Ends too when
    // the store stops observing or observes another workspace than the ready one.
    template <class Value>
    static QCoro::Task<void> readUntilApplied(
        std::weak_ptr<TaskDetailStore> weak,
        std::optional<local_db::LocalInitialSyncStore::LocalQuery<Value>> TaskDetailStore::*query,
        QueryReads TaskDetailStore::*reads, std::uint64_t savedAfter,
        QCoro::Task<void> (*read)(std::weak_ptr<TaskDetailStore>));
    // Whether the queries are those of the ready workspace.
    [[nodiscard]] bool observesReadyWorkspace() const;
    static QCoro::Task<void> readSavedTask(std::weak_ptr<TaskDetailStore> weak,
                                           std::uint64_t savedAfter);
    static QCoro::Task<void> readSavedComments(std::weak_ptr<TaskDetailStore> weak,
                                               std::uint64_t savedAfter);

    // Tracked.
    std::optional<domain::Task> task_;
    std::optional<domain::TaskComments> comments_;
    std::optional<app_logic::TaskDetailAutosaveState> autosave_;
    std::optional<std::string> titleErrorCode_;
    std::optional<std::string> noteErrorCode_;
    std::optional<std::string> subtaskErrorCode_;
    std::optional<std::string> commentErrorCode_;
    std::string subtaskDraft_;
    std::string commentDraft_;
    std::optional<std::string> editingSubtaskID_;
    std::optional<std::string> lastAddedSubtaskID_;
    quint64 subtaskInputSession_ = 0;
    std::unordered_map<domain::SubtaskId, std::string> subtaskEditDrafts_;
    std::unordered_map<domain::SubtaskId, std::string> subtaskEditErrorCodes_;
    std::optional<ScheduleDraft> scheduleDraft_;
    std::optional<AssigneeDraft> assigneeDraft_;
    bool statusSaving_ = false;
    bool pinSaving_ = false;
    bool deleting_ = false;
    bool childSaving_ = false;
    bool subtaskMotionActive_ = false;
    std::unordered_set<domain::SubtaskId> departingSubtaskIDs_;
    std::optional<TaskDetailNotice> notice_;
    bool loading_ = true;

    // From the host.
    AccountDataStore* accountData_;
    TaskDueTimeHistoryStore* dueTimeHistory_;
    std::string taskID_;
    std::optional<std::string> routeListID_;
    std::optional<std::string> routeWorkspaceID_;
    DisplayTimeZoneStore* displayTimeZone_;
    std::vector<app_logic::PublicOnboardingGuideAsset> guideAssets_;
    std::function<double()> nowMilliseconds_;
    std::function<std::string()> reminderID_;
    std::shared_ptr<runtime::Clock> clock_;
    std::function<void(std::function<void()>)> animateRowChanges_;
    std::function<std::optional<std::chrono::milliseconds>()> rowDepartureDuration_;
    std::shared_ptr<runtime::Clock> motionClock_;
    std::function<void(const TaskDetailNotice&)> onNotice_;
    std::shared_ptr<app_logic::ProductAnalyticsReporting> analytics_;
    std::function<void(const app_logic::TaskListRoute&)> onReturn_;

    // Untracked.
    app_logic::TaskDetailCommitDeadline commitDeadline_;
    std::optional<runtime::TaskHandle<void>> commitDeadlineTask_;
    // Shared, so a write waiting for it stays valid after the store is gone.
    std::shared_ptr<runtime::AsyncMutex> writeQueue_ = std::make_shared<runtime::AsyncMutex>();
    std::optional<runtime::AsyncMutex::Guard> writeGuard_;
    // Shared like the write queue.
    std::shared_ptr<runtime::AsyncMutex> childWriteQueue_ = std::make_shared<runtime::AsyncMutex>();
    std::optional<runtime::AsyncMutex::Guard> childWriteGuard_;
    std::int64_t activeSubtaskMotions_ = 0;
    std::unordered_map<domain::SubtaskId, runtime::TaskHandle<void>> subtaskEditTasks_;
    std::unordered_set<domain::SubtaskId> subtaskEditCommitRequested_;
    std::unordered_set<domain::SubtaskId> subtaskEditEndsEditing_;
    // Comment texts being added.
    std::vector<std::string> commentPendingAdds_;
    std::optional<local_db::LocalInitialSyncStore::LocalQuery<std::optional<domain::Task>>>
        taskQuery_;
    std::optional<local_db::LocalInitialSyncStore::LocalQuery<domain::TaskComments>> commentsQuery_;
    std::optional<local_db::ReactiveQuerySubscription> taskSubscription_;
    std::optional<local_db::ReactiveQuerySubscription> commentsSubscription_;
    std::optional<domain::WorkspaceId> observedWorkspaceID_;
    QueryReads taskReads_;
    QueryReads commentsReads_;
    bool observing_ = false;
    std::uint64_t generation_ = 0;
    std::optional<std::string> returningListID_;
    int draftCommitsInFlight_ = 0;
    // Resumed in order when no draft commit is in flight any more.
    std::vector<runtime::Promise<>> draftCommitWaiters_;
};

}  // namespace quorla::app_composition
