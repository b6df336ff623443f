// The member profile editor's own state: the photo picker, the photo being loaded and the
// generation that makes a late load harmless.
#pragma once

#include <cstdint>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "AppLogic/AccountData/AppLifecyclePhase.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"
#include "UI/Components/PhotoPickerItem.h"
#include "UI/Environment/ScenePhaseValue.h"
#include "UI/Workspace/WorkspaceProfileActions.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::ui {

// One per editor, made with it. The image selection is idle (picker closed, no photo), picking
// (picker open) or loading (a chosen photo); `imageSelectionInProgress` is the host's, so the
// model only writes it (`imageSelectionInProgressWritten`). A chosen photo is loaded by a task of
// its own, cancelled by the next choice, by an abandoned selection and by the model's end; only
// a current, uncancelled load that is not in the background reaches the host with its bytes.
// Main thread only.
class WorkspaceProfileEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorla::ui::WorkspaceProfileActions actions READ actions WRITE setActions NOTIFY
                   actionsChanged)
    Q_PROPERTY(quorla::app_logic::AppLifecyclePhase scenePhase READ scenePhase WRITE setScenePhase
                   NOTIFY scenePhaseChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool pickerPresented READ pickerPresented WRITE setPickerPresented NOTIFY
                   pickerPresentedChanged)
    Q_PROPERTY(quorla::ui::PhotoPickerItem selectedPhoto READ selectedPhoto WRITE setSelectedPhoto
                   NOTIFY selectedPhotoChanged)
    Q_PROPERTY(qint64 imageSelectionGeneration READ imageSelectionGeneration NOTIFY
                   imageSelectionGenerationChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* workspaceNameSubmission READ
                   workspaceNameSubmission CONSTANT)

public:
    explicit WorkspaceProfileEditorModel(QObject* parent = nullptr);
    ~WorkspaceProfileEditorModel() override;

    [[nodiscard]] const WorkspaceProfileActions& actions() const { return actions_; }
    void setActions(const WorkspaceProfileActions& actions);
    [[nodiscard]] app_logic::AppLifecyclePhase scenePhase() const;
    // A change to the background, never the first value, abandons the selection.
    void setScenePhase(app_logic::AppLifecyclePhase phase);
    [[nodiscard]] bool shown() const { return shown_; }
    // Hiding after being shown (the editor's disappearance) abandons the selection.
    void setShown(bool shown);
    [[nodiscard]] bool pickerPresented() const { return pickerPresented_; }
    // Closing the picker without a choice ends the selection.
    void setPickerPresented(bool presented);
    [[nodiscard]] const PhotoPickerItem& selectedPhoto() const { return selectedPhoto_; }
    // Each new photo restarts the load.
    void setSelectedPhoto(const PhotoPickerItem& photo);
    [[nodiscard]] qint64 imageSelectionGeneration() const { return generation_; }
    // Links the workspace name input to the invitation button for the model's life.
    [[nodiscard]] uikit_text::TextInputSubmission* workspaceNameSubmission() {
        return &workspaceNameSubmission_;
    }

    Q_INVOKABLE void emojiAvatar() const;
    Q_INVOKABLE void selectEmoji(const QString& emoji) const;
    // Asks the host; when it agrees, writes the selection in progress and opens the picker.
    Q_INVOKABLE void pickImage();
    // The host's save, started as a task of its own per press.
    Q_INVOKABLE void save() const;
    // The invitation button's save: through the workspace name input when the name is
    // required, so that it runs only when the input agrees; else at once.
    Q_INVOKABLE void submitInvitation(bool nameRequired);

    // A new generation, then no photo, the picker closed and the selection written as ended.
    Q_INVOKABLE void cancelImageSelection();
    // The end of the load of `generation`: no photo and the selection written as ended, unless a
    // newer selection began meanwhile.
    void finishImageSelection(std::int64_t generation);

Q_SIGNALS:
    void actionsChanged();
    void scenePhaseChanged();
    void shownChanged();
    void pickerPresentedChanged();
    void selectedPhotoChanged();
    void imageSelectionGenerationChanged();
    void imageSelectionInProgressWritten(bool inProgress);

private:
    void restartLoad();
    static QCoro::Task<void> loadPhoto(QPointer<WorkspaceProfileEditorModel> self,
                                       PhotoPickerItem photo, std::int64_t generation,
                                       WorkspaceProfileActions actions,
                                       runtime::CancellationToken token);

    WorkspaceProfileActions actions_;
    ScenePhaseValue scenePhase_;
    bool shown_ = false;
    bool appeared_ = false;
    bool pickerPresented_ = false;
    PhotoPickerItem selectedPhoto_;
    std::int64_t generation_ = 0;
    std::optional<runtime::TaskHandle<void>> load_;
    uikit_text::TextInputSubmission workspaceNameSubmission_;
};

}  // namespace quorla::ui
