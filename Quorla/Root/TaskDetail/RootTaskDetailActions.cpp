// The task detail screen's callbacks: each runs one store operation, at once or in a task nobody
// keeps, which finds the store when it runs; failures are the store's notices.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/TaskDetail/TaskDetailCommitPoint.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailEditing.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app {
namespace {

using app_composition::TaskDetailStore;
using app_logic::TaskDetailCommitPoint;
using Weak = std::weak_ptr<TaskDetailStore>;
using Id = const std::string&;

// Starts `operation` on the store in a task of its own, unless the store is gone by then.
template <class Operation>
void startOnDetailStore(const Weak& weak, Operation operation) {
    // The handle `spawn` returns is dropped, so no caller can cancel or await the operation. The
    // lambda takes its own copy of the weak pointer and the operation itself, since the callback
    // that started it may have returned before the body gets this far.
    runtime::spawn([weak, operation = std::move(operation)]() -> QCoro::Task<void> {
        // Locked inside the task, not by the callback: waiting to run does not keep the store
        // alive. Once locked, this strong pointer stays in the coroutine's frame until the await
        // below ends, which the operation relies on because it gets only a reference.
        const auto store = weak.lock();
        if (!store) {
            co_return;
        }
        auto running = operation(*store);
        co_await std::move(running);
    });
}

// The commit at `point`, in a task.
template <class Point>
ui::ScreenCallback<> commitAt(const Weak& weak, Point at) {
    // Built once, when the actions are made, and copied into every call, so the same callback can
    // commit any number of times. `Point` is deduced from the argument: `Blur{}` gives a commit
    // point whose `value` holds the `Blur` alternative.
    const TaskDetailCommitPoint point{.value = at};
    return [weak, point] {
        startOnDetailStore(weak, [point](TaskDetailStore& store) { return store.commit(point); });
    };
}

}  // namespace

ui::TaskDetailScreenActions RootTaskDetailHost::makeActions() {
    const Weak weak = store_;
    // For store operations that return void and take no argument. They run on the caller's stack
    // and are done when the callback returns, whereas those passed to `startOnDetailStore` may
    // still be running.
    const auto direct = [weak](void (TaskDetailStore::*operation)()) {
        return ui::ScreenCallback<>([weak, operation] {
            if (const auto store = weak.lock()) {
                ((*store).*operation)();
            }
        });
    };
    // The arguments are matched by position, and many are plain callbacks of the same shape.
    // Swapping two of them can still compile and would bind a control to the wrong operation, so
    // keep the order of the constructor's parameters.
    ui::TaskDetailScreenActions actions(
        commitAt(weak, TaskDetailCommitPoint::Blur{}),
        commitAt(weak, TaskDetailCommitPoint::Blur{}),
        commitAt(weak, TaskDetailCommitPoint::Background{}),
        // The host's own disappearance does the work.
        [] {},
        [weak] {
            startOnDetailStore(weak, [](TaskDetailStore& store) { return store.toggleStatus(); });
        },
        [weak](bool pinned) {
            startOnDetailStore(
                weak, [pinned](TaskDetailStore& store) { return store.setPinned(pinned); });
        },
        [weak] { startOnDetailStore(weak, [](TaskDetailStore& store) { return store.remove(); }); },
        direct(&TaskDetailStore::returnToList),
        [weak] {
            startOnDetailStore(weak, [](TaskDetailStore& store) { return store.addSubtask(); });
        },
        direct(&TaskDetailStore::blurSubtaskInput),
        [weak](Id subtaskID) {
            // `subtaskID` arrives as a reference, but the capture copies the string; the task may
            // outlive the caller's one.
            startOnDetailStore(weak, [subtaskID](TaskDetailStore& store) {
                return store.toggleSubtask(subtaskID);
            });
        },
        [weak](Id subtaskID) {
            if (const auto store = weak.lock()) {
                // `finishTextEditing` is handed over, not called here, so it is up to the store
                // when the field in use loses its focus.
                store->beginSubtaskEditing(subtaskID, &finishTextEditing);
            }
        },
        [weak](Id subtaskID) {
            startOnDetailStore(weak, [subtaskID](TaskDetailStore& store) {
                return store.commitSubtaskEditing(subtaskID);
            });
        },
        [weak](Id subtaskID) {
            startOnDetailStore(weak, [subtaskID](TaskDetailStore& store) {
                return store.deleteSubtask(subtaskID);
            });
        },
        [weak](const std::vector<std::string>& orderedIDs, Id movedID) {
            // Both the order and the moved identifier are copied, so they still describe the same
            // move if the caller's list changes before the task runs.
            startOnDetailStore(weak, [orderedIDs, movedID](TaskDetailStore& store) {
                return store.moveSubtask(orderedIDs, movedID);
            });
        },
        // The screen awaits the answer itself.
        ui::AsyncAnswer([weak]() -> QCoro::Task<bool> {
            // The strong pointer lasts until the answer is there, so the store cannot go while the
            // comment is being added. A store already gone answers false, like a comment not
            // added.
            const auto store = weak.lock();
            if (!store) {
                co_return false;
            }
            auto adding = store->addComment();
            co_return co_await std::move(adding);
        }),
        [weak](Id commentID) {
            startOnDetailStore(weak, [commentID](TaskDetailStore& store) {
                return store.deleteComment(commentID);
            });
        },
        [weak](Id userID) {
            if (const auto store = weak.lock()) {
                store->toggleAssignee(userID);
            }
        },
        commitAt(weak,
                 TaskDetailCommitPoint::EditorClosed{
                     .group = app_logic::TaskDetailDraftGroup::assignees}),
        commitAt(weak,
                 TaskDetailCommitPoint::EditorClosed{
                     .group = app_logic::TaskDetailDraftGroup::schedule}),
        [weak](Id listID) {
            startOnDetailStore(
                weak, [listID](TaskDetailStore& store) { return store.moveToList(listID); });
        },
        direct(&TaskDetailStore::noteURLFailed));
    // Assigned after construction because it is a member of the actions, not one of the positional
    // arguments above. The whole selection arrives at once, and an empty one is passed on as an
    // empty set.
    actions.onAssigneeSelectionConfirmed = [weak](const std::set<QByteArray>& selection) {
        if (const auto store = weak.lock()) {
            std::set<std::string> identities;
            for (const QByteArray& identity : selection) {
                // Copies the bytes by length with no change of encoding, so two different
                // identifiers stay two entries in the new set.
                identities.insert(identity.toStdString());
            }
            store->confirmAssignees(identities);
        }
    };
    return actions;
}

}  // namespace quorla::app
