// The AI extraction screen over its store: the screen's own state, what its input side and
// processing view show, the image intakes, the notices and the reports to the host.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include "AppLogic/AIExtraction/AIExtractionMode.h"
#include "AppLogic/BatchAssignee/BatchAssigneeSelection.h"
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Domain/Core/Identifiers.h"
#include "L10n/Runtime/AppLocale.h"
#include "Runtime/TaskHandle.h"
#include "UI/BatchAssignees/BatchAssigneeSelectionMember.h"
#include "UI/Theme/ThemeValue.h"
#include "UIKitText/TextInputConfigurationValue.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::app_composition {
class AIExtractionStore;
}

namespace quorla::ui {

class AIExtractionScreenResults;
class NoticeStore;

// The assignee sheet's item: a new identity per opening and the tasks it edits.
struct AIExtractionAssigneeSelection {
    QUuid id;
    std::vector<app_logic::BatchAssigneeSelectionTask> tasks;

    bool operator==(const AIExtractionAssigneeSelection&) const = default;
};

// The host makes one per presentation and shows AIExtractionScreen.qml with it; QML binds `locale`
// and `theme` to the environment's. Main thread only. The store drives the phases; the model
// reacts to each report of a failure and to the phases `completed` and `submitted` (a callback,
// then `dismissRequested`). Signals fire only on a change, except the derived ones, which follow
// every change of what they read.
class AIExtractionScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The host makes the AI extraction screen's model.")
    Q_MOC_INCLUDE("UI/AIExtraction/AIExtractionScreenResults.h")
    Q_MOC_INCLUDE("UI/Notices/NoticeStore.h")
    Q_PROPERTY(quorla::l10n::AppLocale locale READ locale WRITE setLocale NOTIFY textsChanged)
    Q_PROPERTY(quorla::ui::ThemeValue theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices CONSTANT)
    // The candidates, the add bar, the extract bar's options and the results' sheets.
    Q_PROPERTY(quorla::ui::AIExtractionScreenResults* results READ results CONSTANT)
    // The store's phase by case name ("input", "processing", ...).
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    // The mode's raw value, written through to the store.
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool textFocused READ textFocused WRITE setTextFocused NOTIFY textFocusedChanged)
    Q_PROPERTY(
        bool albumPresented READ albumPresented WRITE setAlbumPresented NOTIFY presentationChanged)
    Q_PROPERTY(
        bool filePresented READ filePresented WRITE setFilePresented NOTIFY presentationChanged)
    Q_PROPERTY(bool addPresented READ addPresented WRITE setAddPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool cameraPresented READ cameraPresented WRITE setCameraPresented NOTIFY
                   presentationChanged)
    Q_PROPERTY(bool sourcePresented READ sourcePresented WRITE setSourcePresented NOTIFY
                   presentationChanged)
    // The photo picker's selection: the chosen files in picking order.
    Q_PROPERTY(QList<QUrl> photos READ photos WRITE setPhotos NOTIFY photosChanged)
    // The current mode's images as the grid takes them; the submitted ones as the header and the
    // viewer take them.
    Q_PROPERTY(QVariantList images READ images NOTIFY imagesChanged)
    Q_PROPERTY(QVariantList submittedImages READ submittedImages NOTIFY submittedImagesChanged)
    Q_PROPERTY(int imageSelectionLimit READ imageSelectionLimit NOTIFY imagesChanged)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    // One {value, text, identifier} per mode, in the picker's order.
    Q_PROPERTY(QVariantList modeOptions READ modeOptions NOTIFY textsChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY textChanged)
    Q_PROPERTY(QString imageCountText READ imageCountText NOTIFY imagesChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue textConfiguration READ
                   textConfiguration NOTIFY textConfigurationChanged)
    // Re-read at every whole minute of the wall clock and whenever mode, images or phase change.
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY allowanceChanged)
    // Empty without a reset date.
    Q_PROPERTY(QString monthlyResetText READ monthlyResetText NOTIFY allowanceChanged)
    Q_PROPERTY(bool extractDisabled READ extractDisabled NOTIFY allowanceChanged)
    Q_PROPERTY(QString extractLabel READ extractLabel NOTIFY extractLabelChanged)
    Q_PROPERTY(bool showsExtractBar READ showsExtractBar NOTIFY allowanceChanged)

