/*
 * Wires the store, the user driver and the updater together and starts the updater once. Check
 * requests run from the store to the updater; its can-check state comes back to the store, and a
 * failed start reaches it through the driver.
 */
#include "MacUpdater/MacUpdateController.h"

#include <utility>

#include <QPointer>

namespace quorla::mac_updater {

std::unique_ptr<MacUpdateController> MacUpdateController::create(UpdaterFactory makeUpdater) {
    std::unique_ptr<MacUpdateController> controller(new MacUpdateController());
    controller->presentation_ = std::make_unique<ui::MacUpdateStore>();
    controller->driver_ = std::make_unique<QuorlaUpdateUserDriver>(
        *controller->presentation_, QuorlaUpdateUserDriver::defaultHasAttachedSheet());
    controller->updater_ = makeUpdater(*controller->driver_);
    const QPointer<MacUpdateController> weak(controller.get());
    controller->updater_->observeCanCheck([weak](bool /*canCheck*/) {
        if (weak) {
            weak->presentation_->setCanCheckForUpdates(weak->updater_->canCheckForUpdates());
        }
    });
    controller->presentation_->setCheckForUpdates([weak] {
        if (weak) {
            weak->updater_->checkForUpdates();
        }
    });
    return controller;
}

// The updater goes first: it holds the driver, whose callbacks write the store.
MacUpdateController::~MacUpdateController() {
    updater_.reset();
    driver_.reset();
}

void MacUpdateController::start() {
    if (started_) {
        return;
    }
    // Set before the attempt, so a start that throws is not tried again.
    started_ = true;
    try {
        updater_->start();
    } catch (const UpdaterError& error) {
        // The acknowledgement does nothing but must not be null: the driver's finishUpdate returns
        // early on a null callback, and Close would then leave the sheet open.
        driver_->updaterFailed(error, [] {});
        return;
    }
    presentation_->setCanCheckForUpdates(updater_->canCheckForUpdates());
}

}  // namespace quorla::mac_updater
