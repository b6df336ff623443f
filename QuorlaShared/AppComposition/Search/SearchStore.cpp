/*
 * Drives the task search by passing every event through `send`, which asks TaskSearchLogic for the
 * next state and carries out the effect it returns. Query answers come back into `send` as events,
 * so state changes in one place. Two generations are at work: the one carried by an effect marks
 * query results, while `contextGeneration_` marks the account watch of one run between `start` and
 * `stop`.
 */
#include "AppComposition/Search/SearchStore.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/TaskList/TaskSearchLogic.h"
#include "Runtime/Observation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

using app_logic::TaskSearchEvent;

SearchStore::SearchStore(AccountDataStore* accountData, QObject* parent)
    : QObject(parent), accountData_(accountData) {}

SearchStore::~SearchStore() {
    if (subscription_) {
        subscription_->unsubscribe();
    }
}

bool SearchStore::moreToShow() const {
    return app_logic::TaskSearchLogic::moreToShow(state_);
}

void SearchStore::setQuery(std::string query) {
    send({TaskSearchEvent::SetQuery{std::move(query)}});
}

void SearchStore::start() {
    if (state_.active) {
        return;
    }
    // Retires a watch left over from an earlier run. Start makes this 1, stop 2 and the next start
    // 3, so the first watch, still holding 1, does nothing when it fires.
    ++contextGeneration_;
    observeAccountScope(contextGeneration_);
    send({TaskSearchEvent::Start{}});
}

void SearchStore::stop() {
    // The account watch is left to end the next time it fires, under an older generation.
    ++contextGeneration_;
    send({TaskSearchEvent::Stop{}});
}

void SearchStore::retry() {
    send({TaskSearchEvent::Retry{}});
}

void SearchStore::showMore() {
    send({TaskSearchEvent::ShowMore{}});
}

void SearchStore::send(const TaskSearchEvent& event) {
    auto transition = app_logic::TaskSearchLogic::transition(state_, event);
    runtime::assignIfChanged(state_, std::move(transition.state),
                             [this] { Q_EMIT stateChanged(); });
    // Without an effect the current subscription stays and goes on delivering.
    if (!transition.effect) {
        return;
    }
    // Whatever the effect is, the old query ends first; one other than Observe therefore just
    // stops observing.
    if (subscription_) {
        subscription_->unsubscribe();
        subscription_.reset();
    }
    const auto* observe =
        std::get_if<app_logic::TaskSearchEffect::Observe>(&transition.effect->value);
    if (observe == nullptr) {
        return;
    }
    subscription_ = accountData_->controller()->observeTaskSearch(
        observe->query, observe->pages,
        [store = QPointer(this),
         generation = observe->generation](const app_logic::AccountTaskQueryState& queryState) {
            // The generation is the effect's own, captured with the query, so the transition can
            // tell a late answer from a current one.
            if (store) {
                store->send({TaskSearchEvent::Received{
                    generation, app_logic::TaskSearchLogic::result(queryState)}});
            }
        });
}

// Each watch covers a single change and remembers the scope at the time it was set.
void SearchStore::observeAccountScope(std::uint64_t generation) {
    runtime::observeNextChange(
        accountData_, &AccountDataStore::stateChanged, this,
        [store = QPointer(this), generation, remembered = currentAccountScope()] {
            runtime::spawn([store, generation, remembered]() -> QCoro::Task<void> {
                if (store && store->state_.active && store->contextGeneration_ == generation) {
                    // Watches again before comparing, so the next watch remembers the new scope.
                    // If user A became B, this one compares B with A and sends ContextChanged,
                    // while the next starts from B.
                    store->observeAccountScope(generation);
                    if (store->currentAccountScope() != remembered) {
                        store->send({TaskSearchEvent::ContextChanged{}});
                    }
                }
                co_return;
            });
        });
}

// Reduces the account state to what a search depends on, so other changes, such as edited tasks,
// compare equal and restart nothing. Passing from ready through loading back to the same user
// counts as two changes.
SearchStore::SearchAccountScope SearchStore::currentAccountScope() const {
    const auto& local = accountData_->state().local.value;
    if (const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&local)) {
        return {.kind = SearchAccountScope::Kind::ready,
                .userId = ready->user.id.value,
                .workspaceId = ready->workspace.id.value};
    }
    if (std::holds_alternative<local_db::LocalInitialTaskListState::NoAccount>(local)) {
        return {.kind = SearchAccountScope::Kind::noAccount};
    }
    // Every remaining state counts as loading with empty ids, so moving between two of them is no
    // change.
    return {};
}

}  // namespace quorla::app_composition
