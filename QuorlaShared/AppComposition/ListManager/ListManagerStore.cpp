/*
 * Drives the list manager screen: it derives the rows from the account's local state and turns
 * user input into list actions on the account's controller. Dialog events go through `send`, which
 * asks the flow logic for the next state and runs the effect it names, if there is one. Creating
 * and reordering have their own paths, and `busy_` keeps these three from starting over each
 * other. Coroutines hold the store weakly and test it after a wait before touching members;
 * failures end as a notice or a name error.
 */
#include "AppComposition/ListManager/ListManagerStore.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Actions/ListActions.h"
#include "AppLogic/Actions/UUIDGenerator.h"
#include "AppLogic/ListManager/ListManagerFlowLogic.h"
#include "AppLogic/ListManager/ListManagerLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/List/ListLogic.h"
#include "Domain/Text/NameText.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Runtime/Observation.h"
#include "SyncContract/List/ListMutationRejectionReason.h"

namespace quorla::app_composition {

namespace {

using app_logic::AccountActionError;
using app_logic::ListActions;
using app_logic::ListManagerNotice;
using ListRejection = sync::ListMutationRejectionReason;

// The list rule that refused an action, when its code names one.
std::optional<ListRejection> listRefusal(const AccountActionError& error) {
    // A code outside the enum gives an empty optional, which equals no reason, so the helpers
    // below treat it as a general failure.
    return domain::fromRawValue<ListRejection>(error.code());
}

bool isNameRefusal(const AccountActionError& error) {
    const auto reason = listRefusal(error);
    return reason == ListRejection::listNameRequired || reason == ListRejection::listNameTooLong;
}

// `operationFailed` unless the code is the one given.
ListManagerNotice listManagerNotice(const AccountActionError& error, ListRejection reason,
                                    ListManagerNotice notice) {
    return listRefusal(error) == reason ? notice : ListManagerNotice::operationFailed;
}

}  // namespace

ListManagerStore::ListManagerStore(AccountDataStore* accountData,
                                   std::function<domain::ListId()> createListID,
                                   OpenList onOpenList, std::function<void()> onClose,
                                   std::shared_ptr<app_logic::UUIDGenerator> orderKeySuffixes,
                                   QObject* parent)
    : QObject(parent),
      accountData_(accountData),
      createListID_(std::move(createListID)),
      onOpenList_(std::move(onOpenList)),
      onClose_(std::move(onClose)),
      orderKeySuffixes_(std::move(orderKeySuffixes)) {
    // Rows are not cached, so each account state change is passed on without checking whether the
    // rows themselves differ.
    connect(accountData_, &AccountDataStore::stateChanged, this, &ListManagerStore::rowsChanged);
}

std::vector<app_logic::ListManagerRow> ListManagerStore::rows() const {
    const auto* ready = readyState();
    if (ready == nullptr) {
        return {};
    }
    std::vector<app_logic::ListManagerRow> rows;
    for (auto& list : app_logic::ListManagerLogic::orderedLists(ready->lists)) {
        // Compared before the row is built, because building it moves the id out of `list`.
        const bool selected = list.id == ready->selectedList.id;
        rows.push_back(
            {.id = std::move(list.id), .name = std::move(list.name.value), .isSelected = selected});
    }
    return rows;
}

void ListManagerStore::setCreateName(const std::string& name) {
    runtime::assignIfChanged(createName_, domain::NameText::normalizeSingleLineName(name),
                             [this] { Q_EMIT createNameChanged(); });
    // Every edit clears the error, even one that normalizes to the same name.
    setCreateNameError(std::nullopt);
}

QCoro::Task<void> ListManagerStore::create() {
    if (busy_) {
        co_return;
    }
    // From here each exit must clear the flag again, except the one where the store is gone.
    setBusy(true);
    setCreateNameError(std::nullopt);
    const auto* ready = readyState();
    if (ready == nullptr) {
        postNotice(ListManagerNotice::operationFailed);
        setBusy(false);
        co_return;
    }
    // The limit itself is already full: with a limit of N, N existing lists are refused and N - 1
    // still allow one more. The server or database rule can still refuse later, which the error
    // branch below handles.
    if (ready->lists.size() >= static_cast<std::size_t>(domain::ListLogic::WORKSPACE_LIST_LIMIT)) {
        postNotice(ListManagerNotice::listLimit);
        setBusy(false);
        co_return;
    }
    // The new list goes after the last one in display order. With lists A, B, C the previous list
    // is C; with no lists both neighbours are empty.
    const auto ordered = app_logic::ListManagerLogic::orderedLists(ready->lists);
    app_logic::CreateListActionInput input{
        .id = createListID_(),
        .name = createName_,
        .workspaceId = ready->workspace.id,
        .nextList = std::nullopt,
        .previousList = ordered.empty() ? std::nullopt : std::optional(ordered.back())};
    const QPointer<ListManagerStore> self(this);
    auto creating = accountData_->controller()->performListAction<domain::List>(
        [input = std::move(input)](ListActions actions) { return actions.create(input); });
    const auto created = co_await std::move(creating);
    // The store may be destroyed during the wait, so nothing of it may be touched before this
    // test.
    if (!self) {
        co_return;
    }
    // Only success empties the field. After a refusal the typed name stays, and a name refusal
    // shows its code beside it instead of posting a notice.
    if (created) {
        runtime::assignIfChanged(createName_, std::string(),
                                 [this] { Q_EMIT createNameChanged(); });
    } else if (isNameRefusal(created.error())) {
        setCreateNameError(std::string(created.error().code()));
    } else {
        postNotice(listManagerNotice(created.error(), ListRejection::listLimitExceeded,
                                     ListManagerNotice::listLimit));
    }
    setBusy(false);
}

// Handles one dialog event: counts tasks if the event asks to remove a list, moves the flow on,
// then runs the resulting effect to its end. An event that arrives while busy is dropped.
QCoro::Task<void> ListManagerStore::send(app_logic::ListManagerFlowEvent event) {
    if (busy_) {
        co_return;
    }
    const QPointer<ListManagerStore> self(this);
    std::optional<int> taskCount;
    const auto* run = std::get_if<app_logic::ListManagerFlowEvent::RunAction>(&event.value);
    // Only the remove action needs the number of tasks in the list. For any other event
    // `taskCount` stays empty and no wait happens before the transition.
    if (run != nullptr && run->action == app_logic::ListManagerMenuAction::remove) {
        auto list = findList(run->listId);
        if (!list) {
            postNotice(ListManagerNotice::operationFailed);
            co_return;
        }
        setBusy(true);
        auto counting = accountData_->controller()->performListAction<std::size_t>(
            [list = std::move(*list)](ListActions actions) { return actions.taskCount(list); });
        const auto count = co_await std::move(counting);
        if (!self) {
            co_return;
        }
        // Cleared before the transition; `runEffect` sets it again if an effect follows.
        setBusy(false);
        if (!count) {
            postNotice(ListManagerNotice::operationFailed);
            // Without a count the flow does not move, so the dialog state stays as it was.
            co_return;
        }
        taskCount = static_cast<int>(*count);
    }
    auto next = transition(event, taskCount);
    // The new flow state is set before the effect runs. A refused rename then works from that
    // state when it feeds its rejection back.
    setFlow(std::move(next.state));
    if (next.effect) {
        auto running = runEffect(std::move(*next.effect));
        co_await std::move(running);
    }
}

QCoro::Task<void> ListManagerStore::selectList(domain::ListId listId) {
    const QPointer<ListManagerStore> self(this);
    // `onOpenList_` is called only after the selection has finished, and not if the store has gone
    // by then.
    auto selecting = accountData_->controller()->selectList(listId);
    co_await std::move(selecting);
    if (self) {
        onOpenList_(listId);
    }
}

// Shows the list in its new place at once and saves the move in a spawned task. An empty return
// means that no save was started; a handle means that `busy_` is set until `saveMove` clears it.
std::optional<runtime::TaskHandle<void>> ListManagerStore::move(
    const std::set<std::ptrdiff_t>& fromOffsets, std::ptrdiff_t toOffset) {
    const auto* ready = readyState();
    if (busy_ || ready == nullptr) {
        return std::nullopt;
    }
    auto change = app_logic::ListManagerReorderLogic::move(
        app_logic::ListManagerLogic::orderedLists(ready->lists), fromOffsets, toOffset);
    if (!change) {
        return std::nullopt;
    }
    // A missing neighbour gives an empty key, which leaves that side of the new key open, as at
    // either end of the order.
    const auto neighbourKey = [](const std::optional<domain::List>& list) {
        return list ? std::optional(list->orderKey) : std::nullopt;
    };
    auto provisionalKey = domain::ListLogic::createFractionalOrderKey(
        neighbourKey(change->previousList), neighbourKey(change->nextList),
        orderKeySuffixes_->generate());
    if (!provisionalKey) {
        postNotice(ListManagerNotice::operationFailed);
        return std::nullopt;
    }
    // Only this copy carries the provisional key. The save gets `change->list` with its old key
    // and both neighbours.
    domain::List shown = change->list;
    shown.orderKey = std::move(*provisionalKey);
    const auto presentation = accountData_->beginListMovePresentation(shown);
    // Nothing has been marked busy yet, so this exit has nothing to undo.
    if (!presentation) {
        return std::nullopt;
    }
    // Set before the spawn so that a second move or event is refused from this moment on.
    setBusy(true);
    // The task holds both stores weakly but shares the controller, so the save can finish after
    // the screen has closed.
    return runtime::spawn([store = QPointer<ListManagerStore>(this),
                           accountData = QPointer<AccountDataStore>(accountData_),
                           controller = accountData_->controller(), change = std::move(*change),
                           presentation = *presentation] {
        return saveMove(store, accountData, controller, change, presentation);
    });
}

void ListManagerStore::close() {
    onClose_();
}

// Works without a `this`: either store may vanish during a wait, so each is tested separately
// before use. A move that was already saved is still completed in the account store when the list
// manager is gone.
QCoro::Task<void> ListManagerStore::saveMove(
    QPointer<ListManagerStore> store, QPointer<AccountDataStore> accountData,
    std::shared_ptr<app_logic::AccountDataController> controller,
    app_logic::ListManagerReorderChange change, QUuid presentation) {
    auto moving = controller->performListAction<domain::List>([change](ListActions actions) {
        return actions.move(change.list, change.previousList, change.nextList);
    });
    const auto moved = co_await std::move(moving);
    if (!moved) {
        // A failed save takes the shown move back, so the rows return to the order in the local
        // state.
        if (accountData) {
            accountData->endListMovePresentation(presentation);
        }
        if (store) {
            store->postNotice(ListManagerNotice::operationFailed);
            store->setBusy(false);
        }
        co_return;
    }
    // Marked before the refresh, so the presentation holds the saved list while the local state
    // may still have the old order.
    if (accountData) {
        accountData->markListMoveSaved(presentation, *moved);
    }
    auto refreshing = controller->refreshLocalState();
    const bool refreshed = co_await std::move(refreshing);
    // Ended only once the local state has been read again. After a failed refresh the presentation
    // stays, since ending it could bring the old order back on screen.
    if (refreshed && accountData) {
        accountData->endListMovePresentation(presentation);
    }
    // The move itself succeeded, so the store becomes usable again whether or not the refresh did.
    if (store) {
        store->setBusy(false);
    }
}

// Keeps the store busy for the whole effect. The three effect coroutines leave the flag alone, so
// their early exits need no cleanup.
QCoro::Task<void> ListManagerStore::runEffect(app_logic::ListManagerFlowEffect effect) {
    const QPointer<ListManagerStore> self(this);
    setBusy(true);
    // The lambda is not a coroutine; it only calls one, which takes the effect by value. The task
    // therefore refers neither to the lambda nor to `effect` once the visit is over.
    auto running = std::visit(
        [this](auto&& each) -> QCoro::Task<void> {
            using Effect = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<Effect, app_logic::ListManagerFlowEffect::Rename>) {
                return renameList(std::move(each));
            } else if constexpr (std::is_same_v<
                                     Effect, app_logic::ListManagerFlowEffect::DeleteWithTasks>) {
                return deleteWithTasks(std::move(each));
            } else {
                return deleteAndMove(std::move(each));
            }
        },
        std::move(effect.value));
    co_await std::move(running);
    if (self) {
        setBusy(false);
    }
}