public:
    struct Arguments {
        std::shared_ptr<app_composition::AIExtractionStore> store;
        // Outlives the model.
        NoticeStore* notices = nullptr;
        std::vector<BatchAssigneeSelectionMember> assigneeMembers{};
        std::optional<domain::UserId> currentUserID{};
        // None: the assignee sheet offers no invitation.
        std::function<void()> onInviteMembers{};
        std::function<void(app_logic::AIExtractionMode)> onLimit;
        std::function<void()> onAccountLinkRequired;
        std::function<void()> onClose;
        std::function<void()> onCompleted;
        // The wall clock whose whole minutes renew the allowance texts.
        std::shared_ptr<runtime::Clock> wallClock;
    };

    explicit AIExtractionScreenModel(Arguments arguments, QObject* parent = nullptr);
    ~AIExtractionScreenModel() override;

    [[nodiscard]] const std::shared_ptr<app_composition::AIExtractionStore>& store() const {
        return store_;
    }
    [[nodiscard]] NoticeStore* notices() const { return notices_; }
    [[nodiscard]] const std::vector<BatchAssigneeSelectionMember>& assigneeMembers() const {
        return assigneeMembers_;
    }
    [[nodiscard]] const std::optional<domain::UserId>& currentUserID() const {
        return currentUserID_;
    }
    [[nodiscard]] const std::function<void()>& onInviteMembers() const { return onInviteMembers_; }
    [[nodiscard]] const std::shared_ptr<runtime::Clock>& wallClock() const { return wallClock_; }
    [[nodiscard]] AIExtractionScreenResults* results() const { return results_; }

    [[nodiscard]] l10n::AppLocale locale() const { return locale_; }
    void setLocale(l10n::AppLocale locale);
    [[nodiscard]] const ThemeValue& theme() const { return theme_; }
    void setTheme(const ThemeValue& theme);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString mode() const;
    void setMode(const QString& mode);
    [[nodiscard]] QString text() const;
    // Cut to the text's limit.
    void setText(const QString& text);
    [[nodiscard]] bool textFocused() const { return textFocused_; }
    void setTextFocused(bool focused);
    [[nodiscard]] bool albumPresented() const { return albumPresented_; }
    void setAlbumPresented(bool presented);
    [[nodiscard]] bool filePresented() const { return filePresented_; }
    void setFilePresented(bool presented);
    [[nodiscard]] bool addPresented() const { return addPresented_; }
    void setAddPresented(bool presented);
    [[nodiscard]] bool cameraPresented() const { return cameraPresented_; }
    void setCameraPresented(bool presented);
    [[nodiscard]] bool sourcePresented() const { return sourcePresented_; }
    void setSourcePresented(bool presented);
    [[nodiscard]] const QList<QUrl>& photos() const { return photos_; }
    // A change to a non-empty selection starts loading it for the mode in force now.
    void setPhotos(const QList<QUrl>& photos);

    // The results side's state, kept here for its views.
    [[nodiscard]] const std::optional<AIExtractionAssigneeSelection>& assigneeSelection() const {
        return assigneeSelection_;
    }
    void setAssigneeSelection(std::optional<AIExtractionAssigneeSelection> selection) {
        assigneeSelection_ = std::move(selection);
    }
    [[nodiscard]] bool invitationRequested() const { return invitationRequested_; }
    void setInvitationRequested(bool requested) { invitationRequested_ = requested; }
    [[nodiscard]] const std::optional<std::int64_t>& editingID() const { return editingID_; }
    void setEditingID(std::optional<std::int64_t> id) { editingID_ = id; }
    [[nodiscard]] const std::optional<std::int64_t>& dueID() const { return dueID_; }
    void setDueID(std::optional<std::int64_t> id) { dueID_ = id; }
    [[nodiscard]] const std::optional<app_logic::TaskScheduleFormFields>& dueFields() const {
        return dueFields_;
    }
    void setDueFields(std::optional<app_logic::TaskScheduleFormFields> fields) {
        dueFields_ = std::move(fields);
    }

    [[nodiscard]] QVariantList images() const;
    [[nodiscard]] QVariantList submittedImages() const;
    [[nodiscard]] int imageSelectionLimit() const;
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QVariantList modeOptions() const;
    // The support catalogue's counter of the text's scalars over 8000.
    [[nodiscard]] QString counterText() const;
    // The current mode's images over 10.
    [[nodiscard]] QString imageCountText() const;
    [[nodiscard]] uikit_text::TextInputConfigurationValue textConfiguration() const;
    [[nodiscard]] QString remainingText() const;
    [[nodiscard]] QString monthlyResetText() const;
    // With some allowance left, exactly when the mode cannot extract: without any the button
    // stays usable and reports the limit.
    [[nodiscard]] bool extractDisabled() const;
    [[nodiscard]] QString extractLabel() const;
    // In the input phase, in the text mode or once the mode holds an image.
    [[nodiscard]] bool showsExtractBar() const;

    // Whether an image source may open: without allowance `onLimit` and no; with room yes; with a
    // full mode the overflow notice and no.
    Q_INVOKABLE bool canPickImages();
    // The extract button: `onLimit` without allowance, else the mode's extraction.
    Q_INVOKABLE void extract();
    // The clipboard's text, when it holds some, replaces the text, cut to its limit.
    Q_INVOKABLE void paste();
    // The source picker's choose buttons and the grid's add tile, album and camera.
    Q_INVOKABLE void choosePhotos();
    Q_INVOKABLE void chooseFile();
    Q_INVOKABLE void addImage();
    Q_INVOKABLE void chooseAlbum();
    Q_INVOKABLE void chooseCamera();
    Q_INVOKABLE void removeImage(double id);
    Q_INVOKABLE void cancel();
    // The close button: cancels, reports `onClose`, dismisses.
    Q_INVOKABLE void close();
    // The sheet went away.
    Q_INVOKABLE void disappeared();
    // The file importer's answers: the chosen PDF, or a failure.
    Q_INVOKABLE void importFile(const QUrl& file);
    Q_INVOKABLE void importFailed();
    // The document camera's answers: the scanned pictures (QImage) in order and how many pages
    // were scanned.
    Q_INVOKABLE void addScannedImages(const QVariantList& images, int scannedCount);
    Q_INVOKABLE void cameraCancelled();
    Q_INVOKABLE void cameraFailed();

    void showImageFailure();
    // The overflow notice with min(remaining of `mode`, 10).
    void showImageOverflow(app_logic::AIExtractionMode mode);

