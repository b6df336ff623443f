/*
 * Gates product events behind the user's consent and passes the permitted ones to the sink.
 * Initialize, setConsent and both track overloads only queue a step; the steps run one at a time
 * under `turn_`, which is what lets them share `state_` and `writtenInstallProperties_` across
 * their awaits. The first step that needs the consent resolves it and keeps it in `state_`, and
 * setConsent replaces it. Tracking then checks consent, validates the event and the context, sets
 * the user id, sends install properties and logs, in that order.
 */
#include "AppLogic/Analytics/DefaultProductAnalytics.h"

#include <exception>
#include <utility>

#include "AppLogic/Analytics/AnalyticsConsentPolicy.h"
#include "AppLogic/Analytics/ProductEventValidation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
namespace {

// Runs `step` in the engine's turn, in a task of its own: the turn is taken in call order, and
// the step runs to its end even when the caller stops waiting.
template <class Step>
auto queuedOperation(std::shared_ptr<DefaultProductAnalytics> engine, runtime::AsyncMutex& turn,
                     Step step) {
    // `turn` is a reference to a member of the engine, so the task holds the engine itself to keep
    // the mutex alive until the step ends.
    return runtime::spawn([engine = std::move(engine), &turn,
                           step = std::move(step)]() mutable -> decltype(step(engine)) {
        // The guard is held across the awaits of the step. Steps therefore call the engine's inner
        // methods directly; a public method would queue for the turn that the step already holds.
        const runtime::AsyncMutex::Guard guard = co_await turn.lock();
        co_return co_await step(engine);
    });
}

// The delivery of a valid event with the context's parameters over the event's of the same name.
ProductAnalyticsDelivery withContextParameters(ProductAnalyticsDelivery delivery,
                                               const ProductAnalyticsContext& context) {
    for (auto& [name, value] : context.eventParameters()) {
        delivery.parameters.insert_or_assign(name, std::move(value));
    }
    return delivery;
}

// Turns a validation error into an exception, so an invalid event or context fails the track call
// instead of answering one of its results.
template <class Value>
Value validatedOrThrown(std::expected<Value, ProductAnalyticsValidationError> result) {
    if (!result) {
        throw std::move(result).error();
    }
    return std::move(*result);
}

}  // namespace

// The engine has to be owned by a shared_ptr from the start, because queued steps and fallback
// call shared_from_this.
std::shared_ptr<DefaultProductAnalytics> DefaultProductAnalytics::create(
    std::shared_ptr<AnalyticsConsentPort> consent,
    std::shared_ptr<ProductAnalyticsContextPort> context,
    std::shared_ptr<AnalyticsRegionPort> region, std::shared_ptr<ProductAnalyticsSinkPort> sink,
    std::shared_ptr<ProductInstallAttributionPort> installAttribution) {
    return std::shared_ptr<DefaultProductAnalytics>(
        new DefaultProductAnalytics(std::move(consent), std::move(context), std::move(region),
                                    std::move(sink), std::move(installAttribution)));
}

DefaultProductAnalytics::DefaultProductAnalytics(
    std::shared_ptr<AnalyticsConsentPort> consent,
    std::shared_ptr<ProductAnalyticsContextPort> context,
    std::shared_ptr<AnalyticsRegionPort> region, std::shared_ptr<ProductAnalyticsSinkPort> sink,
    std::shared_ptr<ProductInstallAttributionPort> installAttribution)
    : consent_(std::move(consent)),
      context_(std::move(context)),
      region_(std::move(region)),
      sink_(std::move(sink)),
      installAttribution_(std::move(installAttribution)) {}

QCoro::Task<ResolvedAnalyticsConsent> DefaultProductAnalytics::initialize() {
    auto operation = queuedOperation(shared_from_this(), turn_,
                                     [](auto engine) { return engine->initialization(); });
    co_return co_await operation.value();
}

QCoro::Task<ResolvedAnalyticsConsent> DefaultProductAnalytics::setConsent(bool enabled) {
    auto operation = queuedOperation(shared_from_this(), turn_, [enabled](auto engine) {
        return engine->changeConsent(enabled);
    });
    co_return co_await operation.value();
}