// Looks the list up again by id, as it may have gone since the dialog opened. A refused name goes
// back into the flow; any other failure becomes a notice.
QCoro::Task<void> ListManagerStore::renameList(app_logic::ListManagerFlowEffect::Rename effect) {
    auto list = findList(effect.listId);
    if (!list) {
        postNotice(ListManagerNotice::operationFailed);
        co_return;
    }
    const QPointer<ListManagerStore> self(this);
    // The name is copied into the action because the rejection below still needs it.
    auto renaming = accountData_->controller()->performListAction<domain::List>(
        [list = std::move(*list), name = effect.name](ListActions actions) {
            return actions.rename(list, name);
        });
    const auto renamed = co_await std::move(renaming);
    if (!self || renamed) {
        co_return;
    }
    if (!isNameRefusal(renamed.error())) {
        postNotice(ListManagerNotice::operationFailed);
        co_return;
    }
    // The dialog opens again with the name and the reason; no effect follows a rejection.
    auto next = transition({app_logic::ListManagerFlowEvent::RenameRejected{
                               .error = std::string(renamed.error().code()),
                               .listId = std::move(effect.listId),
                               .value = std::move(effect.name)}},
                           std::nullopt);
    setFlow(std::move(next.state));
}

QCoro::Task<void> ListManagerStore::deleteWithTasks(
    app_logic::ListManagerFlowEffect::DeleteWithTasks effect) {
    auto list = findList(effect.listId);
    if (!list) {
        postNotice(ListManagerNotice::operationFailed);
        co_return;
    }
    const auto shown = rows();
    // At least one other list must remain. With only A, no row differs from A and the delete is
    // refused; with A and B, row B differs and it goes on.
    if (std::ranges::none_of(shown, [&](const auto& row) { return row.id != list->id; })) {
        postNotice(ListManagerNotice::lastListDeleteForbidden);
        co_return;
    }
    const QPointer<ListManagerStore> self(this);
    // Held locally so that the same controller serves both the delete and the refresh after it.
    const auto controller = accountData_->controller();
    auto deleting = controller->performListAction<void>(
        [list = std::move(*list), requireEmpty = effect.requireEmpty](ListActions actions) {
            return actions.deleteWithTasks(list, requireEmpty);
        });
    const auto deleted = co_await std::move(deleting);
    if (!self) {
        co_return;
    }
    if (!deleted) {
        postNotice(listManagerNotice(deleted.error(), ListRejection::listTaskDeleteLimitExceeded,
                                     ListManagerNotice::deleteWithTasksLimit));
        co_return;
    }
    // `runEffect` is still waiting here, so the store stays busy until the refresh has finished.
    auto refreshing = controller->refreshLocalState();
    co_await std::move(refreshing);
}

