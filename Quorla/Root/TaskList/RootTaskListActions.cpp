// What the screen's callbacks do. Immediate ones call the store or the navigator and return;
// the others start the store's operation in a task of their own that nobody keeps or cancels:
// its failures reach the user as the store's notices, which the host relays.
#include <utility>

#include <QPointer>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Quorla/Root/TaskList/RootTaskListStoreTask.h"
#include "Quorla/Root/TaskList/RootTaskRowMenu.h"
#include "Runtime/TaskHandle.h"
#include "UI/Navigation/AppNavigator.h"

namespace quorla::app {
namespace {

using app_composition::TaskListStore;
using app_logic::TaskListRoute;

// Turns a column's tab into the store's selection: a Today tab gives Today, a tab for list "a"
// gives List{"a"}. The list ID is dereferenced without a check, so a tab that is not Today has to
// carry one.
TaskListRoute::Selection selectionOf(const ui::TaskListTab& tab) {
    if (tab.isToday()) {
        return TaskListRoute::Today{};
    }
    return TaskListRoute::List{tab.listID->value};
}

}  // namespace

void RootTaskListHost::openTask(const QString& taskID) {
    if (const auto& open = inputs().onOpenTask) {
        open(taskID.toStdString());
    }
}

void RootTaskListHost::toggleCompletion(const QString& taskID) {
    if (const auto& toggle = inputs().onToggleCompletion) {
        toggle(taskID.toStdString());
    }
}

// Runs at the end of screenInputs, so the callbacks are made anew at each publishing. They hold
// the store, navigator and host as QPointers, because a callback may be kept by the screen after
// one of these objects is gone; it then does nothing.
void RootTaskListHost::installActions(ui::TaskListScreenInputs& made) {
    const QPointer<TaskListStore> store(stores_.taskList);
    const QPointer<ui::AppNavigator> navigator(stores_.navigator);
    const QPointer<RootTaskListHost> self(this);
    // This pointer leads into the store's state and is read during this call alone. The workspace
    // ID is copied out of it for the scroll callback, and no callback captures the pointer itself.
    const local_db::LocalReadyTaskListState* ready = stores_.taskList->ready();
    // What this rendering shows; a callback fired before the next one uses it.
    const std::optional<domain::WorkspaceId> renderedWorkspace =
        ready != nullptr ? std::optional(ready->workspace.id) : std::nullopt;

    made.onNavigate = [navigator](const app_logic::Route& route) {
        if (navigator) {
            navigator->navigate(route);
        }
    };
    made.onSubmit = [self, navigator]() {
        // The checks sit inside the spawned task, directly before the submit. A press on list A is
        // dropped if the navigator already names list B, or if the store still shows another list
        // than the route, so the draft is not submitted to a list the user has left.
        runtime::spawn([self, navigator]() -> QCoro::Task<void> {
            // The window may have moved on, or the store not yet caught up, since the press.
            if (!self || !navigator || navigator->state().taskList != self->route() ||
                !self->storeShowsRoute()) {
                co_return;
            }
            co_await self->stores_.taskList->submit();
        });
    };
    made.onOpenTask = [store, navigator](const std::string& taskID) {
        if (!store || !navigator) {
            return;
        }
        // The task's list is looked up at the press, so the route names the list that the store
        // holds for the task at that moment. A task the store cannot place, or a store that is not
        // ready, opens nothing.
        const std::optional<domain::ListId> listID = store->taskListID(taskID);
        const local_db::LocalReadyTaskListState* shown = store->ready();
        if (!listID || shown == nullptr) {
            return;
        }
        navigator->navigate(app_logic::Route{app_logic::TaskRoute{
            .taskId = taskID,
            .listId = listID->value,
            .workspaceId = shown->workspace.id.value,
            .commentId = std::nullopt,
        }});
    };
    made.onToggleCompletion = [store](const std::string& taskID) {
        // The ID is copied into the operation, since the reference parameter ends with the
        // callback while the operation may still be running.
        startOnStore(store,
                     [taskID](TaskListStore& held) { return held.toggleCompletion(taskID); });
    };
    made.onReorder = [store](const std::vector<std::string>& orderedTaskIDs,
                             const std::string& movedTaskID) {
        // Both the new order and the moved task are copied, for the same reason as above. The
        // lambda is a coroutine with an explicit Task<void>, which awaits the reorder and passes
        // on no result.
        startOnStore(store,
                     [orderedTaskIDs, movedTaskID](TaskListStore& held) -> QCoro::Task<void> {
                         co_await held.reorder(orderedTaskIDs, movedTaskID);
                     });
    };
    made.onDelete = [store](const std::string& taskID) {
        startOnStore(store, [taskID](TaskListStore& held) { return held.deleteTask(taskID); });
    };
    made.onAIExtraction = [self] {
        if (self) {
            self->startAIExtraction();
        }
    };
    made.onRetry = [store] {
        startOnStore(store, [](TaskListStore& held) { return held.retry(); });
    };
    // The row menu is built when it is asked for, from the store as it is then, but with the
    // translation and the invite callback of this rendering. Without a store the menu is empty.
    made.menu = [store, translate = translate(),
                 onInviteMembers = inputs_.onInviteMembers](const std::string& taskID) {
        if (!store) {
            return std::vector<ui::TaskListMenuAction>{};
        }
        return rootTaskRowMenu(*store, taskID, translate, onInviteMembers);
    };
    made.onFirstVisibleTaskChange = [store, renderedWorkspace](const ui::TaskListTab& tab,
                                                               const domain::TaskId& taskID) {
        // A late scroll report after a switch from workspace 1 to 2 is still filed under 1, where
        // its row came from. With no workspace ready at rendering, nothing is remembered.
        if (store && renderedWorkspace) {
            store->rememberFirstVisibleTask(taskID, selectionOf(tab), *renderedWorkspace);
        }
    };

    // The state and the saving flag are copies taken now. They stay current because the store's
    // signals for both lead to a new rendering.
    made.batchSelection = ui::TaskListBatchSelectionData{
        .state = stores_.taskList->batchSelection(),
        .saving = stores_.taskList->savingBatchAssignees(),
        .onBegin =
            [store](const std::string& taskID) {
                if (store) {
                    store->beginBatchSelection(taskID);
                }
            },
        .onToggle =
            [store](const std::string& taskID) {
                if (store) {
                    store->toggleBatchSelection(taskID);
                }
            },
        .onEnd =
            [store] {
                if (store) {
                    store->endBatchSelection();
                }
            },
        .onAssignees =
            [store, self] {
                // The tasks are taken from the store at the press and kept by the host as view
                // state, which also renders the screen again.
                if (store && self) {
                    self->setBatchAssigneeTasks(store->batchAssigneeTasks());
                }
            },
    };

    // Stays empty while no confirmation is pending. A pending one with 3 completed tasks gives 3.
    std::optional<std::int64_t> confirmationCount;
    if (const auto& confirmation = stores_.taskList->reopenAllConfirmation()) {
        confirmationCount = confirmation->completedCount;
    }
    made.reopenAll = ui::TaskListReopenAllAction{
        .busy = stores_.taskList->reopeningAll(),
        .confirmationCount = confirmationCount,
        .onRequest =
            [store](const std::string& listID) {
                startOnStore(
                    store, [listID](TaskListStore& held) { return held.prepareReopenAll(listID); });
            },
        .onCancel =
            [store] {
                if (store) {
                    store->cancelReopenAll();
                }
            },
        .onConfirm =
            [store] {
                startOnStore(store, [](TaskListStore& held) { return held.confirmReopenAll(); });
            },
    };

    made.onColumnLayoutChange = [store](bool usesColumns) {
        if (store) {
            store->setColumnLayoutActive(usesColumns);
        }
    };
    made.onColumnVisibilityChange = [store](const ui::TaskListTab& tab, bool visible) {
        // Today is no list and has no visibility to report. The check also guards the dereference
        // of the list ID.
        if (store && !tab.isToday()) {
            store->setListColumnVisible(*tab.listID, visible);
        }
    };
    made.onColumnToggleCompletion = [store](const ui::TaskListTab& tab, const std::string& taskID) {
        // The column's own selection goes along with the task, unlike in onToggleCompletion, which
        // passes the task ID alone. It is computed before the operation starts, as the tab is a
        // reference that ends with the callback.
        startOnStore(store, [selection = selectionOf(tab), taskID](TaskListStore& held) {
            return held.toggleCompletion(taskID, selection);
        });
    };
    made.onColumnRetry = [store](const ui::TaskListTab& tab) {
        startOnStore(store, [selection = selectionOf(tab)](TaskListStore& held) {
            return held.retryColumn(selection);
        });
    };
}

}  // namespace quorla::app
