/*
 * Keeps one language's announcement feed current and publishes it as state_ and latest_. observe
 * follows the lifecycle, refreshes on activation and starts a timer that refreshes again; load
 * comes in from the screen. All of them go through refresh, which joins or starts the fetch and
 * hands the result to apply. Two counters retire old work: generation_ moves with a new fetch or
 * language and makes late results drop, observationGeneration_ moves with a new observe and ends
 * the previous loop and its timer.
 */
#include "AppComposition/StartUp/AnnouncementsStore.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include <QString>
#include <QVariant>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"
#include "Runtime/Observation.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

using app_logic::AnnouncementFetchResult;
using app_logic::AnnouncementRefreshReason;
using app_logic::AppLifecyclePhase;

constexpr double announcementsIntervalSeconds =
    static_cast<double>(app_logic::AnnouncementLogic::refreshInterval.count());

}  // namespace

std::shared_ptr<AnnouncementsStore> AnnouncementsStore::create(Arguments arguments) {
    return std::shared_ptr<AnnouncementsStore>(new AnnouncementsStore(std::move(arguments)));
}

AnnouncementsStore::AnnouncementsStore(Arguments arguments) : arguments_(std::move(arguments)) {}

AnnouncementsStore::~AnnouncementsStore() = default;

QCoro::Task<void> AnnouncementsStore::observe(std::string language,
                                              app_logic::AppLifecycleSource& lifecycle,
                                              runtime::CancellationToken token) {
    // A coroutine does not keep its object alive by itself; this pointer does, until the loop
    // ends.
    const auto self = shared_from_this();
    const std::uint64_t observation = ++observationGeneration_;
    const auto isCurrent = [this, observation, &token] {
        return observationGeneration_ == observation && !token.isCancelled();
    };
    // Worked out before selectLanguage overwrites language_: going from "en" to "de" gives
    // languageChanged, a first observe with nothing selected gives foreground. The reason is kept
    // until a refresh has used it, so a change made while inactive still counts at the next
    // activation.
    AnnouncementRefreshReason reason = language_ && *language_ != language
                                           ? AnnouncementRefreshReason::languageChanged
                                           : AnnouncementRefreshReason::foreground;
    selectLanguage(language);
    auto phases = lifecycle.phases();
    std::optional<runtime::TaskHandle<>> timer;
    const auto cancelTimer = [&timer] {
        if (timer) {
            timer->cancel();
            timer.reset();
        }
    };
    if (lifecycle.currentPhase() == AppLifecyclePhase::active) {
        co_await refresh(language, reason, token);
        if (!isCurrent()) {
            co_return;
        }
        timer = startRefreshTimer(language, observation);
        reason = AnnouncementRefreshReason::foreground;
    }
    while (true) {
        std::optional<AppLifecyclePhase> phase;
        try {
            phase = co_await phases.next(token);
        } catch (const runtime::CancellationError&) {
            cancelTimer();
            co_return;
        }
        // Each phase ends the running timer, so no timed refresh starts while inactive, and a
        // repeated active phase replaces the timer instead of adding a second.
        cancelTimer();
        if (!phase || !isCurrent()) {
            co_return;
        }
        if (*phase != AppLifecyclePhase::active) {
            continue;
        }
        co_await refresh(language, reason, token);
        if (!isCurrent()) {
            co_return;
        }
        timer = startRefreshTimer(language, observation);
        reason = AnnouncementRefreshReason::foreground;
    }
}

QCoro::Task<bool> AnnouncementsStore::refresh(std::string language,
                                              AnnouncementRefreshReason reason,
                                              runtime::CancellationToken token) {
    const auto self = shared_from_this();
    selectLanguage(language);
    // selectLanguage has to run first: a stored feed it applies also sets lastFetchedAt_, on which
    // this decision is based.
    if (!app_logic::AnnouncementLogic::shouldFetch(lastFetchedAt_, now(), reason)) {
        co_return false;
    }
    if (!pendingFetch_) {
        ++generation_;
        // The fetch is not given the caller's token, since other refreshes may be waiting for it:
        // a cancelled caller only leaves the result unapplied.
        pendingFetch_ = runtime::spawn(
            [source = arguments_.source, language]() -> QCoro::Task<AnnouncementFetchResult> {
                co_return co_await source->fetch(language);
            });
    }
    const std::uint64_t generation = generation_;
    const auto fetch = *pendingFetch_;
    // Refreshes for other reasons leave the state as it is while they wait.
    if (reason == AnnouncementRefreshReason::screenOpened) {
        setState(app_logic::AnnouncementsLoading{});
    }
    std::optional<AnnouncementFetchResult> result;
    try {
        result = co_await fetch.value();
    } catch (...) {
        // The feed falls back to the stored copy below.
    }
    // The number catches what the language alone would miss: after "en", "de" and "en" again the
    // language matches, but generation_ has moved and the first fetch is dropped.
    const bool stillCurrent =
        generation_ == generation && language_ == language && !token.isCancelled();
    bool applied = false;
    if (stillCurrent && result) {
        apply(*result);
        applied = true;
    } else if (stillCurrent) {
        if (const auto cached = arguments_.source->cached(language)) {
            apply(*cached);
            applied = true;
        } else {
            setState(app_logic::AnnouncementsFailed{});
            setLatest(std::nullopt);
        }
    }
    // Done even for a cancelled caller, or later refreshes would join a finished fetch. Under a
    // newer generation the handle belongs to another fetch and must stay.
    if (generation_ == generation) {
        pendingFetch_.reset();
    }
    co_return applied;
}

