// The workspace background image row's own state: the photo picker, the picked photo and its
// import, and the removal.
#pragma once

#include <cstdint>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "L10n/Runtime/AppLocale.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "UI/Components/PhotoPickerItem.h"
#include "UI/Workspace/WorkspaceBackgroundImageActions.h"

namespace quorla::ui {

// One per row, made with it; idle with `importing` false and no photo. The import of the picked
// photo is a task of the row, run while it is shown and again for each new photo; a new photo and
// hiding cancel it, and a cancelled import calls nothing. Every failure, of the load or of an
// owner's callback, is one `onFailure`. After every import, in this order, `importing` turns
// false and the photo is cleared, unless a newer import began meanwhile. The removal is a task
// nothing keeps. Main thread only.
class WorkspaceBackgroundImageRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::WorkspaceBackgroundImageActions actions READ actions WRITE setActions
                   NOTIFY actionsChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool pickerPresented READ pickerPresented WRITE setPickerPresented NOTIFY
                   pickerPresentedChanged)
    Q_PROPERTY(quorla::ui::PhotoPickerItem selectedPhoto READ selectedPhoto WRITE setSelectedPhoto
                   NOTIFY selectedPhotoChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)

public:
    explicit WorkspaceBackgroundImageRowModel(QObject* parent = nullptr);
    ~WorkspaceBackgroundImageRowModel() override;

    // {label, choose, remove}.
    Q_INVOKABLE static QVariantMap texts(quorla::l10n::AppLocale locale);

    [[nodiscard]] const WorkspaceBackgroundImageActions& actions() const { return actions_; }
    void setActions(const WorkspaceBackgroundImageActions& actions);
    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown);
    [[nodiscard]] bool pickerPresented() const { return pickerPresented_; }
    void setPickerPresented(bool presented);
    [[nodiscard]] const PhotoPickerItem& selectedPhoto() const { return selectedPhoto_; }
    void setSelectedPhoto(const PhotoPickerItem& photo);
    [[nodiscard]] bool importing() const { return importing_; }

    // Opens the picker a loop turn later, after the menu's action has returned.
    Q_INVOKABLE void choose();
    // Starts the removal as a task of its own.
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void actionsChanged();
    void shownChanged();
    void pickerPresentedChanged();
    void selectedPhotoChanged();
    void importingChanged();

private:
    void setImporting(bool importing);
    // Cancels the import in progress and, while shown, starts one for the current photo.
    void restartImport();
    void finishImport(std::int64_t generation);
    static QCoro::Task<void> importPhoto(QPointer<WorkspaceBackgroundImageRowModel> self,
                                         PhotoPickerItem photo, std::int64_t generation,
                                         runtime::CancellationToken token);
    static QCoro::Task<void> removeImage(QPointer<WorkspaceBackgroundImageRowModel> self,
                                         WorkspaceBackgroundImageActions actions);

    WorkspaceBackgroundImageActions actions_;
    bool shown_ = false;
    bool pickerPresented_ = false;
    PhotoPickerItem selectedPhoto_;
    bool importing_ = false;
    std::int64_t generation_ = 0;
    std::optional<runtime::TaskHandle<>> import_;
};

}  // namespace quorla::ui
