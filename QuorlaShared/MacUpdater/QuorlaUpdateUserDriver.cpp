/*
 * Turns the updater's callbacks into store state and the sheet's buttons back into replies. A
 * callback first clears the replies of the step before, then sets the phase and stores its own
 * reply; a button takes that reply out of its field, resets the state and calls it last, so it is
 * sent once and may lead straight into the next callback. An install answer or termination retry
 * can be held until no sheet is attached, which sheetDidEnd checks whenever one closes. The
 * approval flag and the kept release decide whether readyToInstall has to ask again.
 */
#include "MacUpdater/QuorlaUpdateUserDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QPointer>

#include "UI/Components/SheetPresence.h"
#include "UI/MacUpdate/MacUpdateStore.h"

namespace quorla::mac_updater {

using ui::MacUpdatePhase;

QuorlaUpdateUserDriver::QuorlaUpdateUserDriver(ui::MacUpdateStore& presentation,
                                               std::function<bool()> hasAttachedSheet)
    : presentation_(presentation), hasAttachedSheet_(std::move(hasAttachedSheet)) {}

std::function<bool()> QuorlaUpdateUserDriver::defaultHasAttachedSheet() {
    return [] { return ui::SheetPresence::instance().hasOpenSheet(); };
}

QuorlaUpdateUserDriver::Action& QuorlaUpdateUserDriver::pending(PendingCallback field) {
    return field == PendingCallback::cancellation ? cancellation_ : acknowledgement_;
}

// Drops the held replies without calling them and takes the buttons' actions from the store. An
// action already waiting for sheets to end is kept; cancelDeferredAction drops that one.
void QuorlaUpdateUserDriver::clearPendingReplies() {
    replyToChoice_ = nullptr;
    acknowledgement_ = nullptr;
    cancellation_ = nullptr;
    presentation_.setInstall(nullptr);
    presentation_.setLater(nullptr);
    presentation_.setCancel(nullptr);
    presentation_.setAcknowledge(nullptr);
}

void QuorlaUpdateUserDriver::cancelDeferredAction() {
    afterSheetsEnd_ = nullptr;
    if (sheetEndObserver_) {
        disconnect(*sheetEndObserver_);
        sheetEndObserver_.reset();
    }
}

// Runs the action at once when no sheet is attached. Otherwise one action is held, and a later one
// replaces it while the existing observer stays connected.
void QuorlaUpdateUserDriver::runAfterSheetsEnd(Action action) {
    if (!hasAttachedSheet_()) {
        action();
        return;
    }
    afterSheetsEnd_ = std::move(action);
    if (!sheetEndObserver_) {
        // Queued: the sheet's own close handler finishes before the held answer runs, and the
        // sheet test sees every sheet that closed meanwhile.
        sheetEndObserver_ = connect(
            &ui::SheetPresence::instance(), &ui::SheetPresence::sheetEnded, this,
            [driver = QPointer(this)] {
                if (driver) {
                    driver->sheetDidEnd();
                }
            },
            Qt::QueuedConnection);
    }
}

void QuorlaUpdateUserDriver::sheetDidEnd() {
    // One sheet closing is not enough: with two open, the first signal returns here and the second
    // runs the action.
    if (hasAttachedSheet_() || !afterSheetsEnd_) {
        return;
    }
    // Taken out first because cancelDeferredAction empties the field. The action runs after the
    // observer is gone, so it can defer a new one.
    const Action action = std::exchange(afterSheetsEnd_, nullptr);
    cancelDeferredAction();
    action();
}

void QuorlaUpdateUserDriver::presentPhase(MacUpdatePhase phase, Action callback,
                                          PendingCallback field) {
    // Has to come before the new callback is stored, since it empties both fields and the store's
    // actions.
    clearPendingReplies();
    presentation_.setPhase(std::move(phase));
    presentation_.setIsPresented(true);
    pending(field) = std::move(callback);
    auto finish = [driver = QPointer(this), field] {
        if (driver) {
            driver->finishUpdate(field);
        }
    };
    if (field == PendingCallback::cancellation) {
        presentation_.setCancel(std::move(finish));
    } else {
        presentation_.setAcknowledge(std::move(finish));
    }
}

void QuorlaUpdateUserDriver::finishUpdate(PendingCallback field) {
    // An empty field means the step was already answered or replaced, so a second press does
    // nothing.
    if (!pending(field)) {
        return;
    }
    // Moved out before clearPendingReplies would drop it, and called after the reset: a phase the
    // updater presents from inside the callback would otherwise be overwritten with Idle.
    const Action callback = std::exchange(pending(field), nullptr);
    cancelDeferredAction();
    clearPendingReplies();
    release_.reset();
    installationApproved_ = false;
    presentation_.setPhase({MacUpdatePhase::Idle{}});
    presentation_.setIsPresented(false);
    callback();
}

void QuorlaUpdateUserDriver::offerChoice(bool canInstall) {
    if (canInstall) {
        // Without this the install action stays null, as clearPendingReplies left it, and the
        // release can only be postponed.
        presentation_.setInstall([driver = QPointer(this)] {
            if (driver) {
                driver->approveInstall();
            }
        });
    }
    presentation_.setLater([driver = QPointer(this)] {
        if (driver) {
            driver->postponeInstall();
        }
    });
}

void QuorlaUpdateUserDriver::presentRelease(const ui::MacUpdateRelease& release,
                                            ChoiceReply reply) {
    // readyToInstall passes *release_ itself, so `release` may refer to this very member;
    // resetting it before the last use of `release` would leave that reference dangling.
    release_ = release;
    installationApproved_ = false;
    clearPendingReplies();
    presentation_.setPhase({MacUpdatePhase::Available{release}});
    presentation_.setIsPresented(true);
    replyToChoice_ = std::move(reply);
    offerChoice(release.canInstall);
}

void QuorlaUpdateUserDriver::approveInstall() {
    if (!replyToChoice_) {
        return;
    }
    const ChoiceReply reply = std::exchange(replyToChoice_, nullptr);
    clearPendingReplies();
    // Remembered so that readyToInstall can answer for the user once the update is unpacked.
    installationApproved_ = true;
    presentation_.setPhase({MacUpdatePhase::Downloading{}});
    reply(UpdateUserChoice::install);
}

void QuorlaUpdateUserDriver::postponeInstall() {
    if (!replyToChoice_) {
        return;
    }
    const ChoiceReply reply = std::exchange(replyToChoice_, nullptr);
    clearPendingReplies();
    installationApproved_ = false;
    // Only hides the sheet: the phase and release_ stay until updateEnded or finishUpdate resets
    // them.
    presentation_.setIsPresented(false);
    reply(UpdateUserChoice::dismiss);
}

std::optional<double> QuorlaUpdateUserDriver::downloadFraction() const {
    // Zero stands for a length not known yet, which also avoids the division. 25 of 100 bytes
    // gives 0.25, and 120 of 100 is held at 1.0.
    if (expectedBytes_ == 0) {
        return std::nullopt;
    }
    return std::min(1.0, static_cast<double>(receivedBytes_) / static_cast<double>(expectedBytes_));
}

void QuorlaUpdateUserDriver::permissionRequested(PermissionReply reply) {
    // Answered at once without showing anything: automatic checks on, no system profile sent.
    reply({.automaticChecks = true, .sendSystemProfile = false});
}

void QuorlaUpdateUserDriver::userCheckStarted(Action cancel) {
    presentPhase({MacUpdatePhase::Checking{}}, std::move(cancel), PendingCallback::cancellation);
}

void QuorlaUpdateUserDriver::updateFound(UpdateItem item, UpdateState /*state*/,
                                         ChoiceReply reply) {
    presentRelease({.version = std::move(item.displayVersion),
                    .byteCount = item.contentLength.value_or(0),
                    .canInstall = !item.informationOnly},
                   std::move(reply));
}

void QuorlaUpdateUserDriver::releaseNotesLoaded() {}

void QuorlaUpdateUserDriver::releaseNotesFailed() {}

void QuorlaUpdateUserDriver::noUpdateFound(const UpdaterError& /*error*/, Action acknowledge) {
    presentPhase({MacUpdatePhase::NoUpdate{}}, std::move(acknowledge),
                 PendingCallback::acknowledgement);
}

void QuorlaUpdateUserDriver::updaterFailed(const UpdaterError& /*error*/, Action acknowledge) {
    presentPhase({MacUpdatePhase::Failed{}}, std::move(acknowledge),
                 PendingCallback::acknowledgement);
}

void QuorlaUpdateUserDriver::downloadStarted(Action cancel) {
    // The counters belong to one download; without the reset, a second one would add to the first
    // one's bytes.
    expectedBytes_ = 0;
    receivedBytes_ = 0;
    presentPhase({MacUpdatePhase::Downloading{}}, std::move(cancel), PendingCallback::cancellation);
}

void QuorlaUpdateUserDriver::downloadLengthKnown(std::uint64_t bytes) {
    expectedBytes_ = bytes;
    presentation_.setPhase({MacUpdatePhase::Downloading{downloadFraction()}});
}

void QuorlaUpdateUserDriver::downloadReceived(std::uint64_t bytes) {
    // The builtin stores the wrapped sum even when it reports overflow: 10 more bytes at five
    // below the maximum would leave 4. The count is therefore pinned to the maximum.
    if (__builtin_add_overflow(receivedBytes_, bytes, &receivedBytes_)) {
        receivedBytes_ = std::numeric_limits<std::uint64_t>::max();
    }
    presentation_.setPhase({MacUpdatePhase::Downloading{downloadFraction()}});
}

void QuorlaUpdateUserDriver::extractionStarted() {
    // Takes away the download's cancel action, so extraction offers no button.
    clearPendingReplies();
    presentation_.setPhase({MacUpdatePhase::Extracting{}});
    presentation_.setIsPresented(true);
}

void QuorlaUpdateUserDriver::extractionProgressed(double progress) {
    // NaN and infinity become "no fraction"; a finite 1.2 becomes 1.0 and -0.5 becomes 0.0.
    presentation_.setPhase({MacUpdatePhase::Extracting{
        std::isfinite(progress) ? std::optional(std::clamp(progress, 0.0, 1.0)) : std::nullopt}});
}

void QuorlaUpdateUserDriver::readyToInstall(ChoiceReply reply) {
    // Consent already given is passed on without a second question, but only after the sheet is
    // hidden and no window has one attached. A known release without consent is offered again;
    // with no release kept, the Installing phase itself carries the choice.
    if (installationApproved_) {
        clearPendingReplies();
        presentation_.setIsPresented(false);
        runAfterSheetsEnd([reply = std::move(reply)] { reply(UpdateUserChoice::install); });
    } else if (release_) {
        presentRelease(*release_, std::move(reply));
    } else {
        clearPendingReplies();
        presentation_.setPhase({MacUpdatePhase::Installing{}});
        presentation_.setIsPresented(true);
        replyToChoice_ = std::move(reply);
        offerChoice(true);
    }
}

void QuorlaUpdateUserDriver::installing(bool terminated, Action retryTermination) {
    // The application to be replaced has already ended, so there is nothing to retry.
    if (terminated) {
        clearPendingReplies();
        presentation_.setIsPresented(false);
        return;
    }
    // Read before the sheet is hidden, because hiding it may end the very sheet that was in the
    // way, and the retry would then be skipped. With no sheet attached the retry is dropped
    // uncalled.
    const bool sheetAttached = hasAttachedSheet_();
    clearPendingReplies();
    presentation_.setIsPresented(false);
    if (sheetAttached) {
        runAfterSheetsEnd(std::move(retryTermination));
    }
}

void QuorlaUpdateUserDriver::installedAndRestarted(bool /*restarted*/, Action acknowledge) {
    presentPhase({MacUpdatePhase::Finished{}}, std::move(acknowledge),
                 PendingCallback::acknowledgement);
}

void QuorlaUpdateUserDriver::updateEnded() {
    // An install answer still waiting for sheets is dropped here, so it cannot reach an update
    // that has ended.
    cancelDeferredAction();
    clearPendingReplies();
    release_.reset();
    installationApproved_ = false;
    presentation_.setPhase({MacUpdatePhase::Idle{}});
    presentation_.setIsPresented(false);
}

void QuorlaUpdateUserDriver::bringToFront() {
    // Shows whatever phase is current and leaves its replies in place.
    presentation_.setIsPresented(true);
}

}  // namespace quorla::mac_updater
