// A change of one row of the shown list alone (a deleted task, one task read anew, a new task),
// taken into the pages in place: a long list pays for that row, not for every row made, kept and
// compared again. Any other change renders the pages anew.
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"

namespace quorla::app {

bool RootTaskListHost::renderShownRowChange() {
    using Kind = app_composition::TaskListShownRowChange::Kind;
    const app_composition::TaskListStore& store = *stores_.taskList;
    const std::optional<app_composition::TaskListShownRowChange>& change = store.shownRowChange();
    const std::optional<domain::ListId> listID = store.selectedListID();
    // The pages must be as the last rendering made them, short of this change: the store moves
    // its pages' revision on once for it.
    if (!change || holdingRender_ || pagesStale_ || sectionsStale_ || !listID ||
        listID != pagesListID_ || !pagesRevision_ ||
        store.listPagesRevision() - *pagesRevision_ > 1 || !rowCache_.keeps(rowSurroundings())) {
        return false;
    }
    // A page that is no longer ready shows its state instead.
    const auto state = store.listPageStates().find(*listID);
    const auto page = listPages_.find(*listID);
    if (state == store.listPageStates().end() ||
        !std::holds_alternative<app_composition::TaskListPageState::Ready>(
            store.shownPageState(state->second).value) ||
        page == listPages_.end() || page->second.state) {
        return false;
    }
    const ui::TaskListRows& shown = page->second.tasks;
    const std::vector<std::shared_ptr<const domain::Task>>& tasks = store.sharedTasks();
    const std::size_t at = change->index;
    // The rows before and after the change differ by the one it names, at its place.
    const auto named = [&] {
        switch (change->kind) {
            case Kind::removed:
                return shown.size() == tasks.size() + 1 && at < shown.size() &&
                       shown[at].taskID == change->taskID;
            case Kind::changed:
                return shown.size() == tasks.size() && at < shown.size() &&
                       shown[at].taskID == change->taskID;
            case Kind::inserted:
                return shown.size() + 1 == tasks.size() && at < tasks.size() &&
                       tasks[at]->id == change->taskID;
        }
        return false;
    }();
    if (!named) {
        return false;
    }
    ui::TaskListRows& kept = page->second.tasks;
    ui::TaskListRowChange::Kind kind = ui::TaskListRowChange::Kind::changed;
    switch (change->kind) {
        case Kind::removed:
            kept.erase(at);
            rowCache_.drop(change->taskID);
            kind = ui::TaskListRowChange::Kind::removed;
            break;
        case Kind::changed:
            kept.edit()[at] = rows(std::vector{tasks[at]}, std::nullopt).front();
            break;
        case Kind::inserted:
            kept.insert(at, rows(std::vector{tasks[at]}, std::nullopt).front());
            kind = ui::TaskListRowChange::Kind::inserted;
            break;
    }
    pagesRevision_ = store.listPagesRevision();
    pagesChange_ = ui::TaskListRowChange{.kind = kind, .listID = *listID, .index = at};
    syncBackgroundImage();
    publish();
    return true;
}

}  // namespace quorla::app