QCoro::Task<bool> AnnouncementsStore::load(std::string language, runtime::CancellationToken token) {
    return refresh(std::move(language), AnnouncementRefreshReason::screenOpened, std::move(token));
}

bool AnnouncementsStore::claimBalloon(const std::string& id,
                                      const std::optional<domain::Instant>& confirmedAt) {
    if (!latest_ || latest_->id != id) {
        return false;
    }
    const std::string key = "announcements.balloon.shown." + id;
    if (!app_logic::AnnouncementLogic::shouldShowBalloon(latest_, confirmedAt,
                                                         arguments_.preferences->string(key))) {
        return false;
    }
    // Each announcement has its own key, "a7" for example "announcements.balloon.shown.a7". It is
    // written before true is returned, so the next claim passes the stored value to
    // shouldShowBalloon.
    arguments_.preferences->set(QVariant(QString::fromStdString(id)), key);
    return true;
}

void AnnouncementsStore::selectLanguage(const std::string& language) {
    if (language_ == language) {
        return;
    }
    // Moved before the cancel, so that refreshes woken by it already find their result outdated.
    ++generation_;
    if (pendingFetch_) {
        pendingFetch_->cancel();
        pendingFetch_.reset();
    }
    language_ = language;
    lastFetchedAt_.reset();
    setLatest(std::nullopt);
    setState(app_logic::AnnouncementsLoading{});
    if (const auto cached = arguments_.source->cached(language)) {
        apply(*cached);
    }
}

void AnnouncementsStore::apply(const AnnouncementFetchResult& result) {
    lastFetchedAt_ = result.lastFetchedAt;
    setState(app_logic::AnnouncementsLoaded{result.feed});
    setLatest(result.feed.announcements.empty()
                  ? std::nullopt
                  : std::optional<app_logic::Announcement>(result.feed.announcements.front()));
}

void AnnouncementsStore::setLatest(std::optional<app_logic::Announcement> latest) {
    runtime::assignIfChanged(latest_, std::move(latest), [this] { Q_EMIT latestChanged(); });
}

void AnnouncementsStore::setState(app_logic::AnnouncementsState state) {
    runtime::assignIfChanged(state_, std::move(state), [this] { Q_EMIT stateChanged(); });
}

// The clock's milliseconds are taken as counted from 1970, the epoch of system_clock, so that they
// compare with the fetch times. They are fractional, hence the explicit cast to the clock's own
// ticks.
std::chrono::system_clock::time_point AnnouncementsStore::now() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::milli>(arguments_.clock->nowMilliseconds())));
}

double AnnouncementsStore::timerDelaySeconds() const {
    if (!lastFetchedAt_) {
        return announcementsIntervalSeconds;
    }
    // If the interval were 3600 seconds, a fetch 900 seconds ago would leave 2700, and one 4000
    // seconds ago would give -400 and so the full 3600. Waiting zero there could repeat a failing
    // fetch without a pause, as an unsuccessful refresh can leave the old time in place.
    const double elapsed = std::chrono::duration<double>(now() - *lastFetchedAt_).count();
    const double remaining = announcementsIntervalSeconds - elapsed;
    // A fetch time ahead of the clock must not stretch the wait beyond one interval.
    return remaining > 0 ? std::min(remaining, announcementsIntervalSeconds)
                         : announcementsIntervalSeconds;
}

runtime::TaskHandle<> AnnouncementsStore::startRefreshTimer(const std::string& language,
                                                            std::uint64_t observation) {
    return runtime::spawn([weak = weak_from_this(), clock = arguments_.clock, language,
                           observation](runtime::CancellationToken token) {
        return runRefreshTimer(weak, clock, language, observation, std::move(token));
    });
}

// Works from a weak pointer, so a sleeping timer does not keep the store alive: it is locked
// briefly for the delay and again, after the same checks, for the refresh.
QCoro::Task<void> AnnouncementsStore::runRefreshTimer(std::weak_ptr<AnnouncementsStore> weak,
                                                      std::shared_ptr<runtime::Clock> clock,
                                                      std::string language,
                                                      std::uint64_t observation,
                                                      runtime::CancellationToken token) {
    while (!token.isCancelled()) {
        double delaySeconds = 0;
        if (const auto self = weak.lock(); self && self->observationGeneration_ == observation) {
            delaySeconds = self->timerDelaySeconds();
        } else {
            co_return;
        }
        try {
            co_await clock->sleep(clock->nowMilliseconds() + delaySeconds * 1000, token);
        } catch (const runtime::CancellationError&) {
            co_return;
        }
        const auto self = weak.lock();
        if (!self || token.isCancelled() || self->observationGeneration_ != observation) {
            co_return;
        }
        // The token is the timer's own: a phase change during this refresh cancels it, and the
        // result is then not applied by this call.
        co_await self->refresh(language, AnnouncementRefreshReason::timer, token);
    }
}

}  // namespace quorla::app_composition
