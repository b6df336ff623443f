/*
 * Builds one task's detail store with what surrounds it, and carries calls between the QML screen,
 * that store and the app's navigator. Text and editor results go down into the store's drafts; the
 * store's signals come back as `rendered`, which tells the screen to read its properties again.
 * Callbacks handed to longer-lived objects hold a QPointer to the host or a weak pointer to the
 * store and do nothing once it is empty. `appear()` hands the store to the navigator,
 * `disappear()` reports the same store as gone, and notices and the return to the list travel
 * outwards from the store.
 */
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Domain/Core/RawValue.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Quorla/Root/RootClocks.h"
#include "Quorla/Root/TaskDetail/RootTaskAttachmentActions.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailEditing.h"
#include "Quorla/RootView/OwnedBy.h"
#include "Runtime/Clock.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Editors/TaskRecurrenceDueEditorModel.h"
#include "UI/Editors/TaskRecurrenceEditorModel.h"
#include "UI/Editors/TaskScheduleEditorModel.h"
#include "UI/Environment/SystemPreferredLanguages.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskDetail/TaskDetailCopy.h"

namespace quorla::app {
namespace {

// Shared by the store's notices, the limit prompts and the preview failures, since all of them end
// in `showNotice`.
constexpr double kTaskDetailNoticeMilliseconds = 4000;

using app_composition::TaskDetailStore;

// What the detail shows of the ready account beside the task: its workspace (members, names,
// avatars), its lists (where the task may move) and its published limits (which lists are
// locked); none before the account is ready.
struct DetailReadyWorkspace {
    domain::Workspace workspace;
    std::vector<domain::List> lists;
    domain::WorkspaceLimits limits;