QCoro::Task<ProductAnalyticsTrackResult> DefaultProductAnalytics::track(ProductEvent event) {
    // The event moves into the step, so it does not depend on the caller's frame while it waits
    // for its turn.
    auto operation =
        queuedOperation(shared_from_this(), turn_,
                        [event = std::move(event)](auto engine) { return engine->deliver(event); });
    co_return co_await operation.value();
}

QCoro::Task<ProductAnalyticsTrackResult> DefaultProductAnalytics::track(
    ProductEvent event, std::shared_ptr<ProductAnalyticsEventScope> scope) {
    // The scope is examined when the turn comes, not when the call is made, so an event whose
    // scope ended in the queue is discarded.
    auto operation =
        queuedOperation(shared_from_this(), turn_,
                        [event = std::move(event), scope = std::move(scope)](auto engine) {
                            return engine->deliverScoped(event, scope);
                        });
    co_return co_await operation.value();
}

QCoro::Task<ResolvedAnalyticsConsent> DefaultProductAnalytics::initialization() {
    // Once resolved, the consent is answered from memory; neither the store nor the region is read
    // here again.
    if (state_) {
        co_return *state_;
    }
    const auto choice = co_await consent_->read();
    const auto resolved = AnalyticsConsentPolicy::resolve(region_->currentRegionCode(), choice);
    if (resolved.enabled) {
        co_await sink_->setCollectionEnabled(true);
    } else {
        co_await disabling();
    }
    // Set only after the sink has followed. If the read or the sink throws, `state_` stays empty
    // and the next call resolves afresh.
    state_ = resolved;
    co_return resolved;
}

