// The attachment management screen of one workspace over its store: the host makes, starts,
// replaces, retries and cancels the store and gives it its thumbnails and notices.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "Domain/Core/Identifiers.h"
#include "L10n/Runtime/AppLocale.h"
#include "Quorla/RootView/RootKeyedTask.h"

namespace quorla::files {
class AttachmentCacheFileStoreActor;
}

namespace quorla::ui {
class AppNavigator;
class AttachmentManagementScreenModel;
class DisplaySettingsStore;
class NoticeStore;
}  // namespace quorla::ui

namespace quorla::app {

// Main thread only; the stores outlive it. Made for the route `attachmentManagement`; `appear()`
// runs the loading task, `disappear()` cancels the held store (kept until the next run).
class RootAttachmentManagementHost final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root's destinations")
    Q_MOC_INCLUDE("UI/AttachmentManagement/AttachmentManagementScreenModel.h")
    // "loading" (also before a store exists and while loaded without usage), "error" or
    // "loaded" (the screen shows).
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(quorla::ui::AttachmentManagementScreenModel* screen READ screen NOTIFY stateChanged)

public:
    // The cache's files at the time of a run; none: no thumbnails.
    using Files = std::function<std::shared_ptr<files::AttachmentCacheFileStoreActor>()>;

    struct Inputs {
        app_composition::AccountDataStore* accountData = nullptr;
        ui::NoticeStore* notices = nullptr;
        // The locale of the store's notices; none: the fallback.
        ui::DisplaySettingsStore* displaySettings = nullptr;
        // Where a row's link goes; none: nowhere.
        ui::AppNavigator* navigator = nullptr;
        domain::WorkspaceId workspaceId;
        Files files;
    };

    explicit RootAttachmentManagementHost(Inputs inputs, QObject* parent = nullptr);
    ~RootAttachmentManagementHost() override;

    [[nodiscard]] QString state() const;
    // Null unless the state is "loaded".
    [[nodiscard]] ui::AttachmentManagementScreenModel* screen() const;
    [[nodiscard]] app_composition::AttachmentManagementStore* store() const { return store_; }
    [[nodiscard]] const domain::WorkspaceId& workspaceId() const { return inputs_.workspaceId; }
    // A new workspace runs the loading task again (when the view has appeared).
    void setWorkspaceId(domain::WorkspaceId workspaceId);

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // The error state's retry: the held store reads again.
    Q_INVOKABLE void retry();
    // The state view's texts in `locale`: title, message and (in error) retryLabel.
    Q_INVOKABLE QVariantMap texts(quorla::l10n::AppLocale locale) const;

Q_SIGNALS:
    void stateChanged();

private:
    void load();
    void replaceStore(app_composition::AttachmentManagementStore* store);
    void showNotice(const std::string& key, bool isError) const;

    Inputs inputs_;
    bool appeared_ = false;
    app_composition::AttachmentManagementStore* store_ = nullptr;
    ui::AttachmentManagementScreenModel* screen_ = nullptr;
    RootKeyedTask<std::string> loading_;
};

}  // namespace quorla::app
