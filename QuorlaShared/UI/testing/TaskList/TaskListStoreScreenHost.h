// The task list screen over a real task list store, fed as the application's host feeds it, for
// the end-to-end tests and snapshots of the screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppLogic/Navigation/Route.h"
#include "Runtime/TaskHandle.h"
#include "UI/TaskList/TaskListScreenModel.h"

namespace quorla::ui::testing {

// Every change the store announces builds the inputs anew: the lists in their order with the
// store's selected one current, that list's page from the store's rows (texts through the
// app-shell catalogue in English, at `now`; loading or failed as the store shows it) with the rows
// whose completion animates retained, the composer's text, focus, submit and options (its lists,
// due and members, the store's members with emoji avatars), the rows' rings, their reorders (with
// the store's reordering flag) and their deletion wired to the store; a tab or Today chosen selects
// it on the store; every navigation is kept. Main thread only.
class TaskListStoreScreenHost : public QObject {
public:
    TaskListStoreScreenHost(app_composition::TaskListStore& store,
                            std::function<double()> nowMilliseconds);
    ~TaskListStoreScreenHost() override;

    [[nodiscard]] TaskListScreenModel& screen() const { return *screen_; }
    [[nodiscard]] const std::vector<app_logic::Route>& routes() const { return routes_; }

private:
    [[nodiscard]] TaskListScreenInputs inputs();
    [[nodiscard]] TaskListRowViewData row(const domain::Task& task) const;
    [[nodiscard]] TaskListComposerMetadata composerMetadata() const;
    void render();
    // Started on the next turn; it reaches the store only while the store is there.
    void run(std::function<QCoro::Task<void>(app_composition::TaskListStore&)> work);

    app_composition::TaskListStore& store_;
    std::function<double()> nowMilliseconds_;
    std::vector<app_logic::Route> routes_;
    std::unique_ptr<TaskListScreenModel> screen_;
};

}  // namespace quorla::ui::testing
