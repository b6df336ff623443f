/*
 * Runs one probe at a time's worth of state and drops results that have gone stale. Events and
 * probe results pass through `BootstrapLogic::transition` into `setState`, which signals a real
 * change; `accept` and `reset` set their state directly. `generation_` ties them together: a start
 * remembers its number and compares it after the wait.
 */
#include "AppComposition/BootstrapStore.h"

#include <utility>

#include <QPointer>

#include "AppLogic/Bootstrap/BootstrapLogic.h"
#include "AppLogic/Bootstrap/BootstrapProbing.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

BootstrapStore::BootstrapStore(std::shared_ptr<app_logic::BootstrapProbing> bootstrap,
                               QObject* parent)
    : QObject(parent), bootstrap_(std::move(bootstrap)) {}

BootstrapStore::~BootstrapStore() = default;

app_logic::BootstrapPresentation BootstrapStore::presentation() const {
    return app_logic::BootstrapLogic::presentation(state_);
}

QCoro::Task<std::optional<app_logic::BootstrapState>> BootstrapStore::start(
    rpc_contract::BootstrapLocale initialLocale, runtime::CancellationToken token) {
    // Taken before the wait. If this start takes 5 and `stop` then raises the count to 6, the
    // result finds 5 != 6 and is dropped.
    const std::uint64_t generation = ++generation_;
    // The transition's command is the probe below; nothing else interprets it.
    setState(app_logic::BootstrapLogic::transition(
                 state_, {app_logic::BootstrapEvent::Start{.locale = initialLocale}})
                 .state);
    const QPointer self(this);
    // This copy keeps the probing object alive while the coroutine waits, even if the store is
    // destroyed meanwhile.
    const auto bootstrap = bootstrap_;
    auto probing = bootstrap->probe(initialLocale, {.cancellation = token});
    auto result = co_await std::move(probing);
    // `self` is tested first because `generation_` lives in the store.
    if (!self || self->generation_ != generation || token.isCancelled()) {
        co_return std::nullopt;
    }
    self->setState(app_logic::BootstrapLogic::transition(
                       self->state_, {app_logic::BootstrapEvent::Finished{std::move(result)}})
                       .state);
    // A copy: returning the field itself would move from it.
    co_return std::optional(self->state_);
}

void BootstrapStore::accept(app_logic::BootstrapResult result) {
    ++generation_;
    // Completes from whatever state is current, without a transition.
    setState({app_logic::BootstrapState::Completed{std::move(result)}});
}

void BootstrapStore::stop() {
    ++generation_;
}

void BootstrapStore::reset() {
    ++generation_;
    setState({app_logic::BootstrapState::Loading{}});
}

void BootstrapStore::setState(app_logic::BootstrapState state) {
    runtime::assignIfChanged(state_, std::move(state), [this] { Q_EMIT stateChanged(); });
}

}  // namespace quorla::app_composition