    // Compares member by member, and the account handler in the constructor uses it to decide
    // whether to emit `rendered`. A field added to this struct therefore also becomes a reason to
    // render.
    bool operator==(const DetailReadyWorkspace&) const = default;
};

// Returns copies, not references into the account's state: the caller keeps the result and
// compares it with a later state, when the earlier one has been replaced.
std::optional<DetailReadyWorkspace> detailReadyWorkspace(
    const app_composition::AccountDataStore& accountData) {
    // `get_if` gives null while the variant holds any other state, and that becomes the empty
    // result.
    const auto* ready =
        std::get_if<local_db::LocalReadyTaskListState>(&accountData.state().local.value);
    if (ready == nullptr) {
        return std::nullopt;
    }
    return DetailReadyWorkspace{.workspace = ready->workspace,
                                .lists = ready->lists,
                                .limits = ready->workspaceFigures.limits};
}

}  // namespace

RootTaskDetailHost::RootTaskDetailHost(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    // The store is shared and can outlive the host, for instance while a spawned operation holds
    // it. The QPointer turns null when the host is destroyed, so late notices and returns are
    // dropped.
    const QPointer<RootTaskDetailHost> self(this);
    // The closure below shares ownership of the clock, so telling the time never has to go through
    // the host.
    const std::shared_ptr<runtime::Clock> wall = inputs_.wallClock;
    store_ = TaskDetailStore::create({
        .accountData = inputs_.stores.accountData,
        .dueTimeHistory = inputs_.stores.dueTimeHistory,
        .taskID = inputs_.route.taskId,
        .listID = inputs_.route.listId,
        .workspaceID = inputs_.route.workspaceId,
        .displayTimeZone = inputs_.stores.displayTimeZone,
        .guideAssets = {},
        .nowMilliseconds = [wall] { return wall->nowMilliseconds(); },
        .reminderID = [] { return newLowerCaseUUID(); },
        .clock = inputs_.waitClock,
        // The screen animates no row change yet.
        .animateRowChanges = [](const std::function<void()>& change) { change(); },
        .rowDepartureDuration = inputs_.rowDepartureDuration,
        .motionClock = inputs_.waitClock,
        .onNotice =
            [self](const app_composition::TaskDetailNotice& notice) {
                if (self) {
                    self->notice(notice);
                }
            },
        .analytics = nullptr,
        .onReturn =
            [self](const app_logic::TaskListRoute& listRoute) {
                if (self) {
                    self->returnToList(listRoute);
                }
            },
    });
    // Needs `store_` to be set: `makeActions` takes its weak pointer from it, and one taken
    // earlier would stay empty and make the callbacks do nothing.
    actions_ = makeActions();
    attachmentServices_ = std::make_unique<RootTaskAttachmentServices>(
        store_, inputs_.attachments,
        RootTaskAttachmentServices::Notices{
            .store =
                [self](std::string key, bool error) {
                    if (self) {
                        // `notice()` reads only the key and the error flag; the fresh identifier
                        // just completes the value.
                        self->notice(
                            {.id = QUuid::createUuid(), .key = std::move(key), .isError = error});
                    }
                },
            .limitPrompt =
                [self](const app_composition::TaskAttachmentLimitPrompt& prompt) {
                    if (self) {
                        self->limitPrompt(prompt);
                    }
                },
            .previewFailure =
                [self](const std::exception_ptr& error) {
                    if (self) {
                        self->previewFailure(error);
                    }
                },
        });
    // Holds a plain pointer to the services. The header declares `attachmentServices_` before
    // `attachmentActions_`, and members are destroyed in reverse, so the actions go first; keep
    // that order.
    attachmentActions_ = std::make_unique<RootTaskAttachmentActions>(attachmentServices_.get());
    connect(attachmentServices_.get(), &RootTaskAttachmentServices::changed, this,
            &RootTaskDetailHost::rendered);
    // The braced list needs one common type, so a signal with other parameters cannot join it and
    // wants a `connect` of its own. A store signal that a screen value depends on must be listed
    // here, or the screen keeps the old value.
    for (const auto signal : {&TaskDetailStore::taskChanged,
                              &TaskDetailStore::commentsChanged,
                              &TaskDetailStore::autosaveChanged,
                              &TaskDetailStore::titleErrorCodeChanged,
                              &TaskDetailStore::noteErrorCodeChanged,
                              &TaskDetailStore::subtaskErrorCodeChanged,
                              &TaskDetailStore::commentErrorCodeChanged,
                              &TaskDetailStore::subtaskDraftChanged,
                              &TaskDetailStore::commentDraftChanged,
                              &TaskDetailStore::editingSubtaskIDChanged,
                              &TaskDetailStore::lastAddedSubtaskIDChanged,
                              &TaskDetailStore::subtaskEditDraftsChanged,
                              &TaskDetailStore::subtaskEditErrorCodesChanged,
                              &TaskDetailStore::scheduleDraftChanged,
                              &TaskDetailStore::assigneeDraftChanged,
                              &TaskDetailStore::statusSavingChanged,
                              &TaskDetailStore::pinSavingChanged,
                              &TaskDetailStore::deletingChanged,
                              &TaskDetailStore::childSavingChanged,
                              &TaskDetailStore::subtaskMotionActiveChanged,
                              &TaskDetailStore::departingSubtaskIDsChanged,
                              &TaskDetailStore::loadingChanged}) {
        // Signal to signal, with no merging: a store operation that emits two of these makes
        // `rendered` fire twice.
        connect(store_.get(), signal, this, &RootTaskDetailHost::rendered);
    }
    // The members, their names and avatars, the lists and the locked ones come from the account's
    // workspace, which changes without the task; the account's other changes reach the detail
    // through its store.
    if (app_composition::AccountDataStore* accountData = inputs_.stores.accountData) {
        // `shown` is filled while connecting and lives in the lambda, which is mutable so that it
        // can remember the last workspace between calls.
        connect(accountData, &app_composition::AccountDataStore::stateChanged, this,
                [this, accountData, shown = detailReadyWorkspace(*accountData)]() mutable {
                    // The ready user or workspace may no longer be the task's.
                    attachmentServices_->refresh();
                    std::optional<DetailReadyWorkspace> workspace =
                        detailReadyWorkspace(*accountData);
                    // Two empty values are equal, so an account that stays unready emits nothing.
                    // Going from none to ready, or back, differs and emits once; ready to ready
                    // emits only if the workspace, lists or limits changed.
                    if (workspace != shown) {
                        // Stored before the signal, so a state change set off by a `rendered`
                        // handler is compared with the new value and not the old one.
                        shown = std::move(workspace);
                        Q_EMIT rendered();
                    }
                });
    }
}

// Cancels only the run started by `appear()`. Operations started by the screen's callbacks and the
// return to the list have no kept handle and go on by themselves.
RootTaskDetailHost::~RootTaskDetailHost() {
    if (lifecycle_) {
        lifecycle_->cancel();
    }
}

// Defined here because the header only forward-declares the store; turning the pointer into a
// `QObject*` needs the full type. The same holds for the notices below.
QObject* RootTaskDetailHost::storeObject() const {
    return store_.get();
}

QObject* RootTaskDetailHost::noticesObject() const {
    return inputs_.stores.notices;
}

// Setting the same locale again emits nothing. The new value is in place before either signal, and
// both are needed, as some properties notify through `localeChanged` and the others through
// `rendered`.
void RootTaskDetailHost::setLocale(l10n::AppLocale locale) {
    if (locale != locale_) {
        locale_ = locale;
        Q_EMIT localeChanged();
        Q_EMIT rendered();
    }
}

// Like the other text setters, it passes the text on as UTF-8 and emits nothing itself; the screen
// hears of the change only through the store's signals.
void RootTaskDetailHost::setTitle(const QString& text) {
    store_->setTitle(text.toStdString());
}

void RootTaskDetailHost::setNote(const QString& text) {
    store_->setNote(text.toStdString());
}

void RootTaskDetailHost::setSubtaskDraft(const QString& text) {
    store_->setSubtaskDraft(text.toStdString());
}

void RootTaskDetailHost::setCommentDraft(const QString& text) {
    store_->setCommentDraft(text.toStdString());
}

void RootTaskDetailHost::setSubtaskEditDraft(const QString& text) {
    // The subtask being edited when the text arrives; nothing while none is.
    if (const std::optional<std::string>& editing = store_->editingSubtaskID()) {
        store_->setSubtaskEditDraft(text.toStdString(), domain::SubtaskId{*editing});
    }
}

// The drafted recurrence is looked at once, when the sheet opens: `none` gives the date and time
// editor, any other kind the due editor. A later change of kind does not swap an editor already
// open.
QObject* RootTaskDetailHost::makeScheduleEditor(QObject* owner) {
    const std::weak_ptr<TaskDetailStore> weak = store_;
    if (store_->recurrenceKind() != app_logic::TaskRecurrenceKind::none) {
        // The editor starts from the store's drafts as they are now, and its edits reach the store
        // only through the two signals connected below.
        auto* editor = new ui::TaskRecurrenceDueEditorModel(
            store_->relativeDueFields(), store_->scheduleFields().reminderOffsetsSeconds,
            store_->recurrenceFields(), TaskDetailStore::reminderMaximum);
        // With the host as context, the connection ends when either the editor or the host is
        // destroyed, whichever comes first.
        connect(editor, &ui::TaskRecurrenceDueEditorModel::committedFieldsWritten, this,
                [weak](const app_logic::TaskRecurrenceDueFields& fields) {
                    if (const auto store = weak.lock()) {
                        store->setRelativeDueFields(fields);
                    }
                });
        // The schedule's fields as they are, with only the offsets replaced.
        connect(editor, &ui::TaskRecurrenceDueEditorModel::committedOffsetsWritten, this,
                [weak](const std::vector<std::int64_t>& offsets) {
                    if (const auto store = weak.lock()) {
                        // Read from the store at this moment, not when the sheet opened, because
                        // `setScheduleFields` takes the full set of fields. If the offsets become
                        // {600}, the date and time drafted by now are written back as they were.
                        app_logic::TaskScheduleFormFields fields = store->scheduleFields();
                        fields.reminderOffsetsSeconds = offsets;
                        store->setScheduleFields(fields);
                    }
                });
        return ownedBy(editor, owner);
    }
    // The times are copied in the store's order, repeats included, so the editor does not follow
    // history added while it is open.
    std::vector<std::string> history;
    for (const QString& time : inputs_.stores.dueTimeHistory->times()) {
        history.push_back(time.toStdString());
    }
    auto* editor = new ui::TaskScheduleEditorModel(
        store_->scheduleFields(),
        [weak](const app_logic::TaskScheduleFormFields& fields)
            -> std::optional<app_logic::TaskScheduleDay> {
            // The editor asks through this function instead of holding the store; once the store
            // is gone it gets no day.
            const auto store = weak.lock();
            return store ? store->scheduleToday(fields) : std::nullopt;
        },
        std::move(history), store_->deviceTimeZone(), TaskDetailStore::reminderMaximum);
    connect(editor, &ui::TaskScheduleEditorModel::committedFieldsWritten, this,
            [weak](const app_logic::TaskScheduleFormFields& fields) {
                if (const auto store = weak.lock()) {
                    store->setScheduleFields(fields);
                }
            });
    return ownedBy(editor, owner);
}

QObject* RootTaskDetailHost::makeRecurrenceEditor(QObject* owner) {
    const std::weak_ptr<TaskDetailStore> weak = store_;
    // An own copy, fixed for the life of this editor: the preview keeps this language even if
    // `setLocale` runs while the sheet is open.
    const std::string locale(domain::toRawValue(locale_));
    // The first preview comes from the store's drafted recurrence; later ones are worked out from
    // the input the editor passes in, before any of it is confirmed.
    auto* editor = new ui::TaskRecurrenceEditorModel(
        store_->recurrenceFields(), store_->recurrencePreview(locale),
        [weak, locale](const app_logic::TaskRecurrenceFormInput& fields) {
            const auto store = weak.lock();
            // An empty list stands for no preview once the store is gone.
            return store ? store->recurrencePreview(fields, locale) : std::vector<std::string>{};
        });
    connect(editor, &ui::TaskRecurrenceEditorModel::committedInputWritten, this,
            [weak](const app_logic::TaskRecurrenceFormInput& fields) {
                if (const auto store = weak.lock()) {
                    store->setRecurrenceFields(fields);
                }
            });
    return ownedBy(editor, owner);
}

void RootTaskDetailHost::inviteMembers() const {
    // Calling an empty `std::function` would throw. `invitesMembers()` tests the same condition,
    // so the screen can know beforehand whether this call does anything.
    if (inputs_.onInviteMembers) {
        inputs_.onInviteMembers();
    }
}

void RootTaskDetailHost::appear() {
    // Runs each time the view appears, before the check below, because the services follow the
    // view while the lifecycle starts only once.
    attachmentServices_->appear();
    // The handle is never reset, so it also marks that the start has happened: a second `appear()`
    // stops here even if the first run has ended.
    if (lifecycle_) {
        return;
    }
    const std::weak_ptr<TaskDetailStore> weak = store_;
    // The task captures the navigator, the route and the store but not the host, so it does not
    // depend on the host's members after this call.
    lifecycle_ = runtime::spawn([navigator = QPointer(inputs_.stores.navigator), route = route(),
                                 weak]() -> QCoro::Task<void> {
        const auto store = weak.lock();
        if (!navigator || !store) {
            co_return;
        }
        // The store's address passed here is the one `disappear()` passes later, so it must come
        // from the same `store_`.
        auto starting = navigator->startTaskDetail(
            route, store.get(), &finishTextEditing,
            [weak]() -> QCoro::Task<void> {
                // Weak, unlike the leave below: starting is skipped if the store has gone. Once
                // locked, `held` keeps it until the start is done.
                if (const auto held = weak.lock()) {
                    co_await held->start();
                }
            },
            // Held until it ran: the leave commits the drafts even when the view went first.
            [store]() -> QCoro::Task<void> { co_await store->leave(); });
        co_await std::move(starting);
    });
}

void RootTaskDetailHost::disappear() {
    // The attachment services hear of it before the navigator does, whose leave may commit the
    // drafts.
    attachmentServices_->disappear();
    if (inputs_.stores.navigator != nullptr) {
        inputs_.stores.navigator->taskDetailDidDisappear(store_.get());
    }
}

l10n::AppLocale RootTaskDetailHost::noticeLocale() const {
    // Falls back to the fixed language and not to `locale_`, which belongs to the view; notices
    // have their own way of choosing a language.
    if (inputs_.stores.displaySettings == nullptr) {
        return l10n::fallback;
    }
    const std::vector<std::string> languages = ui::systemPreferredLanguages();
    // The views point into the strings of `languages`, so that vector must stay a named local
    // until `resolvedLocale` has returned.
    const std::vector<std::string_view> views(languages.begin(), languages.end());
    return inputs_.stores.displaySettings->resolvedLocale(views);
}

void RootTaskDetailHost::showNotice(const std::optional<std::string>& message, bool error) const {
    // No message means the copy had no text for the key; without a notice store there is nowhere
    // to show one. Either way the call ends silently.
    if (!message || inputs_.stores.notices == nullptr) {
        return;
    }
    // The language is resolved again for the dismiss label, by the same rule the callers used for
    // the message.
    inputs_.stores.notices->show(*message, l10n::AppShell::Support::dismissLabel(noticeLocale()),
                                 error ? ui::NoticeTone::error : ui::NoticeTone::normal,
                                 kTaskDetailNoticeMilliseconds,
                                 std::string(ui::AppShellIdentifiers::taskDetailNotice));
}

// A key no notice has is the caller's fault: nothing shows.
void RootTaskDetailHost::notice(const app_composition::TaskDetailNotice& notice) const {
    showNotice(ui::TaskDetailCopy::notice(notice.key, noticeLocale()), notice.isError);
}

void RootTaskDetailHost::limitPrompt(
    const app_composition::TaskAttachmentLimitPrompt& prompt) const {
    showNotice(rootLimitPromptMessage(prompt, noticeLocale()), true);
}

void RootTaskDetailHost::previewFailure(const std::exception_ptr& error) const {
    showNotice(rootPreviewFailureMessage(error, noticeLocale()), true);
}

// The task list, both routes and a guarded navigator are captured by value. The host may be
// destroyed while the return runs, so the task must not use `this`.
void RootTaskDetailHost::returnToList(const app_logic::TaskListRoute& listRoute) {
    // Nobody keeps or cancels it: the navigator finishes the return whatever the host does.
    runtime::spawn([navigator = QPointer(inputs_.stores.navigator),
                    taskList = inputs_.stores.taskList, listRoute,
                    route = route()]() -> QCoro::Task<void> {
        if (!navigator) {
            co_return;
        }
        // The navigator is given the applying step as a function and decides when to run it, so
        // the list's route is not applied before this call.
        auto returning = navigator->returnFromTaskDetail(
            listRoute, route, [taskList](app_logic::TaskListRoute selected) -> QCoro::Task<void> {
                // `selected` is a by-value parameter and so lives in the coroutine's own frame,
                // which makes moving it on fine whatever the navigator does with its own route.
                auto applying = taskList->applyRoute(std::move(selected));
                co_await std::move(applying);
            });
        co_await std::move(returning);
    });
}

}  // namespace quorla::app
