// What the share flow's root screen shows for the state of a share: its status, the task screen,
// the AI destination screen or the preparing view, the mode picker above either screen, and the
// session's notices over all of it.
#pragma once

#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "UI/ShareExtractionScreens/ShareExtractionDestinationModel.h"
#include "UI/ShareTaskScreen/ShareTaskBindings.h"
#include "UI/ShareTaskScreen/ShareTaskScreenModel.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::ui {
class NoticeStore;
}

namespace quorla::share {

class ShareSession;

// Main thread only; the session outlives it. The screens edit the bindings, which follow the
// session's draft, workspace and list both ways; a change of the workspace while a screen shows
// runs the session's list reconciliation once. Their add and begin go to the session with
// `closeRequested` as the completion, their close to `closeRequested`.
class ShareFlowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The share tool's window makes its flow.")
    // "status", "task", "ai" or "preparing"; the signal comes a turn after the changes.
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY contentChanged)
    // "shareTask.title" in task mode; undefined in AI mode.
    Q_PROPERTY(QVariant statusTitle READ statusTitle NOTIFY contentChanged)
    Q_PROPERTY(QString preparingTitle READ preparingTitle NOTIFY contentChanged)
    Q_PROPERTY(QString preparingLabel READ preparingLabel NOTIFY contentChanged)
    Q_PROPERTY(bool showsModePicker READ showsModePicker NOTIFY contentChanged)
    Q_PROPERTY(QString modeSelection READ modeSelection NOTIFY contentChanged)
    Q_PROPERTY(bool modePickerEnabled READ modePickerEnabled NOTIFY contentChanged)
    Q_PROPERTY(quorla::ui::ShareTaskScreenModel* taskScreen READ taskScreen CONSTANT)
    Q_PROPERTY(quorla::ui::ShareExtractionDestinationModel* destinationScreen READ destinationScreen
                   CONSTANT)
    Q_PROPERTY(quorla::ui::NoticeStore* notices READ notices CONSTANT)
    Q_MOC_INCLUDE("UI/Notices/NoticeStore.h")

public:
    // `clock` is the wall clock the screens read the date from.
    ShareFlowModel(ShareSession& session, std::shared_ptr<runtime::Clock> clock,
                   QObject* parent = nullptr);
    ~ShareFlowModel() override;

    [[nodiscard]] QString content() const;
    [[nodiscard]] QString statusMessage() const;
    [[nodiscard]] QVariant statusTitle() const;
    [[nodiscard]] QString preparingTitle() const;
    [[nodiscard]] QString preparingLabel() const;
    [[nodiscard]] bool showsModePicker() const;
    [[nodiscard]] QString modeSelection() const;
    [[nodiscard]] bool modePickerEnabled() const;
    [[nodiscard]] ui::ShareTaskScreenModel* taskScreen() const { return taskScreen_.get(); }
    [[nodiscard]] ui::ShareExtractionDestinationModel* destinationScreen() const {
        return destinationScreen_.get();
    }
    [[nodiscard]] ui::NoticeStore* notices() const;

    // The mode picker's choice, as `app_logic::ShareTaskMode`'s raw value.
    Q_INVOKABLE void selectMode(const QString& mode);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void contentChanged();
    void closeRequested();

private:
    void followSession();
    void followBindings();
    void updateScreens();
    void workspaceChanged();

    QPointer<ShareSession> session_;
    ui::ShareTaskBindings bindings_;
    std::unique_ptr<ui::ShareTaskScreenModel> taskScreen_;
    std::unique_ptr<ui::ShareExtractionDestinationModel> destinationScreen_;
    // What the AI destination screen's allowance is read against.
    std::shared_ptr<runtime::Clock> clock_;
    bool contentPending_ = false;
};

}  // namespace quorla::share
