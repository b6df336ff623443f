// The screen model's row menus: both menus' entries, the menu dialog and its submenus, the
// delete confirmation and the selection bar's buttons.
#include <algorithm>
#include <utility>

#include <QPointer>
#include <QVariantMap>

#include "Runtime/CancellationError.h"
#include "UI/Environment/CatalogTranslate.h"
#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/TaskList/TaskListMenuIdentity.h"
#include "UI/TaskList/TaskListScreenLogic.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::ui {

namespace {

// A submenu opens this long after the dialog before it closed, so that one has gone first.
constexpr double kSubmenuDelayMilliseconds = 450;

// Goes one level deep at most: the call for the children passes `withChildren` false, so anything
// nested below a child is left out. The order of `actions` is kept, and an empty list gives an
// empty result.
QVariantList rowMenuEntries(const std::vector<TaskListMenuAction>& actions, bool withChildren) {
    QVariantList entries;
    for (const TaskListMenuAction& action : actions) {
        QVariantMap entry{
            {QStringLiteral("id"), QString::fromStdString(action.id)},
            {QStringLiteral("label"), QString::fromStdString(action.label)},
            {QStringLiteral("destructive"), action.destructive},
            {QStringLiteral("identifier"),
             QString::fromStdString(TaskListIdentifiers::menuItem(action.id))},
        };
        // A leaf gets the key too, with an empty list. Without `withChildren` the key is absent.
        if (withChildren) {
            entry.insert(QStringLiteral("children"), rowMenuEntries(action.children, false));
        }
        entries.append(entry);
    }
    return entries;
}

// The entry of `actions` with the identity of `id`, or null.
const TaskListMenuAction* rowMenuEntry(const std::vector<TaskListMenuAction>& actions,
                                       const QString& id) {
    // Both sides go through TaskListMenuIdentity, so ids are matched by that identity and not as
    // raw strings. With duplicates the first match wins. The result points into `actions`, so a
    // caller must copy the entry before doing anything that may replace that vector.
    const TaskListMenuIdentity wanted = TaskListMenuIdentity::of(id.toStdString());
    const auto found = std::ranges::find_if(actions, [&](const TaskListMenuAction& action) {
        return TaskListMenuIdentity::of(action.id) == wanted;
    });
    return found != actions.end() ? &*found : nullptr;
}

}  // namespace

// The entries are built from the inputs as they are at this call; a menu already built keeps its
// entries when `setInputs` runs later. Without a batch selection in the inputs, `select` stays
// empty.
std::vector<TaskListMenuAction> TaskListScreenModel::menuActions(const std::string& taskID,
                                                                 l10n::AppLocale locale) const {
    std::optional<TaskListMenuAction> select;
    if (inputs_.batchSelection) {
        select = TaskListMenuAction{
            .id = "select",
            .label = catalogTranslateFunction(locale)("taskList.selection.select", {}),
            .destructive = false,
            .children = {},
            // After the menu has finished with the click that chose it.
            .perform =
                [model = QPointer<const TaskListScreenModel>(this), taskID] {
                    // By the time this runs the model may be gone, which leaves the QPointer null,
                    // or new inputs may have dropped the batch selection. Both are therefore
                    // checked again here, and `onBegin` is the one the inputs hold then.
                    runtime::spawn([model, taskID]() -> QCoro::Task<void> {
                        if (model && model->inputs_.batchSelection &&
                            model->inputs_.batchSelection->onBegin) {
                            model->inputs_.batchSelection->onBegin(taskID);
                        }
                        co_return;
                    });
                },
        };
    }
    return TaskListScreenLogic::menuActions(taskID, selecting(), inputs_.menu, select);
}

QVariantList TaskListScreenModel::contextMenu(const QString& taskID, l10n::AppLocale locale) {
    // One context menu is remembered at a time: building one for task B makes a later choice made
    // for task A do nothing.
    contextMenuTaskID_ = taskID.toStdString();
    contextMenu_ = menuActions(contextMenuTaskID_, locale);
    return rowMenuEntries(contextMenu_, true);
}