QCoro::Task<void> ListManagerStore::deleteAndMove(
    app_logic::ListManagerFlowEffect::DeleteAndMove effect) {
    const auto* ready = readyState();
    auto source = findList(effect.listId);
    auto destination = findList(effect.destinationListId);
    if (ready == nullptr || !source || !destination) {
        postNotice(ListManagerNotice::operationFailed);
        co_return;
    }
    const QPointer<ListManagerStore> self(this);
    const auto controller = accountData_->controller();
    // The source is moved because it is not needed again. The destination is copied, as its id is
    // used after the delete, and the workspace is copied because `ready` may not stay valid across
    // the wait.
    auto deleting = controller->performListAction<void>(
        [source = std::move(*source), destination = *destination, workspace = ready->workspace](
            ListActions actions) { return actions.deleteAndMove(source, destination, workspace); });
    const auto deleted = co_await std::move(deleting);
    if (!self) {
        co_return;
    }
    if (!deleted) {
        // Two refusals have a notice of their own, so the single-reason helper does not fit here.
        const auto reason = listRefusal(deleted.error());
        postNotice(reason == ListRejection::listTaskMoveLimitExceeded
                       ? ListManagerNotice::deleteTaskLimit
                   : reason == ListRejection::lastListDeleteForbidden
                       ? ListManagerNotice::lastListDeleteForbidden
                       : ListManagerNotice::operationFailed);
        co_return;
    }
    // The user lands on the list that received the tasks.
    auto selecting = controller->selectList(destination->id);
    co_await std::move(selecting);
    if (self) {
        onOpenList_(destination->id);
    }
}

