/*
 * Looks for updates in a feed and leads the user driver through one session at a time. The
 * schedule and the user's own request both enter at `beginCheck`, whose coroutine fetches the feed
 * and hands the outcome to `finishCheck`; that verifies it, compares versions and then offers,
 * reports or drops the result. Each session has a generation number that its callbacks carry, so a
 * late one from an ended session does nothing. While a session is open no other check can begin,
 * so each path has to reach `endSession`.
 */
#include "MacUpdater/Feed/FeedUpdater.h"

#include <utility>

#include <QNetworkAccessManager>
#include <QPointer>

#include "MacUpdater/Feed/UpdateInstallLocation.h"
#include "MacUpdater/Feed/UpdateInstaller.h"
#include "MacUpdater/MacUpdaterErrorCodes.h"
#include "MacUpdater/UpdateUserDriver.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Clock.h"

namespace quorla::mac_updater {

// `installable_` reads `parts_`, as `parts` has been moved from by then, which requires `parts_`
// to be declared first. Without an installer or an installable prefix, updates are still found but
// offered as information only.
FeedUpdater::FeedUpdater(UpdateUserDriver& driver, Parts parts)
    : driver_(driver),
      parts_(std::move(parts)),
      installable_(parts_.installer != nullptr && isInstallablePrefix(parts_.installPrefix)),
      // Freed on a later turn: a fetch that ends inside one of its replies' signals may hold the
      // last reference.
      network_(new QNetworkAccessManager(),
               [](QNetworkAccessManager* network) { network->deleteLater(); }) {}

// Cancels the sleeping schedule and any running fetch. Their coroutines hold a QPointer to this
// object and their own share of the network manager, so they can finish after it is gone.
FeedUpdater::~FeedUpdater() {
    if (schedule_) {
        schedule_->cancel();
    }
    if (session_) {
        session_->cancellation.cancel();
    }
}

// The parts are copied for each updater made, not moved out, so the factory can be called more
// than once.
std::function<std::unique_ptr<Updater>(UpdateUserDriver&)> FeedUpdater::factory(Parts parts) {
    return [parts = std::move(parts)](UpdateUserDriver& driver) -> std::unique_ptr<Updater> {
        return std::make_unique<FeedUpdater>(driver, parts);
    };
}

void FeedUpdater::start() {
    if (started_) {
        return;
    }
    checked_ = checkedUpdateConfiguration(parts_.configuration);
    // Set even when the configuration is refused: a later `start` does not try again, and
    // `canCheckForUpdates` stays false.
    started_ = true;
    if (!checked_) {
        return;
    }
    notifyCanCheck();
    if (parts_.installer && parts_.installer->takeInstalledVersion(checked_->runningVersion)) {
        reportInstalled();
    }
    if (permissionAsked_) {
        return;
    }
    permissionAsked_ = true;
    driver_.permissionRequested([self = QPointer(this)](UpdatePermissionResponse response) {
        if (self && response.automaticChecks) {
            self->startSchedule();
        }
    });
}

// Opens a session without a fetch. It blocks checks until the driver acknowledges the message, so
// no check's messages can mix with it.
void FeedUpdater::reportInstalled() {
    const std::uint64_t generation = ++generations_;
    session_ = Session{.generation = generation,
                       .userInitiated = false,
                       .cancellation = runtime::CancellationSource(),
                       .fetching = false};
    notifyCanCheck();
    driver_.installedAndRestarted(true, [self = QPointer(this), generation] {
        if (self) {
            self->endSession(generation);
        }
    });
}

void FeedUpdater::startSchedule() {
    if (schedule_) {
        return;
    }
    schedule_ = runtime::spawn([self = QPointer(this), clock = parts_.clock](
                                   runtime::CancellationToken token) -> QCoro::Task<void> {
        // Due at once, so the first check runs as soon as the schedule starts.
        double due = clock->nowMilliseconds();
        for (;;) {
            auto sleeping = clock->sleep(due, token);
            co_await std::move(sleeping);
            if (!self) {
                co_return;
            }
            // Does nothing if a session is open; that turn is skipped, and the schedule tries
            // again one interval later.
            self->beginCheck(false);
            // After a long suspend the missed checks are one check.
            do {
                due += kCheckIntervalMilliseconds;
            } while (due <= clock->nowMilliseconds());
        }
    });
}

void FeedUpdater::checkForUpdates() {
    beginCheck(true);
}

bool FeedUpdater::canCheckForUpdates() const {
    return started_ && checked_ && !session_;
}

void FeedUpdater::observeCanCheck(std::function<void(bool)> observer) {
    // Copied into the list because the parameter is still called on the next line, to give the
    // observer the present value without waiting for a change.
    observers_.push_back(observer);
    observer(canCheckForUpdates());
}

void FeedUpdater::notifyCanCheck() {
    const bool canCheck = canCheckForUpdates();
    if (canCheck == notifiedCanCheck_) {
        return;
    }
    notifiedCanCheck_ = canCheck;
    // Copied: an observer may register another.
    const auto observers = observers_;
    for (const auto& observer : observers) {
        observer(canCheck);
    }
}

// If check 4 is cancelled and check 5 begun, the late answer to 4 fails here and leaves 5 alone.
bool FeedUpdater::isCurrent(std::uint64_t generation) const {
    return session_ && session_->generation == generation;
}

void FeedUpdater::endSession(std::uint64_t generation) {
    if (!isCurrent(generation)) {
        return;
    }
    // Cleared before the notice, which works out its value from `session_`.
    session_.reset();
    notifyCanCheck();
}

void FeedUpdater::beginCheck(bool userInitiated) {
    if (!canCheckForUpdates()) {
        return;
    }
    const std::uint64_t generation = ++generations_;
    session_ = Session{.generation = generation,
                       .userInitiated = userInitiated,
                       .cancellation = runtime::CancellationSource(),
                       .fetching = true};
    notifyCanCheck();
    if (userInitiated) {
        driver_.userCheckStarted([self = QPointer(this), generation] {
            if (self) {
                self->cancelCheck(generation);
            }
        });
        // The driver may have cancelled from inside `userCheckStarted`, which ends the session;
        // reading its token below would then use an empty optional.
        if (!isCurrent(generation)) {
            return;
        }
    }
    // The fetch works on copies of all it needs and touches the updater just once, after it has
    // ended and `self` has been checked.
    runtime::spawn([self = QPointer(this), generation, network = network_, clock = parts_.clock,
                    url = checked_->feedURL,
                    token = session_->cancellation.token()]() -> QCoro::Task<void> {
        std::optional<UpdateFeedAnswer> answer;
        std::optional<UpdaterError> failure;
        try {
            auto fetching = fetchUpdateFeed(network, clock, url, token);
            answer = co_await std::move(fetching);
        } catch (const runtime::CancellationError&) {
            // Nothing to report: `cancelCheck` ends the session itself, and the destructor leaves
            // none to end.
            co_return;
        } catch (const UpdaterError& error) {
            failure = error;
        }
        if (self) {
            self->finishCheck(generation, std::move(answer), std::move(failure));
        }
    });
}

void FeedUpdater::cancelCheck(std::uint64_t generation) {
    // Once the answer is in, a cancel has no effect, and the session ends through whatever the
    // driver is shown next.
    if (!isCurrent(generation) || !session_->fetching) {
        return;
    }
    session_->cancellation.cancel();
    endSession(generation);
}

void FeedUpdater::finishCheck(std::uint64_t generation, std::optional<UpdateFeedAnswer> answer,
                              std::optional<UpdaterError> failure) {
    if (!isCurrent(generation)) {
        return;
    }
    session_->fetching = false;
    // `answer` holds a value whenever `failure` does not, so the order of this condition matters.
    // A 404, say, becomes a status error and its body is never parsed.
    if (!failure && answer->status != 200) {
        failure = UpdaterError(std::string(kUpdaterStatusError));
    }
    if (failure) {
        failCheck(generation, *failure);
        return;
    }
    // The signature check comes before the version is looked at, so nothing in an unverified body
    // decides what happens.
    auto release = verifiedUpdateRelease(answer->body, checked_->publicKey);
    if (!release) {
        failCheck(generation, UpdaterError(std::string(release.error())));
        return;
    }
    // Strictly newer: the running version itself compares as 0 and is not offered, nor is an older
    // one.
    if (release->version.compare(checked_->runningVersion) > 0) {
        offer(generation, std::move(*release));
        return;
    }
    if (!session_->userInitiated) {
        endSession(generation);
        return;
    }
    driver_.noUpdateFound(UpdaterError(std::string(kUpdaterNoUpdateError)),
                          [self = QPointer(this), generation] {
                              if (self) {
                                  self->endSession(generation);
                              }
                          });
}

// Expects the caller to have checked that the session is current. A scheduled check fails
// silently, while one the user asked for stays open until the driver has shown the error.
void FeedUpdater::failCheck(std::uint64_t generation, const UpdaterError& error) {
    if (!session_->userInitiated) {
        endSession(generation);
        return;
    }
    driver_.updaterFailed(error, [self = QPointer(this), generation] {
        if (self) {
            self->endSession(generation);
        }
    });
}

void FeedUpdater::offer(std::uint64_t generation, UpdateFeedRelease release) {
    const bool informationOnly = release.informationOnly || !installable_;
    UpdateItem item{.displayVersion = release.displayVersion,
                    .contentLength = release.length,
                    .informationOnly = informationOnly};
    const UpdateState state{.userInitiated = session_->userInitiated};
    // Shared because a `std::function` may be copied: all copies of the callback see the same
    // flag, and a second answer does nothing.
    auto answered = std::make_shared<bool>(false);
    driver_.updateFound(std::move(item), state,
                        [self = QPointer(this), generation, release = std::move(release),
                         informationOnly, answered](UpdateUserChoice choice) {
                            if (*answered || !self) {
                                return;
                            }
                            *answered = true;
                            // An update this installation cannot take is never installed, whatever
                            // the answer.
                            self->answerChoice(
                                generation, release,
                                choice == UpdateUserChoice::install && !informationOnly);
                        });
}

// The session stays open during the installation, until the installer calls back. `install` is
// true only for a release that is not information only, which implies that `installable_` holds
// and so that there is an installer to call.
void FeedUpdater::answerChoice(std::uint64_t generation, UpdateFeedRelease release, bool install) {
    if (!isCurrent(generation)) {
        return;
    }
    if (!install) {
        driver_.updateEnded();
        endSession(generation);
        return;
    }
    parts_.installer->install(std::move(release), driver_, [self = QPointer(this), generation] {
        if (self) {
            self->endSession(generation);
        }
    });
}

}  // namespace quorla::mac_updater
