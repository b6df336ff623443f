/*
 * Runs the import of a picked photo and the removal of the current image as tasks beside the row.
 * Picking a photo or showing the row leads to `restartImport`, which starts `importPhoto`; that
 * loads the bytes, gives them to the owner's `onSelect` and ends in `finishImport`. The tasks hold
 * the row through a QPointer and the owner's callbacks by copy, since the row may be destroyed
 * while they wait. `generation_` marks which import may still reset the row.
 */
#include "UI/Workspace/WorkspaceBackgroundImageRowModel.h"

#include <string>
#include <utility>

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {

WorkspaceBackgroundImageRowModel::WorkspaceBackgroundImageRowModel(QObject* parent)
    : QObject(parent) {}

WorkspaceBackgroundImageRowModel::~WorkspaceBackgroundImageRowModel() {
    if (import_) {
        // Does not wait for the task; the cancelled token keeps it from reporting a failure once
        // it resumes.
        import_->cancel();
    }
}

QVariantMap WorkspaceBackgroundImageRowModel::texts(l10n::AppLocale locale) {
    namespace texts = l10n::WorkspaceSharing;
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    return {
        {QStringLiteral("label"), text(texts::backgroundImageLabel(locale))},
        {QStringLiteral("choose"), text(texts::backgroundImageChoose(locale))},
        {QStringLiteral("remove"), text(texts::backgroundImageRemove(locale))},
    };
}

void WorkspaceBackgroundImageRowModel::setActions(const WorkspaceBackgroundImageActions& actions) {
    // `std::function` values cannot be compared, so there is no unchanged check here and each
    // write emits.
    actions_ = actions;
    Q_EMIT actionsChanged();
}

void WorkspaceBackgroundImageRowModel::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    if (shown_) {
        // Showing the row again before a cancelled import has ended starts a new one for the same
        // photo; the old one's end is then ignored.
        restartImport();
    } else if (import_) {
        // Still the current import: its end returns the row to idle.
        import_->cancel();
        import_.reset();
    }
}

void WorkspaceBackgroundImageRowModel::setPickerPresented(bool presented) {
    if (presented == pickerPresented_) {
        return;
    }
    pickerPresented_ = presented;
    Q_EMIT pickerPresentedChanged();
}

void WorkspaceBackgroundImageRowModel::setSelectedPhoto(const PhotoPickerItem& photo) {
    if (photo == selectedPhoto_) {
        return;
    }
    selectedPhoto_ = photo;
    Q_EMIT selectedPhotoChanged();
    restartImport();
}

void WorkspaceBackgroundImageRowModel::choose() {
    // With `this` as context, Qt drops the queued call if the row is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { setPickerPresented(true); }, Qt::QueuedConnection);
}

void WorkspaceBackgroundImageRowModel::remove() {
    runtime::spawn([self = QPointer<WorkspaceBackgroundImageRowModel>(this), actions = actions_] {
        return removeImage(self, actions);
    });
}

void WorkspaceBackgroundImageRowModel::setImporting(bool importing) {
    if (importing == importing_) {
        return;
    }
    importing_ = importing;
    Q_EMIT importingChanged();
}

void WorkspaceBackgroundImageRowModel::restartImport() {
    if (import_) {
        import_->cancel();
        import_.reset();
    }
    // Raised even when no import follows, so an earlier import no longer matches. If photo A runs
    // as generation 1 and photo B starts generation 2, the end of 1 leaves B and `importing`
    // alone.
    ++generation_;
    if (!shown_ || !selectedPhoto_.present()) {
        return;
    }
    import_ = runtime::spawn([self = QPointer<WorkspaceBackgroundImageRowModel>(this),
                              photo = selectedPhoto_,
                              generation = generation_](runtime::CancellationToken token) {
        return importPhoto(self, photo, generation, std::move(token));
    });
}

void WorkspaceBackgroundImageRowModel::finishImport(std::int64_t generation) {
    if (generation != generation_) {
        return;
    }
    setImporting(false);
    // Goes through the setter, so `restartImport` also drops the finished task's handle; with no
    // photo present it starts nothing.
    setSelectedPhoto(PhotoPickerItem());
}

QCoro::Task<void> WorkspaceBackgroundImageRowModel::importPhoto(
    QPointer<WorkspaceBackgroundImageRowModel> self, PhotoPickerItem photo, std::int64_t generation,
    runtime::CancellationToken token) {
    if (self.isNull() || token.isCancelled()) {
        co_return;
    }
    self->setImporting(true);
    // The owner's callbacks as they are now: the row may be gone when the load ends.
    const WorkspaceBackgroundImageActions actions = self->actions_;
    std::optional<QByteArray> bytes;
    bool failed = false;
    try {
        bytes = co_await photo.loadBytes();
    } catch (...) {
        failed = true;
    }
    // A load that threw, one that gave no value and one that gave empty bytes all count as the
    // same failure.
    if (failed || !bytes.has_value() || bytes->isEmpty()) {
        if (!token.isCancelled()) {
            actions.onFailure();
        }
    } else if (!token.isCancelled() && actions.onSelect) {
        bool selectFailed = false;
        try {
            co_await actions.onSelect(*bytes);
        } catch (...) {
            selectFailed = true;
        }
        // The token is asked again after the wait, because hiding the row or picking another photo
        // may have cancelled this import meanwhile.
        if (selectFailed && !token.isCancelled()) {
            actions.onFailure();
        }
    }
    if (!self.isNull()) {
        self->finishImport(generation);
    }
}

QCoro::Task<void> WorkspaceBackgroundImageRowModel::removeImage(
    QPointer<WorkspaceBackgroundImageRowModel> self, WorkspaceBackgroundImageActions actions) {
    // Without the row only the `importing` flag is skipped; the owner is still asked to remove the
    // image and told of a failure.
    if (!self.isNull()) {
        self->setImporting(true);
    }
    bool failed = false;
    try {
        if (actions.onRemove) {
            co_await actions.onRemove();
        }
    } catch (...) {
        failed = true;
    }
    if (failed) {
        actions.onFailure();
    }
    if (!self.isNull()) {
        self->setImporting(false);
    }
}

}  // namespace quorla::ui
