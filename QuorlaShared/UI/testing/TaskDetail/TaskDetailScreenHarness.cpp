/*
 * Puts a real task detail store behind the property bindings of a TaskDetailScreen. A store signal
 * becomes the harness's single changed signal, QML then reads the bound properties again, and most
 * getters compute their value from the store at that moment. Text typed on the screen travels back
 * through the setters, and other gestures through the action callbacks, which log themselves
 * before they touch the store. Only the focused comment and the attachment inputs are kept in the
 * harness itself.
 */
#include "UI/testing/TaskDetail/TaskDetailScreenHarness.h"

#include <optional>
#include <utility>

#include <QByteArray>
#include <QStringList>

#include "Domain/Core/Identifiers.h"
#include "UI/TaskDetail/TaskDetailHostValues.h"

namespace quorla::ui::testing {
namespace {

// A missing value and an empty one both reach QML as an empty string, so the screen can't tell
// them apart.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

}  // namespace

// The fragment has no imports and names its surroundings only through the id root, so the document
// it is placed in must supply the imports, that id, and the binder and shownView properties.
// Inputs are one-way bindings: typing does not assign to title, for example, but raises
// onTitleWritten, which calls setTitle on the binder. A property renamed in the harness must be
// renamed here too, as the names are resolved only when the QML runs.
QString taskDetailScreenQml() {
    return QStringLiteral(R"(
TaskDetailScreen {
    anchors.fill: parent
    Component.onCompleted: root.shownView = this
    notices: null
    viewData: root.binder.data
    title: root.binder.title
    note: root.binder.note
    subtaskDraft: root.binder.subtaskDraft
    commentDraft: root.binder.commentDraft
    editingSubtaskID: root.binder.editingSubtaskID
    subtaskEditDraft: root.binder.subtaskEditDraft
    lastAddedSubtaskID: root.binder.lastAddedSubtaskID
    deviceTimeZone: root.binder.deviceTimeZone
    titleError: root.binder.titleError
    noteError: root.binder.noteError
    subtaskError: root.binder.subtaskError
    subtaskEditError: root.binder.subtaskEditError
    commentError: root.binder.commentError
    statusSaving: root.binder.statusSaving
    pinSaving: root.binder.pinSaving
    childSaving: root.binder.childSaving
    subtaskMotionActive: root.binder.subtaskMotionActive
    deleting: root.binder.deleting
    guideImageURL: root.binder.guideImageURL
    focusCommentID: root.binder.focusCommentID
    schedule: root.binder.schedule
    attachments: root.binder.attachments
    attachmentActions: root.binder.attachmentActions
    actions: root.binder.actions
    onTitleWritten: text => root.binder.setTitle(text)
    onNoteWritten: text => root.binder.setNote(text)
    onSubtaskDraftWritten: text => root.binder.setSubtaskDraft(text)
    onCommentDraftWritten: text => root.binder.setCommentDraft(text)
    onSubtaskEditDraftWritten: text => root.binder.setSubtaskEditDraft(text)
})");
}

// makeActions() runs in the initializer list and copies store_ into a weak pointer, so store_ must
// stay declared before actions_. Declared after it, the pointer would be read before it is
// constructed.
TaskDetailScreenHarness::TaskDetailScreenHarness(
    std::shared_ptr<app_composition::TaskDetailStore> store, l10n::AppLocale locale)
    : store_(std::move(store)), locale_(locale), actions_(makeActions()) {
    using Store = app_composition::TaskDetailStore;
    // One loop can hold these signals because they share one member pointer type; a signal with
    // arguments would need its own connect. A getter that comes to depend on a further store
    // signal needs that signal listed here, or QML keeps showing the old value.
    for (const auto signal : {&Store::taskChanged,
                              &Store::commentsChanged,
                              &Store::autosaveChanged,
                              &Store::titleErrorCodeChanged,
                              &Store::noteErrorCodeChanged,
                              &Store::subtaskErrorCodeChanged,
                              &Store::commentErrorCodeChanged,
                              &Store::subtaskDraftChanged,
                              &Store::commentDraftChanged,
                              &Store::editingSubtaskIDChanged,
                              &Store::lastAddedSubtaskIDChanged,
                              &Store::subtaskEditDraftsChanged,
                              &Store::subtaskEditErrorCodesChanged,
                              &Store::statusSavingChanged,
                              &Store::pinSavingChanged,
                              &Store::deletingChanged,
                              &Store::childSavingChanged,
                              &Store::subtaskMotionActiveChanged,
                              &Store::departingSubtaskIDsChanged,
                              &Store::loadingChanged}) {
        // The harness is the receiver, so Qt drops the connection when it is destroyed, even if
        // the test still shares the store.
        connect(store_.get(), signal, this, &TaskDetailScreenHarness::changed);
    }
}

// Builds a fresh value at each read. The store asks the passed function for each member label it
// needs; the function ignores the user ID and captures the locale by value, so it does not depend
// on the harness.
TaskDetailViewDataValue TaskDetailScreenHarness::data() const {
    return TaskDetailViewDataValue(
        store_->viewData([locale = locale_](const std::optional<std::string>& /*userID*/,
                                            const std::optional<std::string>& displayName,
                                            bool isSignedInUser, bool hasNoMembership) {
            return TaskDetailHostValues::memberLabel(displayName, isSignedInUser, hasNoMembership,
                                                     locale);
        }));
}

QString TaskDetailScreenHarness::title() const {
    return QString::fromStdString(store_->title());
}

QString TaskDetailScreenHarness::note() const {
    return QString::fromStdString(store_->note());
}

QString TaskDetailScreenHarness::subtaskDraft() const {
    return QString::fromStdString(store_->subtaskDraft());
}

QString TaskDetailScreenHarness::commentDraft() const {
    return QString::fromStdString(store_->commentDraft());
}

QString TaskDetailScreenHarness::editingSubtaskID() const {
    return text(store_->editingSubtaskID());
}

QString TaskDetailScreenHarness::subtaskEditDraft() const {
    return QString::fromStdString(store_->subtaskEditDraft());
}

QString TaskDetailScreenHarness::lastAddedSubtaskID() const {
    return text(store_->lastAddedSubtaskID());
}

QString TaskDetailScreenHarness::deviceTimeZone() const {
    return QString::fromStdString(store_->deviceTimeZone());
}

// The store gives only an error code; the wording is chosen here by locale, and no text means an
// empty string.
QString TaskDetailScreenHarness::titleError() const {
    return text(TaskDetailHostValues::titleError(store_->titleErrorCode(), locale_));
}

QString TaskDetailScreenHarness::noteError() const {
    return text(TaskDetailHostValues::noteError(store_->noteErrorCode(), locale_));
}

QString TaskDetailScreenHarness::subtaskError() const {
    return text(TaskDetailHostValues::subtaskError(store_->subtaskErrorCode(), locale_));
}

// Edit errors are looked up by subtask, so the one shown belongs to the subtask being edited. With
// s1 in editing, an error held for s2 stays hidden, and with none in editing the text is empty.
QString TaskDetailScreenHarness::subtaskEditError() const {
    const std::optional<std::string>& editing = store_->editingSubtaskID();
    return editing ? text(TaskDetailHostValues::subtaskError(
                         store_->subtaskEditErrorCode(domain::SubtaskId{*editing}), locale_))
                   : QString();
}

QString TaskDetailScreenHarness::commentError() const {
    return text(TaskDetailHostValues::commentError(store_->commentErrorCode(), locale_));
}

// The image is chosen by the locale's raw value; a task without one gives an empty URL.
QUrl TaskDetailScreenHarness::guideImageURL() const {
    const std::optional<std::string> url = store_->guideImageURL(domain::toRawValue(locale_));
    return url ? QUrl(QString::fromStdString(*url)) : QUrl();
}

// The guard matters because changed is the notifier of nearly every property: emitting it for an
// equal value would make QML read them all again for nothing.
void TaskDetailScreenHarness::setFocusCommentID(const QString& commentID) {
    if (commentID != focusCommentID_) {
        focusCommentID_ = commentID;
        Q_EMIT changed();
    }
}

void TaskDetailScreenHarness::setAttachments(TaskAttachmentPresentation attachments) {
    if (attachments != attachments_) {
        // Moved only after the comparison above, which still needs the argument intact.
        attachments_ = std::move(attachments);
        Q_EMIT changed();
    }
}

// The object stays the caller's. The QPointer holding it turns null when it is destroyed, so the
// getter never returns a dangling pointer.
void TaskDetailScreenHarness::setAttachmentActions(QObject* actions) {
    if (actions != attachmentActions_) {
        attachmentActions_ = actions;
        Q_EMIT changed();
    }
}

TaskDetailScheduleSummaryValue TaskDetailScreenHarness::schedule() const {
    return TaskDetailScheduleSummaryValue(
        TaskDetailHostValues::scheduleSummary(store_->task(), store_->deviceTimeZone()));
}

// Emits nothing itself; like the setters below, it leaves notification to the store's own signals,
// so the screen sees what the store made of the text.
void TaskDetailScreenHarness::setTitle(const QString& text) {
    store_->setTitle(text.toStdString());
}

void TaskDetailScreenHarness::setNote(const QString& text) {
    store_->setNote(text.toStdString());
}

void TaskDetailScreenHarness::setSubtaskDraft(const QString& text) {
    store_->setSubtaskDraft(text.toStdString());
}

void TaskDetailScreenHarness::setCommentDraft(const QString& text) {
    store_->setCommentDraft(text.toStdString());
}

void TaskDetailScreenHarness::setSubtaskEditDraft(const QString& text) {
    store_->setSubtaskEditDraft(text.toStdString());
}

// Builds the callbacks once, for the constant actions property. They hold the store weakly, so a
// copy kept by a screen does not keep the store alive, but they hold the harness by raw pointer to
// write to calls. The harness must therefore outlive every use of a copy.
TaskDetailScreenActions TaskDetailScreenHarness::makeActions() {
    const std::weak_ptr<app_composition::TaskDetailStore> weak = store_;
    // Each records its call, then reaches the store while it lives.
    const auto plain = [this, weak](const char* name,
                                    void (app_composition::TaskDetailStore::*entry)()) {
        // The name is logged even when the store is gone, so a test can still see that the screen
        // made the call.
        return ScreenCallback<>([this, weak, name, entry] {
            calls.emplace_back(name);
            // A null entry makes an action that is only logged, as onDisappear is.
            if (const auto store = weak.lock(); store && entry != nullptr) {
                ((*store).*entry)();
            }
        });
    };
    const auto withID = [this, weak](
                            const char* name,
                            void (app_composition::TaskDetailStore::*entry)(const QString&)) {
        // For s1, the toggle action logs "onToggleSubtask s1" and then calls startToggleSubtask
        // with the ID as a QString, the type these store entries take.
        return ScreenCallback<const std::string&>([this, weak, name, entry](const std::string& id) {
            calls.push_back(std::string(name) + " " + id);
            if (const auto store = weak.lock()) {
                ((*store).*entry)(QString::fromStdString(id));
            }
        });
    };
    using Store = app_composition::TaskDetailStore;
    // The arguments are matched by position and many share a type, so two swapped callbacks would
    // still compile and log the wrong name or start the wrong store entry. Keep them in the order
    // of the constructor's parameters. The inline lambdas are the callbacks whose arguments or
    // store calls fit neither helper.
    TaskDetailScreenActions actions(
        plain("onTitleBlur", &Store::commitOnBlur), plain("onNoteBlur", &Store::commitOnBlur),
        plain("onBackground", &Store::commitOnBackground), plain("onDisappear", nullptr),
        plain("onStatusChange", &Store::startToggleStatus),
        [this, weak](bool pinned) {
            calls.push_back(pinned ? "onPinnedChange true" : "onPinnedChange false");
            if (const auto store = weak.lock()) {
                store->startSetPinned(pinned);
            }
        },
        plain("onDelete", &Store::startRemove), plain("onReturn", &Store::returnToList),
        plain("onAddSubtask", &Store::startAddSubtask),
        plain("onSubtaskInputBlur", &Store::blurSubtaskInput),
        withID("onToggleSubtask", &Store::startToggleSubtask),
        [this, weak](const std::string& id) {
            calls.push_back("onBeginSubtaskEditing " + id);
            if (const auto store = weak.lock()) {
                // The store's second argument is a callback, which does nothing here.
                store->beginSubtaskEditing(id, [] {});
            }
        },
        withID("onCommitSubtaskEditing", &Store::startCommitSubtaskEditing),
        withID("onDeleteSubtask", &Store::startDeleteSubtask),
        [this, weak](const std::vector<std::string>& orderedIDs, const std::string& movedID) {
            // Only the moved ID is logged: moving s3 to the front of s1 and s2 logs "onMoveSubtask
            // s3", and the new order s3, s1, s2 goes to the store alone.
            calls.push_back("onMoveSubtask " + movedID);
            if (const auto store = weak.lock()) {
                QStringList ordered;
                for (const std::string& id : orderedIDs) {
                    ordered.push_back(QString::fromStdString(id));
                }
                store->startMoveSubtask(ordered, QString::fromStdString(movedID));
            }
        },
        AsyncAnswer([this, weak]() -> QCoro::Task<bool> {
            calls.emplace_back("onAddComment");
            // The locked pointer lives in the coroutine frame, so the store stays alive until the
            // comment is settled, even if its other owners let go. The captures belong to the
            // lambda object instead, and are used only before the first suspension.
            const auto store = weak.lock();
            if (!store) {
                // Without a store, nothing was added.
                co_return false;
            }
            // Held as a local so that the task lives in the frame for the whole wait.
            auto adding = store->addComment();
            co_return co_await std::move(adding);
        }),
        withID("onDeleteComment", &Store::startDeleteComment),
        [this, weak](const std::string& userID) {
            calls.push_back("onAssigneeToggle " + userID);
            if (const auto store = weak.lock()) {
                store->toggleAssignee(userID);
            }
        },
        plain("onAssigneeEditorClosed", &Store::commitAssigneeEditorClosed),
        plain("onScheduleEditorClosed", &Store::commitScheduleEditorClosed),
        withID("onMoveToList", &Store::startMoveToList),
        plain("onOpenNoteURLFailed", &Store::noteURLFailed));
    // Assigned afterwards, as it is not among the constructor arguments above.
    actions.onAssigneeSelectionConfirmed = [this, weak](const std::set<QByteArray>& selection) {
        calls.emplace_back("onAssigneeSelectionConfirmed");
        if (const auto store = weak.lock()) {
            // Each identity is copied byte for byte. An empty selection still reaches the store,
            // as an empty set.
            std::set<std::string> identities;
            for (const QByteArray& identity : selection) {
                identities.insert(identity.toStdString());
            }
            store->confirmAssignees(identities);
        }
    };
    return actions;
}

}  // namespace quorla::ui::testing