// Points into the account store's current state and is null when that holds another alternative.
// Use it up or copy from it before a wait, since the state can change meanwhile.
const local_db::LocalReadyTaskListState* ListManagerStore::readyState() const {
    return std::get_if<local_db::LocalReadyTaskListState>(&accountData_->state().local.value);
}

// Returns a copy, which callers can keep across a wait. Empty both when the state is not ready and
// when no list has the id.
std::optional<domain::List> ListManagerStore::findList(const domain::ListId& listId) const {
    const auto* ready = readyState();
    if (ready == nullptr) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(ready->lists, listId, &domain::List::id);
    return found == ready->lists.end() ? std::nullopt : std::optional(*found);
}

std::vector<app_logic::ListManagerFlowList> ListManagerStore::flowLists() const {
    std::vector<app_logic::ListManagerFlowList> lists;
    for (const auto& row : rows()) {
        lists.push_back(row.flowList());
    }
    return lists;
}

// Only computes: the caller must pass the new state to `setFlow` and run the effect. It uses the
// flow and lists of this moment, so in `send` they are those after the task count.
app_logic::ListManagerFlowTransition ListManagerStore::transition(
    const app_logic::ListManagerFlowEvent& event, std::optional<int> taskCount) const {
    return app_logic::ListManagerFlowLogic::transition(flow_, event, flowLists(), taskCount);
}

void ListManagerStore::setCreateNameError(std::optional<std::string> error) {
    runtime::assignIfChanged(createNameError_, std::move(error),
                             [this] { Q_EMIT createNameErrorChanged(); });
}

void ListManagerStore::setBusy(bool busy) {
    runtime::assignIfChanged(busy_, busy, [this] { Q_EMIT busyChanged(); });
}

void ListManagerStore::setFlow(app_logic::ListManagerFlowState flow) {
    runtime::assignIfChanged(flow_, std::move(flow), [this] { Q_EMIT flowChanged(); });
}

void ListManagerStore::postNotice(ListManagerNotice notice) {
    // A fresh id makes each request differ from the last. Posting `operationFailed` twice gives
    // ids n and n + 1, so the second one is signalled too, although its value is the same.
    ++noticeRequestID_;
    runtime::assignIfChanged(
        notice_, app_logic::ListManagerNoticeRequest{.id = noticeRequestID_, .value = notice},
        [this] { Q_EMIT noticeChanged(); });
}

}  // namespace quorla::app_composition
