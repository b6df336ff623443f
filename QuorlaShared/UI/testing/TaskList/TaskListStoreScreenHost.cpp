/*
 * Feeds a task list screen model from a real task list store and sends the screen's actions back
 * to that store. The store's change signals lead to `render`, which builds a complete set of
 * inputs and hands it to the model, so no state is patched between changes. Actions return by two
 * paths: plain calls go straight to the store through a guarded pointer, while those that give a
 * coroutine go through `run`. A change made by either path shows on the screen once the store
 * announces it. Navigation ends here, in a list of routes that tests read.
 */
#include "UI/testing/TaskList/TaskListStoreScreenHost.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/TaskList/TaskListRowLogic.h"
#include "L10n/Runtime/AppLocale.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Environment/CatalogTranslate.h"

namespace quorla::ui::testing {

TaskListStoreScreenHost::TaskListStoreScreenHost(app_composition::TaskListStore& store,
                                                 std::function<double()> nowMilliseconds)
    : store_(store), nowMilliseconds_(std::move(nowMilliseconds)) {
    // Made before the connections below, because `render` uses `screen_` without a check. `inputs`
    // already reads the store and the time source here, so both members must be set by then.
    screen_ =
        std::make_unique<TaskListScreenModel>(inputs(), std::make_shared<runtime::FakeClock>());
    using Store = app_composition::TaskListStore;
    // A store change that emits several of these signals rebuilds the inputs once per signal. A
    // new store signal that affects the screen has to be added here, or the screen keeps its old
    // values until another one fires.
    for (const auto signal : {&Store::selectionChanged, &Store::tasksChanged,
                              &Store::workspacesChanged, &Store::listPageStatesChanged,
                              &Store::composerDraftChanged, &Store::composerDestinationChanged,
                              &Store::updatingTaskIDChanged, &Store::completingListTasksChanged,
                              &Store::rowMotionActiveChanged, &Store::reorderingChanged}) {
        connect(&store_, signal, this, &TaskListStoreScreenHost::render);
    }
}

TaskListStoreScreenHost::~TaskListStoreScreenHost() = default;

void TaskListStoreScreenHost::render() {
    screen_->setInputs(inputs());
}

void TaskListStoreScreenHost::run(
    std::function<QCoro::Task<void>(app_composition::TaskListStore&)> work) {
    // The pointer is tested when the coroutine starts, not when `run` is called, so work queued
    // for a store that has since gone does nothing.
    runtime::spawn([store = QPointer(&store_), work = std::move(work)]() -> QCoro::Task<void> {
        if (store) {
            co_await work(*store);
        }
    });
}

TaskListRowViewData TaskListStoreScreenHost::row(const domain::Task& task) const {
    // The time comes from the injected source and the locale is fixed to English, so due texts do
    // not depend on the machine's clock or language.
    const app_logic::TaskListRowPresentation presentation =
        app_logic::TaskListRowLogic::presentation(task, {},
                                                  {.deviceTimeZone = store_.deviceTimeZone(),
                                                   .locale = "en",
                                                   .nowMilliseconds = nowMilliseconds_()},
                                                  catalogTranslateFunction(l10n::AppLocale::en));
    TaskListRowViewData made;
    made.taskID = task.id;
    made.title = presentation.title;
    made.completed = presentation.completed;
    made.pinned = presentation.pinned;
    if (presentation.due) {
        // Only the signal tone is carried over as such; any other tone becomes muted. A task
        // without a due presentation leaves `due` unset.
        made.due = TaskListRowDue{presentation.due->text,
                                  presentation.due->tone == app_logic::TaskListDueTone::signal
                                      ? TaskListRowDueTone::signal
                                      : TaskListRowDueTone::muted};
    }
    made.recurrence = presentation.recurrence;
    // Not tied to this task: while the store is updating any one task, every row built here is
    // marked busy.
    made.completionBusy = store_.updatingTaskID().has_value();
    return made;
}

TaskListComposerMetadata TaskListStoreScreenHost::composerMetadata() const {
    // The callbacks below are kept in the screen's inputs and may be called after the store is
    // gone, so they hold a guarded pointer and test it instead of using `store_`.
    const QPointer<app_composition::TaskListStore> store(&store_);
    TaskListComposerMetadata metadata;
    metadata.isExpanded = store_.composer().isFocused;
    const std::optional<domain::List> chosen = store_.composerList();
    for (const domain::List& list : store_.availableLists()) {
        // With no composer list chosen, no entry is selected.
        metadata.lists.push_back({.id = list.id.value,
                                  .label = list.name.value,
                                  .selected = chosen && chosen->id == list.id});
    }
    metadata.onSelectList = [store](const std::string& listID) {
        if (store) {
            store->selectComposerList(listID);
        }
    };
    metadata.dueLabel = store_.composerDueLabel(catalogTranslateFunction(l10n::AppLocale::en));
    metadata.dueAccessibilityLabel = store_.composerDueAccessibilityLabel();
    metadata.dueOptions = store_.composerDueOptions();
    metadata.scheduleFields = store_.composerScheduleFields();
    metadata.today = store_.composerScheduleToday();
    std::int64_t palette = 0;
    for (const app_logic::TaskRowAssigneeCandidate& candidate :
         store_.composerAssigneeCandidates()) {
        // The palette number follows the candidate's place in the store's order: three candidates
        // get 0, 1 and 2. A candidate without a display name is shown by its id.
        metadata.assignees.push_back({.userID = candidate.id,
                                      .name = candidate.displayName.value_or(candidate.id.value),
                                      .avatar = {TaskListAvatarData::Emoji{"🙂", palette++}},
                                      .selected = candidate.selected});
    }
    // Before the store is ready there is no user to name, and `currentUserID` keeps its default.
    if (const local_db::LocalReadyTaskListState* ready = store_.ready(); ready != nullptr) {
        metadata.currentUserID = ready->user.id;
    }
    metadata.onSelectDue = [store](app_logic::ComposerQuickDueDay day) {
        if (store) {
            store->selectComposerDue(day);
        }
    };
    metadata.onSelectDay = [store](const app_logic::TaskScheduleDay& day) {
        if (store) {
            store->selectComposerDay(day);
        }
    };
    metadata.onSelectSchedule = [store](const app_logic::TaskScheduleFormFields& fields) {
        if (store) {
            store->selectComposerSchedule(fields);
        }
    };
    metadata.onClearDue = [store] {
        if (store) {
            store->clearComposerDue();
        }
    };
    metadata.onToggleAssignee = [store](const std::string& userID) {
        if (store) {
            store->toggleComposerAssignee(userID);
        }
    };
    metadata.onClearAssignees = [store] {
        if (store) {
            store->clearComposerAssignees();
        }
    };
    return metadata;
}

TaskListScreenInputs TaskListStoreScreenHost::inputs() {
    TaskListScreenInputs made;
    const std::optional<domain::ListId> selected = store_.selectedListID();
    // Until the store is ready the screen gets no lists, though the composer and the callbacks
    // below are still filled in.
    if (const local_db::LocalReadyTaskListState* ready = store_.ready(); ready != nullptr) {
        for (const domain::List& list : app_logic::ListManagerLogic::orderedLists(ready->lists)) {
            made.lists.push_back(
                {.id = list.id.value, .label = list.name.value, .selected = list.id == selected});
        }
    }
    // At most one page is made, for the selected list. Without a selected list `listPages` stays
    // empty.
    if (selected) {
        TaskListPageData page;
        const auto found = store_.listPageStates().find(*selected);
        // A list with no recorded state yet gives null, which leaves the page in its default
        // state, as does any state other than loading or error.
        const auto* shown = found == store_.listPageStates().end()
                                ? nullptr
                                : &store_.shownPageState(found->second).value;
        if (shown != nullptr &&
            std::holds_alternative<app_logic::AccountTaskQueryState::Loading>(*shown)) {
            page.state = AppStateVariant::loading;
        } else if (shown != nullptr &&
                   std::holds_alternative<app_logic::AccountTaskQueryState::Error>(*shown)) {
            page.state = AppStateVariant::error;
        }
        // Rows are added whatever the state, so a loading or failed page still carries the tasks
        // the store holds.
        for (const domain::Task& task : store_.tasks()) {
            page.tasks.edit().push_back(row(task));
        }
        for (const auto& [taskID, completing] : store_.completingListTasks()) {
            // Just the ids matter here; the value stored beside them is not used.
            page.retainedCompletionTaskIDs.insert(taskID);
        }
        made.listPages.emplace(*selected, std::move(page));
    }
    const QPointer<app_composition::TaskListStore> store(&store_);
    // The text goes out with its setter: typing calls the store, and the store's signal then
    // brings the new text back through `render`.
    made.composerText = {store_.composer().text, [store](const std::string& text) {
                             if (store) {
                                 store->changeComposerText(text);
                             }
                         }};
    made.composerFocused =
        TaskListComposerFocusBinding{store_.composer().isFocused, [store](bool focused) {
                                         if (store) {
                                             store->changeComposerFocus(focused);
                                         }
                                     }};
    made.composerMetadata = composerMetadata();
    // An unavailable composer is presented as one that is already creating.
    made.creating = store_.creating() || !store_.composerAvailable();
    made.onSubmit = [this] { run([](auto& store) { return store.submit(); }); };
    // These callbacks capture the host itself, which owns the screen model they are handed to. The
    // inner lambda copies the id because its work starts after this callback has returned.
    made.onToggleCompletion = [this](const std::string& taskID) {
        run([taskID](auto& store) { return store.toggleCompletion(taskID); });
    };
    made.reordering = store_.reordering();
    made.onReorder = [this](const std::vector<std::string>& ordered, const std::string& moved) {
        run([ordered, moved](auto& store) -> QCoro::Task<void> {
            co_await store.reorder(ordered, moved);
        });
    };
    made.onDelete = [this](const std::string& taskID) {
        run([taskID](auto& store) { return store.deleteTask(taskID); });
    };
    made.todaySelected =
        std::holds_alternative<app_logic::TaskListRoute::Today>(store_.selection());
    made.onSelectList = [this](const std::string& listID) {
        run([listID](auto& store) { return store.selectList(listID); });
    };
    // Selecting Today is a plain call that runs at once, unlike `onSelectList`, whose work is
    // spawned.
    made.onSelectToday = [store] {
        if (store) {
            store->selectToday();
        }
    };
    // The route is only recorded, in the order of the calls; the screen stays where it is.
    made.onNavigate = [this](const app_logic::Route& route) { routes_.push_back(route); };
    return made;
}

}  // namespace quorla::ui::testing