void TaskListScreenModel::chooseContextMenuEntry(const QString& taskID, const QStringList& path,
                                                 UIPresentationAnchor* anchor,
                                                 UIPresentationAnchor* shareAnchor) {
    // Must come before `path.front()`, which needs a non-empty list. The limit of two matches the
    // depth that `rowMenuEntries` gives to the view.
    if (taskID.toStdString() != contextMenuTaskID_ || path.isEmpty() || path.size() > 2) {
        return;
    }
    const TaskListMenuAction* entry = rowMenuEntry(contextMenu_, path.front());
    // For a path of {"a", "b"}, "a" is looked up in the kept menu and "b" among the children of
    // "a". If either is missing, `entry` ends up null.
    if (entry != nullptr && path.size() == 2) {
        entry = rowMenuEntry(entry->children, path.back());
    }
    // A submenu's id alone names a group, not an action, so a path that stops there runs nothing.
    if (entry == nullptr || (path.size() == 1 && entry->isSubmenu())) {
        return;
    }
    // Running it may build the next context menu over this one.
    const TaskListMenuAction chosen = *entry;
    // The task ID goes by reference to a member that `contextMenu` overwrites, so
    // `chooseMenuEntry` must be done with it before it runs the action.
    chooseMenuEntry(chosen, contextMenuTaskID_, anchor, shareAnchor);
}

void TaskListScreenModel::chooseMenuEntry(const TaskListMenuAction& entry,
                                          const std::string& taskID, UIPresentationAnchor* anchor,
                                          UIPresentationAnchor* shareAnchor) {
    // The logic decides which steps apply and this method carries them out in a fixed order.
    // `shareAnchor` is dereferenced below on the strength of `capturesShareAnchor` alone, so that
    // flag must stay tied to the second argument being true.
    const TaskListScreenLogic::EntrySteps steps =
        TaskListScreenLogic::performEntry(entry, shareAnchor != nullptr);
    // Comes before the action, so the share anchor already holds the row's place when the action
    // runs.
    if (steps.capturesShareAnchor) {
        shareAnchor->captureFrom(anchor);
    }
    if (steps.confirmsDeletion) {
        setDeletingTaskID(taskID);
    }
    if (steps.performs && entry.perform) {
        // The copy keeps the callable alive through its own run, even if the action replaces the
        // menu that `entry` came from.
        const std::function<void()> perform = entry.perform;
        perform();
    }
}

void TaskListScreenModel::openRowMenu(const QString& taskID, const QString& title,
                                      const QString& tab, l10n::AppLocale locale) {
    // A key that names no tab opens nothing.
    if (const std::optional<TaskListTab> rowTab = TaskListTab::fromKey(tab.toStdString())) {
        openRowMenu(taskID.toStdString(), title.toStdString(), *rowTab, locale);
    }
}

void TaskListScreenModel::openRowMenu(const std::string& taskID, const std::string& title,
                                      const TaskListTab& tab, l10n::AppLocale locale) {
    std::vector<TaskListMenuAction> actions = menuActions(taskID, locale);
    // All five values are set in one change, so the effects and signals that follow it see the new
    // entries, title and row together.
    changing([&] {
        viewState_.menuTab = tab;
        viewState_.menuTaskID = taskID;
        viewState_.accessibleMenu = std::move(actions);
        viewState_.accessibleMenuTitle = title;
        viewState_.menuPresented = true;
    });
}

void TaskListScreenModel::chooseDialogEntry(const QString& taskID, const QString& id,
                                            UIPresentationAnchor* anchor,
                                            UIPresentationAnchor* shareAnchor) {
    const TaskListMenuAction* entry = rowMenuEntry(viewState_.accessibleMenu, id);
    if (entry == nullptr) {
        return;
    }
    // `entry` points into `accessibleMenu`, which the chosen action may replace by opening another
    // menu.
    const TaskListMenuAction chosen = *entry;
    if (TaskListScreenLogic::dialogEntry(chosen, shareAnchor != nullptr).opensSubmenu) {
        // Opens nothing yet. The closing of the dialog makes `followMenuPresented` pick this up,
        // so the choice has to arrive before the close is written.
        viewState_.nextMenu = chosen;
        return;
    }
    chooseMenuEntry(chosen, taskID.toStdString(), anchor, shareAnchor);
}

bool TaskListScreenModel::dialogPresented(const QString& taskID, const QString& tab) const {
    const std::optional<TaskListTab> rowTab = TaskListTab::fromKey(tab.toStdString());
    return rowTab && dialogPresented(taskID.toStdString(), *rowTab);
}

void TaskListScreenModel::writeDialogPresented(const QString& taskID, const QString& tab,
                                               bool value) {
    if (const std::optional<TaskListTab> rowTab = TaskListTab::fromKey(tab.toStdString())) {
        writeDialogPresented(taskID.toStdString(), *rowTab, value);
    }
}

bool TaskListScreenModel::dialogPresented(const std::string& taskID, const TaskListTab& tab) const {
    // Task and tab are both passed, so rows of one task on two tabs are told apart.
    return TaskListScreenLogic::rowMenuPresented(viewState_.menuPresented, viewState_.menuTaskID,
                                                 viewState_.menuTab, taskID, tab);
}

