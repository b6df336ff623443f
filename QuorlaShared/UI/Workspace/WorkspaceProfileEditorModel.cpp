/*
 * Runs the member profile editor's photo selection and passes its other events to the host's
 * callbacks. `pickImage` opens the picker, a chosen photo starts a load, and `loadPhoto` reports
 * the bytes or a failure before `finishImageSelection` clears the photo. Leaving the screen or
 * going to the background ends the selection early through `cancelImageSelection`. Two guards keep
 * late loads out: the token stops a load replaced by another photo, and `generation_` stops one
 * from a cancelled selection.
 */
#include "UI/Workspace/WorkspaceProfileEditorModel.h"

#include <exception>
#include <utility>

#include <QByteArray>
#include <QImage>
#include <QPointer>

namespace quorla::ui {

WorkspaceProfileEditorModel::WorkspaceProfileEditorModel(QObject* parent) : QObject(parent) {}

WorkspaceProfileEditorModel::~WorkspaceProfileEditorModel() {
    // No signal is emitted here; a load still under way finds `self` null when it resumes.
    if (load_) {
        load_->cancel();
    }
}

void WorkspaceProfileEditorModel::setActions(const WorkspaceProfileActions& actions) {
    actions_ = actions;
    Q_EMIT actionsChanged();
}

app_logic::AppLifecyclePhase WorkspaceProfileEditorModel::scenePhase() const {
    return scenePhase_.value();
}

void WorkspaceProfileEditorModel::setScenePhase(app_logic::AppLifecyclePhase phase) {
    const ScenePhaseValue::Change change = scenePhase_.set(phase);
    if (change == ScenePhaseValue::Change::none) {
        return;
    }
    Q_EMIT scenePhaseChanged();
    if (change == ScenePhaseValue::Change::wentToBackground) {
        cancelImageSelection();
    }
}

void WorkspaceProfileEditorModel::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    if (shown_) {
        appeared_ = true;
    } else if (appeared_) {
        appeared_ = false;
        cancelImageSelection();
    }
}

void WorkspaceProfileEditorModel::setPickerPresented(bool presented) {
    if (presented == pickerPresented_) {
        return;
    }
    pickerPresented_ = presented;
    Q_EMIT pickerPresentedChanged();
    // Closing with a photo set means a load is under way, and its end writes false instead. The
    // photo must therefore be set before the picker is reported closed, or the selection is
    // announced as over while the load still runs.
    if (!presented && !selectedPhoto_.present()) {
        Q_EMIT imageSelectionInProgressWritten(false);
    }
}

void WorkspaceProfileEditorModel::setSelectedPhoto(const PhotoPickerItem& photo) {
    // Clearing an already empty photo stops here, so `cancelImageSelection` and
    // `finishImageSelection` can clear it without checking first.
    if (photo == selectedPhoto_) {
        return;
    }
    selectedPhoto_ = photo;
    Q_EMIT selectedPhotoChanged();
    restartLoad();
}

void WorkspaceProfileEditorModel::emojiAvatar() const {
    actions_.onEmojiAvatar();
}

void WorkspaceProfileEditorModel::selectEmoji(const QString& emoji) const {
    actions_.onEmoji(emoji.toStdString());
}

void WorkspaceProfileEditorModel::pickImage() {
    if (!actions_.pickImage()) {
        return;
    }
    // Announced before the picker opens. The matching false comes from closing without a photo,
    // from finishing or from cancelling.
    Q_EMIT imageSelectionInProgressWritten(true);
    setPickerPresented(true);
}

void WorkspaceProfileEditorModel::save() const {
    actions_.startSave();
}

void WorkspaceProfileEditorModel::submitInvitation(bool nameRequired) {
    if (!nameRequired) {
        save();
        return;
    }
    // The save is handed over as a callback instead of being called here, as the workspace name
    // has to be submitted first.
    workspaceNameSubmission_.submit([this] { save(); });
}

void WorkspaceProfileEditorModel::cancelImageSelection() {
    // Raised before anything else, so a load that resumes later no longer matches: one begun at 3
    // finds 4 and its bytes are dropped.
    ++generation_;
    Q_EMIT imageSelectionGenerationChanged();
    // Clearing a set photo also cancels its load, through `restartLoad`.
    setSelectedPhoto(PhotoPickerItem());
    // Set directly: closing here is no closing without a choice, it ends the selection below.
    if (pickerPresented_) {
        pickerPresented_ = false;
        Q_EMIT pickerPresentedChanged();
    }
    Q_EMIT imageSelectionInProgressWritten(false);
}

void WorkspaceProfileEditorModel::finishImageSelection(std::int64_t generation) {
    // A load from an earlier selection must not clear the photo or the progress of the present
    // one.
    if (generation != generation_) {
        return;
    }
    // Called from the end of the load itself, so this cancels and lets go of the handle of the
    // very task that is running; that task has nothing left to do afterwards.
    setSelectedPhoto(PhotoPickerItem());
    Q_EMIT imageSelectionInProgressWritten(false);
}

void WorkspaceProfileEditorModel::restartLoad() {
    // A second photo in the same selection does not change `generation_`, so this cancel is what
    // marks the older load as out of date.
    if (load_) {
        load_->cancel();
        load_.reset();
    }
    if (!selectedPhoto_.present()) {
        return;
    }
    // The host's callbacks as they are now: the model may be gone when the load ends.
    load_ = runtime::spawn([self = QPointer<WorkspaceProfileEditorModel>(this),
                            photo = selectedPhoto_, generation = generation_,
                            actions = actions_](runtime::CancellationToken token) {
        return loadPhoto(self, photo, generation, actions, std::move(token));
    });
}

// Takes everything by value, so the coroutine owns its copies across the await. Failures go
// through `actions` and can reach the host even after the model is gone.
QCoro::Task<void> WorkspaceProfileEditorModel::loadPhoto(QPointer<WorkspaceProfileEditorModel> self,
                                                         PhotoPickerItem photo,
                                                         std::int64_t generation,
                                                         WorkspaceProfileActions actions,
                                                         runtime::CancellationToken token) {
    std::optional<QByteArray> bytes;
    bool failed = false;
    try {
        bytes = co_await photo.loadBytes();
    } catch (...) {
        // Kept apart from an empty result: a throw after a cancel is dropped, while a load that
        // returns no bytes is still reported.
        failed = true;
    }
    if (failed) {
        if (!token.isCancelled()) {
            actions.onImageLoadFailed();
        }
    } else if (!bytes.has_value()) {
        // Reported even after a cancel: nothing was loaded that could be dropped.
        actions.onImageLoadFailed();
    } else if (token.isCancelled() || self.isNull() ||
               self->scenePhase() == app_logic::AppLifecyclePhase::background ||
               self->generation_ != generation) {
        // Ends without a report and without finishing. The null test stands before the two reads
        // through `self`, and that order must stay.
        co_return;
    } else if (QImage::fromData(*bytes).isNull()) {
        // Bytes that arrived but do not decode as a picture count as a failed load.
        actions.onImageLoadFailed();
    } else {
        // The host gets the bytes as loaded; the decoded image served only as the test.
        actions.onImageSelected(*bytes);
    }
    // Checked again because the callbacks above run host code, which may have cancelled the load
    // or destroyed the model.
    if (!self.isNull() && !token.isCancelled()) {
        self->finishImageSelection(generation);
    }
}

}  // namespace quorla::ui
