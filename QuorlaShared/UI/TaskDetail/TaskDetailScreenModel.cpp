/*
 * Holds the task detail screen's state and turns its changes into row updates, signals, calls to
 * the actions and scroll requests. The setters shown here store a value and signal it, nearly
 * always after checking that it changed; those whose value can start or end a scroll then call
 * followScrollKeys. That method compares two keys with the ones it kept and spawns a coroutine for
 * a key that differs. The coroutine waits for the event loop, polishes the form and has scrollTo
 * look up the registered item and emit the destination. The rules for keys, targets and
 * destinations come from TaskDetailScreenLogic, so this code supplies the state and the geometry.
 */
#include "UI/TaskDetail/TaskDetailScreenModel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QVariantMap>

#include "Runtime/MainQueue.h"

namespace quorla::ui {
namespace {

using Bytes = TaskDetailScreenLogic::Bytes;
using Row = TaskDetailRowsModel::Row;

// The view passes an empty string for "no ID", which is kept as nullopt so that it can't match a
// real identifier; idText turns it back into an empty string.
std::optional<std::string> optionalID(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

QString idText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// The identity is the UTF-8 of the same text that serves as the row's ID, so a row with an
// unchanged ID keeps its identity when the rows are built again.
Row rowOf(const std::string& id, QVariantMap values) {
    const QString rowID = QString::fromStdString(id);
    return {.identity = rowID.toUtf8(), .id = rowID, .values = std::move(values)};
}

// The open group, then the completed one; each row knows its place in its group.
std::vector<Row> subtaskRows(const app_logic::TaskDetailViewData* data) {
    std::vector<Row> rows;
    if (data == nullptr) {
        return rows;
    }
    // Two passes keep the data's order within each group. Open A, completed B, open C give A
    // (index 0 of 2), C (1 of 2), then B (0 of 1). The index counts within the group, as
    // oneStepDestination and reorderSubtasks expect, and is not the place in the full list.
    for (const bool completed : {false, true}) {
        // Counted ahead of the inner loop because the first row of the group already carries the
        // group's size.
        const auto size =
            std::ranges::count(data->subtasks, completed, &app_logic::TaskDetailSubtask::completed);
        int index = 0;
        for (const app_logic::TaskDetailSubtask& subtask : data->subtasks) {
            if (subtask.completed == completed) {
                rows.push_back(rowOf(
                    subtask.id, {{QStringLiteral("text"), QString::fromStdString(subtask.text)},
                                 {QStringLiteral("completed"), subtask.completed},
                                 {QStringLiteral("groupIndex"), index++},
                                 {QStringLiteral("groupSize"), static_cast<int>(size)}}));
            }
        }
    }
    return rows;
}

// Rows keep the data's order; without data the list is empty, which clears the rows when applied.
std::vector<Row> attachmentRows(const app_logic::TaskDetailViewData* data) {
    std::vector<Row> rows;
    if (data != nullptr) {
        for (const app_logic::TaskDetailAttachment& attachment : data->attachments) {
            rows.push_back(
                rowOf(attachment.id,
                      {{QStringLiteral("fileName"), QString::fromStdString(attachment.fileName)},
                       {QStringLiteral("mimeType"), QString::fromStdString(attachment.mimeType)},
                       {QStringLiteral("byteSize"), static_cast<qint64>(attachment.byteSize)}}));
        }
    }
    return rows;
}

// The layouts and positioners below `item`, each after the ones inside it.
void collectArrangingItems(QQuickItem* item, std::vector<QQuickItem*>& found) {
    for (QQuickItem* child : item->childItems()) {
        collectArrangingItems(child, found);
    }
    // Compared by class name through the meta-object, which also takes derived types and needs no
    // private Qt header. The check follows the recursion, so a Row inside a ColumnLayout lands in
    // the list before it.
    if (item->inherits("QQuickLayout") || item->inherits("QQuickBasePositioner")) {
        found.push_back(item);
    }
}

// Qt Quick lays out in the polish of the next frame: the layouts and positioners are polished now
// instead, inner ones first as an outer one sizes itself from them; a second pass takes what the
// outer ones changed inside, so the rows stand where the frame will draw them.
void polishArrangingItemsIn(QQuickItem* item) {
    std::vector<QQuickItem*> arranging;
    collectArrangingItems(item, arranging);
    for (int pass = 0; pass < 2; ++pass) {
        for (QQuickItem* arranged : arranging) {
            arranged->ensurePolished();
        }
    }
}

}  // namespace

TaskDetailScreenModel::TaskDetailScreenModel(QObject* parent) : QObject(parent) {}

// Cancels the scroll runs before the last report, so neither is left running for a screen that is
// going away.
TaskDetailScreenModel::~TaskDetailScreenModel() {
    if (focusScroll_) {
        focusScroll_->cancel();
    }
    if (commentScroll_) {
        commentScroll_->cancel();
    }
    // Destroyed while on display: the screen leaves it.
    if (appeared_) {
        actions_.onDisappear();
    }
}

// Equal data stops here, so bindings that assign the same value again cause no row work. The rows
// are applied before the signal, so its handlers find rows that match the new data. The scroll
// keys come last: they read viewData_, and data that appears or goes away starts or ends the
// scroll tasks.
void TaskDetailScreenModel::setViewData(const TaskDetailViewDataValue& viewData) {
    if (viewData == viewData_) {
        return;
    }
    viewData_ = viewData;
    const app_logic::TaskDetailViewData* data = viewData_.data();
    subtasks_.apply(subtaskRows(data));
    applyCommentRows();
    attachments_.apply(attachmentRows(data));
    Q_EMIT viewDataChanged();
    followScrollKeys();
}

QString TaskDetailScreenModel::lastAddedSubtaskID() const {
    return idText(lastAddedSubtaskID_);
}

void TaskDetailScreenModel::setLastAddedSubtaskID(const QString& subtaskID) {
    const auto next = optionalID(subtaskID);
    if (next != lastAddedSubtaskID_) {
        lastAddedSubtaskID_ = next;
        Q_EMIT lastAddedSubtaskIDChanged();
        followScrollKeys();
    }
}

QString TaskDetailScreenModel::focusCommentID() const {
    return idText(focusCommentID_);
}

void TaskDetailScreenModel::setFocusCommentID(const QString& commentID) {
    const auto next = optionalID(commentID);
    if (next != focusCommentID_) {
        focusCommentID_ = next;
        // A new request scrolls again, even to the comment shown before.
        lastScrolledCommentIdentity_.reset();
        Q_EMIT focusCommentIDChanged();
        followScrollKeys();
    }
}

// Signals without comparing, unlike the neighbouring setters. The same signal also announces
// addComment, which is read out of the actions.
void TaskDetailScreenModel::setActions(const TaskDetailScreenActions& actions) {
    actions_ = actions;
    Q_EMIT actionsChanged();
}

void TaskDetailScreenModel::setReduceMotion(bool reduceMotion) {
    if (reduceMotion != reduceMotion_) {
        reduceMotion_ = reduceMotion;
        Q_EMIT reduceMotionChanged();
    }
}

app_logic::AppLifecyclePhase TaskDetailScreenModel::scenePhase() const {
    return scenePhase_.value();
}

void TaskDetailScreenModel::setScenePhase(app_logic::AppLifecyclePhase phase) {
    const ScenePhaseValue::Change change = scenePhase_.set(phase);
    if (change == ScenePhaseValue::Change::none) {
        return;
    }
    // Observers hear of the new phase before the background action runs.
    Q_EMIT scenePhaseChanged();
    if (change == ScenePhaseValue::Change::wentToBackground) {
        actions_.onBackground();
    }
}

void TaskDetailScreenModel::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    // Runs before the disappearance report, so when the screen is hidden its scroll tasks are
    // already cancelled by the time onDisappear is called.
    followScrollKeys();
    if (shown_) {
        appeared_ = true;
    } else if (appeared_) {
        // Cleared before the call, so the destructor finds nothing left to report for this
        // appearance.
        appeared_ = false;
        actions_.onDisappear();
    }
}

// Starts no scroll: a run reads form_ at the moment it needs it. The pointer turns null by itself
// when the item is destroyed.
void TaskDetailScreenModel::setForm(QQuickItem* form) {
    if (form != form_) {
        form_ = form;
        Q_EMIT formChanged();
    }
}

QString TaskDetailScreenModel::focusedInputID() const {
    return idText(focusedInputID_);
}

// The dialogs and sheets share presentationChanged, so one change makes bindings on the others
// read their values again, too; the comparison keeps repeated assignments from causing that.
void TaskDetailScreenModel::setDeletePresented(bool presented) {
    if (presented != deletePresented_) {
        deletePresented_ = presented;
        Q_EMIT presentationChanged();
    }
}

// The one optional carries both whether the removal alert is open and which attachment it
// concerns, so the two can't disagree; nullopt closes the alert.
void TaskDetailScreenModel::setDeletingAttachment(
    std::optional<app_logic::TaskDetailAttachment> attachment) {
    if (attachment != deletingAttachment_) {
        deletingAttachment_ = std::move(attachment);
        Q_EMIT presentationChanged();
    }
}

QString TaskDetailScreenModel::viewerAttachmentID() const {
    return idText(viewerAttachmentID_);
}

void TaskDetailScreenModel::setViewerAttachmentID(const QString& attachmentID) {
    const auto next = optionalID(attachmentID);
    if (next != viewerAttachmentID_) {
        viewerAttachmentID_ = next;
        Q_EMIT presentationChanged();
    }
}

void TaskDetailScreenModel::setRecurrenceEditorPresented(bool presented) {
    if (presented != recurrenceEditorPresented_) {
        recurrenceEditorPresented_ = presented;
        Q_EMIT presentationChanged();
    }
}

void TaskDetailScreenModel::setScheduleEditorPresented(bool presented) {
    if (presented != scheduleEditorPresented_) {
        scheduleEditorPresented_ = presented;
        Q_EMIT presentationChanged();
    }
}

void TaskDetailScreenModel::setAssigneeEditorPresented(bool presented) {
    if (presented != assigneeEditorPresented_) {
        assigneeEditorPresented_ = presented;
        Q_EMIT presentationChanged();
    }
}

void TaskDetailScreenModel::setInviteMembersRequested(bool requested) {
    if (requested != inviteMembersRequested_) {
        inviteMembersRequested_ = requested;
        Q_EMIT presentationChanged();
    }
}

// An empty ID counts as no focus. The new input is stored before followScrollKeys, which builds
// the focus key from it.
void TaskDetailScreenModel::focusGained(const QString& inputID) {
    const auto next = optionalID(inputID);
    if (next != focusedInputID_) {
        focusedInputID_ = next;
        Q_EMIT focusedInputIDChanged();
        followScrollKeys();
    }
}

void TaskDetailScreenModel::focusLost(const QString& inputID) {
    // A blur that arrives after another input took the focus changes nothing.
    if (focusedInputID_ && *focusedInputID_ == inputID.toStdString()) {
        focusedInputID_.reset();
        Q_EMIT focusedInputIDChanged();
        followScrollKeys();
    }
}

// Keyed by the UTF-8 bytes that a TaskDetailScrollIdentity carries, under its kind, so an input
// and a comment with the same text stay apart. Registering an ID again replaces its item, and an
// item destroyed later reads as null in scrollTo.
void TaskDetailScreenModel::registerInput(const QString& inputID, QQuickItem* item) {
    const QByteArray bytes = inputID.toUtf8();
    scrollTargets_[TaskDetailScrollIdentity::Kind::input][Bytes(bytes.begin(), bytes.end())] = item;
}

void TaskDetailScreenModel::registerComment(const QString& commentID, QQuickItem* item) {
    const QByteArray bytes = commentID.toUtf8();
    scrollTargets_[TaskDetailScrollIdentity::Kind::comment][Bytes(bytes.begin(), bytes.end())] =
        item;
}

// Can be called after a change that turns out not to matter: equal keys leave the running tasks
// alone. With input "a" focused, no subtask added, 3 subtasks and 2 comments, the focus key is
// "a::3:2"; another comment makes it "a::3:3" and the focus scroll starts again.
void TaskDetailScreenModel::followScrollKeys() {
    if (!formShown()) {
        // The tasks belong to the form: they end with it and start again when it comes back.
        for (auto* task : {&focusScroll_, &commentScroll_}) {
            if (*task) {
                (*task)->cancel();
                task->reset();
            }
        }
        // An empty optional differs from any key, even an empty one, so both tasks start again the
        // next time the form is shown.
        focusKey_.reset();
        commentKey_.reset();
        return;
    }
    // formShown has just confirmed that data is present, which this dereference relies on.
    const app_logic::TaskDetailViewData& data = *viewData_.data();
    Bytes focusKey = TaskDetailScreenLogic::focusScrollKey(
        focusedInputID_, lastAddedSubtaskID_, data.subtasks.size(), data.comments.size());
    if (focusKey != focusKey_) {
        focusKey_ = std::move(focusKey);
        if (focusScroll_) {
            focusScroll_->cancel();
        }
        // The coroutine is static and takes the QPointer by value, so its frame owns a copy that
        // outlives the lambda and reads as null once the model is destroyed.
        focusScroll_ = runtime::spawn([model = QPointer(this)] { return runFocusScroll(model); });
    }
    // The key lists the comments' identities, so a request made before its comment arrived is
    // tried again when the comment joins the list.
    std::vector<Bytes> commentKey =
        TaskDetailScreenLogic::commentScrollKey(focusCommentID_, data.comments);
    if (commentKey != commentKey_) {
        commentKey_ = std::move(commentKey);
        if (commentScroll_) {
            commentScroll_->cancel();
        }
        commentScroll_ =
            runtime::spawn([model = QPointer(this)] { return runCommentScroll(model); });
    }
}

QCoro::Task<void> TaskDetailScreenModel::runFocusScroll(QPointer<TaskDetailScreenModel> model) {
    // The target is worked out after this wait, from the state of that moment, so a focus that
    // moved on meanwhile is respected. The model or its data may be gone by then, so both are
    // checked.
    co_await runtime::yieldToLoop();
    // A run superseded meanwhile still scrolls; the newer one's scroll follows it.
    if (!model || !model->viewData_.present()) {
        co_return;
    }
    model->polishForm();
    const auto target = TaskDetailScreenLogic::focusScrollTarget(
        model->focusedInputID_, model->lastAddedSubtaskID_, model->viewData_.data()->subtasks);
    if (target) {
        model->scrollTo(*target);
    }
}

QCoro::Task<void> TaskDetailScreenModel::runCommentScroll(QPointer<TaskDetailScreenModel> model) {
    if (!model || !model->viewData_.present()) {
        co_return;
    }
    // Unlike the focus scroll, the target is chosen before the wait, and a run with nothing to
    // show ends at once. The target owns its bytes, so after the wait it is enough to check that
    // the model still exists.
    const auto target = TaskDetailScreenLogic::commentScrollTarget(
        model->focusCommentID_, model->viewData_.data()->comments,
        model->lastScrolledCommentIdentity_);
    if (!target) {
        co_return;
    }
    co_await runtime::yieldToLoop();
    if (!model) {
        co_return;
    }
    model->polishForm();
    model->scrollTo(*target);
    // Remembered so that a later key change under the same request, such as another comment
    // arriving, does not pull the form back to this one.
    model->lastScrolledCommentIdentity_ = target->identity.bytes;
}

// Must run before scrollTo, which reads positions and heights that pending layout work could still
// change.
void TaskDetailScreenModel::polishForm() const {
    if (form_) {
        form_->ensurePolished();
        polishArrangingItemsIn(form_);
    }
}

void TaskDetailScreenModel::scrollTo(const TaskDetailScrollTarget& target) {
    const auto kind = scrollTargets_.find(target.identity.kind);
    if (!form_ || kind == scrollTargets_.end()) {
        return;
    }
    const auto found = kind->second.find(target.identity.bytes);
    if (found == kind->second.end() || !found->second) {
        return;
    }
    QQuickItem* row = found->second;
    // Read as a property, so an item without a contentItem yields null and the scroll is dropped.
    auto* content = form_->property("contentItem").value<QQuickItem*>();
    if (content == nullptr) {
        return;
    }
    // Mapping into the content item gives a position that does not depend on the current scroll.
    // For a 40 high row at 900, a 600 high form at contentY 200 and content of 1400, anchor none
    // gives 340 (940 - 600), while top wants 900 and is held to 800 (1400 - 600).
    const double destination = TaskDetailScreenLogic::scrollDestination(
        row->mapToItem(content, QPointF(0, 0)).y(), row->height(),
        form_->property("contentY").toDouble(), form_->height(),
        form_->property("contentHeight").toDouble(), target.anchor);
    Q_EMIT scrollRequested(destination, !reduceMotion_);
}

}  // namespace quorla::ui