void TaskListScreenModel::writeDialogPresented(const std::string& taskID, const TaskListTab& tab,
                                               bool value) {
    // What is stored is the logic's answer, not `value` itself: the write is weighed against the
    // row the menu belongs to.
    setMenuPresented(TaskListScreenLogic::menuPresentedAfterRowWrite(
        viewState_.menuPresented, viewState_.menuTaskID, viewState_.menuTab, taskID, tab, value));
}

QString TaskListScreenModel::accessibleMenuTitle() const {
    return QString::fromStdString(viewState_.accessibleMenuTitle);
}

QVariantList TaskListScreenModel::accessibleMenuEntries() const {
    // The children stay in `viewState_`, where `chooseDialogEntry` takes them from when a submenu
    // is chosen.
    return rowMenuEntries(viewState_.accessibleMenu, false);
}

void TaskListScreenModel::followMenuPresented() {
    // Any change of `menuPresented` ends a running wait. If another row's menu opens 200 ms after
    // the close, the waiting submenu is dropped for good, since `nextMenu` was emptied when the
    // wait began.
    if (submenuTask_) {
        submenuTask_->cancel();
        submenuTask_.reset();
    }
    // While the dialog is still up, `nextMenu` is left in place for the close to find.
    if (viewState_.menuPresented || !viewState_.nextMenu) {
        return;
    }
    // Taken out before the wait, so a later close does not open the same submenu again.
    TaskListMenuAction submenu = std::move(*viewState_.nextMenu);
    viewState_.nextMenu.reset();
    submenuTask_ =
        runtime::spawn([model = QPointer(this), clock = clock_, submenu = std::move(submenu)](
                           runtime::CancellationToken token) -> QCoro::Task<void> {
            try {
                // `sleep` takes a point in time, not a duration: at 10000 on the clock it wakes at
                // 10450. The clock is captured on its own, so the wait does not reach through the
                // model.
                co_await clock->sleep(clock->nowMilliseconds() + kSubmenuDelayMilliseconds, token);
            } catch (const runtime::CancellationError&) {
                co_return;
            }
            // The model may have been destroyed during the wait, and a cancellation may come after
            // the sleep has ended but before this line runs.
            if (model != nullptr && !token.isCancelled()) {
                // Has to stay the last step: presenting changes `menuPresented`, and
                // `followMenuPresented` then cancels and drops the handle of this very task.
                model->presentSubmenu(submenu);
            }
        });
}

void TaskListScreenModel::presentSubmenu(const TaskListMenuAction& submenu) {
    // The first dialog's row and tab stay: the submenu opens at the same row.
    changing([&] {
        // From here on `chooseDialogEntry` looks ids up among the children, no longer among the
        // first dialog's entries.
        viewState_.accessibleMenu = submenu.children;
        viewState_.accessibleMenuTitle = submenu.label;
        viewState_.menuPresented = true;
    });
}

void TaskListScreenModel::requestDelete(const QString& taskID) {
    // Deletes nothing by itself. A second request replaces the task that was waiting.
    setDeletingTaskID(taskID.toStdString());
}

void TaskListScreenModel::confirmDelete() {
    // A copy, so the ID stays valid if `onDelete` leads to a change of the view state.
    std::optional<std::string> taskID = viewState_.deletingTaskID;
    if (taskID && inputs_.onDelete) {
        inputs_.onDelete(*taskID);
    }
    // Cleared even when the host gave no `onDelete`. A confirmation after this finds no task and
    // deletes nothing.
    setDeletingTaskID(std::nullopt);
}

void TaskListScreenModel::cancelDelete() {
    setDeletingTaskID(std::nullopt);
}

QString TaskListScreenModel::deletingTaskIDText() const {
    return QString::fromStdString(viewState_.deletingTaskID.value_or(std::string()));
}

int TaskListScreenModel::selectedCount() const {
    // The selection is held in the host's inputs, so the count follows `setInputs`; without a
    // batch selection it is 0.
    return inputs_.batchSelection
               ? static_cast<int>(inputs_.batchSelection->state.selectedTaskIDs.size())
               : 0;
}

bool TaskListScreenModel::selectionSaving() const {
    return inputs_.batchSelection && inputs_.batchSelection->saving;
}

void TaskListScreenModel::chooseSelectionAssignees() const {
    // The callback is tested as well, because calling an empty std::function throws.
    if (inputs_.batchSelection && inputs_.batchSelection->onAssignees) {
        inputs_.batchSelection->onAssignees();
    }
}

void TaskListScreenModel::endSelection() const {
    // The model's own state is left as it is: `selecting` and the count change when the host sets
    // new inputs.
    if (inputs_.batchSelection && inputs_.batchSelection->onEnd) {
        inputs_.batchSelection->onEnd();
    }
}

}  // namespace quorla::ui