Q_SIGNALS:
    void textsChanged();
    void themeChanged();
    void phaseChanged();
    void modeChanged();
    void textChanged();
    void textFocusedChanged();
    void presentationChanged();
    void photosChanged();
    void imagesChanged();
    void submittedImagesChanged();
    void textConfigurationChanged();
    void allowanceChanged();
    void extractLabelChanged();
    // The screen closes itself.
    void dismissRequested();

private:
    void showError(const std::string& message);
    void handleFailure();
    void followPhase();
    void clearPhotosIf(const QList<QUrl>& batch);
    void setPresented(bool& field, bool presented);
    void startMinuteTicks();
    static QCoro::Task<void> loadPhotos(QPointer<AIExtractionScreenModel> model, QList<QUrl> batch,
                                        app_logic::AIExtractionMode mode);
    static QCoro::Task<void> loadFile(QPointer<AIExtractionScreenModel> model, QString path,
                                      std::int64_t limit, app_logic::AIExtractionMode mode);

    std::shared_ptr<app_composition::AIExtractionStore> store_;
    QPointer<NoticeStore> notices_;
    std::vector<BatchAssigneeSelectionMember> assigneeMembers_;
    std::optional<domain::UserId> currentUserID_;
    std::function<void()> onInviteMembers_;
    std::function<void(app_logic::AIExtractionMode)> onLimit_;
    std::function<void()> onAccountLinkRequired_;
    std::function<void()> onClose_;
    std::function<void()> onCompleted_;
    std::shared_ptr<runtime::Clock> wallClock_;
    std::optional<runtime::TaskHandle<>> minuteTicks_;

    l10n::AppLocale locale_ = l10n::AppLocale::en;
    ThemeValue theme_;
    bool textFocused_ = false;
    bool cameraPresented_ = false;
    bool albumPresented_ = false;
    bool filePresented_ = false;
    bool addPresented_ = false;
    bool sourcePresented_ = false;
    std::optional<AIExtractionAssigneeSelection> assigneeSelection_;
    bool invitationRequested_ = false;
    QList<QUrl> photos_;
    std::optional<std::int64_t> editingID_;
    std::optional<std::int64_t> dueID_;
    std::optional<app_logic::TaskScheduleFormFields> dueFields_;
    AIExtractionScreenResults* results_ = nullptr;
};

}  // namespace quorla::ui