QCoro::Task<void> DefaultProductAnalytics::disabling() {
    // Emptied first, so a later re-enable hands every property to the sink again.
    writtenInstallProperties_.clear();
    // The first failure is kept while the second step still runs: a user id that can't be cleared
    // must not prevent collection from being switched off.
    std::exception_ptr failure;
    try {
        co_await sink_->setUserId(std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await sink_->setCollectionEnabled(false);
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Last attempt to end in the refused state after a failed consent change: it stores a refusal and
// switches the sink off, each independent of the other's outcome. It reports nothing, since the
// caller rethrows the failure that led here.
QCoro::Task<void> DefaultProductAnalytics::fallback() {
    auto self = shared_from_this();
    // Both start at once and interleave at their awaits; their failures are ignored.
    auto refusal = runtime::spawn([self] {
        return self->consent_->write({.enabled = false, .version = kAnalyticsConsentVersion});
    });
    auto switchOff = runtime::spawn([self] { return self->disabling(); });
    try {
        co_await refusal.value();
    } catch (...) {
    }
    try {
        co_await switchOff.value();
    } catch (...) {
    }
}

// Applies the user's answer to the store, the sink and `state_`. It does not need an earlier
// initialization; the state it sets is what later steps find. Any failure, in either direction,
// ends with consent disabled in memory, a run of fallback and the first error thrown to the
// caller.
QCoro::Task<ResolvedAnalyticsConsent> DefaultProductAnalytics::changeConsent(bool enabled) {
    const auto regionDefault = AnalyticsConsentPolicy::resolveInitial(region_->currentRegionCode());
    const ResolvedAnalyticsConsent next{.enabled = enabled,
                                        .mode = regionDefault.mode,
                                        .source = AnalyticsConsentSource::userChoice};
    const AnalyticsConsentChoice choice{.enabled = enabled, .version = kAnalyticsConsentVersion};
    // Failures are carried out of the handlers because C++ does not allow co_await inside a catch
    // block, and fallback has to be awaited.
    std::exception_ptr failure;
    if (enabled) {
        // The choice is stored before collection starts, so a failed write leaves the sink
        // untouched by this attempt. If the write succeeds and the sink throws, the stored choice
        // says enabled until fallback writes the refusal over it.
        try {
            co_await consent_->write(choice);
            co_await sink_->setCollectionEnabled(true);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            state_ = next;
            co_return next;
        }
        // A failed opt-in counts as a refusal by the user, not as the region's default, so
        // shouldPrompt is false for it.
        state_ =
            ResolvedAnalyticsConsent{.enabled = false, .mode = next.mode, .source = next.source};
    } else {
        // A refusal enters `state_` before the first await, so it holds in memory even when the
        // store or the sink fails.
        state_ = next;
        try {
            co_await consent_->write(choice);
        } catch (...) {
            failure = std::current_exception();
        }
        // Runs even if the write failed, since switching collection off does not depend on the
        // choice having been stored.
        try {
            co_await disabling();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
        if (!failure) {
            co_return next;
        }
    }
    co_await fallback();
    std::rethrow_exception(failure);
}

// Consent is checked before validation: while disabled, even an invalid event answers `disabled`
// and does not throw, and the context is not read.
QCoro::Task<ProductAnalyticsTrackResult> DefaultProductAnalytics::deliver(ProductEvent event) {
    const auto consent = co_await initialization();
    if (!consent.enabled) {
        co_return ProductAnalyticsTrackResult::disabled;
    }
    auto delivery = validatedOrThrown(ProductEventValidation::validated(event));
    const auto context = validatedOrThrown((co_await context_->current()).validated());
    delivery = withContextParameters(std::move(delivery), context);
    // The user id goes out before the event, so the sink has the id of this context when it logs.
    co_await sink_->setUserId(context.firebaseUserID);
    sendAttribution();
    co_await sink_->log(std::move(delivery));
    co_return ProductAnalyticsTrackResult::delivered;
}

// The scoped form of deliver. An await can let the user or the scope change, so the scope is asked
// again after the awaits that precede the log, and a `discarded` answer takes precedence over
// `disabled`.
QCoro::Task<ProductAnalyticsTrackResult> DefaultProductAnalytics::deliverScoped(
    ProductEvent event, std::shared_ptr<ProductAnalyticsEventScope> scope) {
    // Ends before initialization, so a dead scope does not trigger the first consent read or touch
    // the sink.
    if (!scope->isActive()) {
        co_return ProductAnalyticsTrackResult::discarded;
    }
    const auto consent = co_await initialization();
    if (!scope->isActive()) {
        co_return ProductAnalyticsTrackResult::discarded;
    }
    if (!consent.enabled) {
        co_return ProductAnalyticsTrackResult::disabled;
    }
    auto delivery = validatedOrThrown(ProductEventValidation::validated(event));
    const auto context = validatedOrThrown((co_await context_->current()).validated());
    // Must come before setUserId, so the id of a context the scope does not permit is not sent.
    if (!scope->permits(context)) {
        co_return ProductAnalyticsTrackResult::discarded;
    }
    delivery = withContextParameters(std::move(delivery), context);
    co_await sink_->setUserId(context.firebaseUserID);
    // The user may have changed while the identifier was sent; that one stays as sent.
    if (!scope->permits(co_await context_->current())) {
        co_return ProductAnalyticsTrackResult::discarded;
    }
    // The second context is used only for the check; the delivery keeps the parameters of the
    // first. sendAttribution does not suspend, so no other await comes between that check and the
    // log call.
    sendAttribution();
    co_await sink_->log(std::move(delivery));
    co_return ProductAnalyticsTrackResult::delivered;
}

// Hands the install properties to the sink, skipping those it already holds. Both the port and its
// current value may be absent, and then nothing is sent.
void DefaultProductAnalytics::sendAttribution() {
    if (!installAttribution_) {
        return;
    }
    const auto attribution = installAttribution_->current();
    if (!attribution) {
        return;
    }
    // std::map orders the names by their bytes.
    for (const auto& [name, value] : attribution->userProperties()) {
        // A name is sent again only when its value differs from the last one written: "42"
        // followed by "42" is one call, "42" followed by "43" is two. disabling empties this
        // record.
        const auto written = writtenInstallProperties_.find(name);
        if (written != writtenInstallProperties_.end() && written->second == value) {
            continue;
        }
        sink_->setUserProperty(value, name);
        writtenInstallProperties_.insert_or_assign(name, value);
    }
}

}  // namespace quorla::app_logic
