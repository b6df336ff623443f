// The root of the running window over the environment: the account purges the environment's exits
// run, the root content over the environment's stores, and the effects around it.
#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {
class ProductAnalyticsStore;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::app {

class AppEnvironment;
class RootAccountFlows;
class RootProductAnalyticsHost;
class RootTaskListHost;
class LiveRootEffects;
class NotificationApplicationDelegate;
class NotificationLifecycle;
class RootContentModel;
class RootUserConfigHost;
class RootWorkspaceFlows;

// Connects the attachment runtime to the environment's data settings (once per settings store)
// and to the ports later account sessions read, then installs the local purge that finishing an
// interrupted account exit runs. Every build of the root runs it again, to the same effect.
void configureRootRuntime(AppEnvironment& environment);

// Main thread only; made once the environment exists, which it keeps while it lives. The content
// and the effects follow the environment's replaced account link and sign-out stores.
class RootRuntime final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(quorla::app::RootContentModel* content READ content CONSTANT)
    Q_PROPERTY(quorla::app::LiveRootEffects* effects READ effects CONSTANT)
    // Null without an analytics store.
    Q_PROPERTY(quorla::app::RootProductAnalyticsHost* analytics READ analytics CONSTANT)
    Q_MOC_INCLUDE("Quorla/Root/Analytics/RootProductAnalyticsHost.h")

public:
    // Configures the environment, then builds the root over it; the task list follows
    // `displaySettings` (none: the defaults), which outlive the root. The effects hand `analytics`
    // to each account link store they follow; the root starts it and asks for its consent. The
    // notification store is made only with the application `delegate`.
    [[nodiscard]] static std::unique_ptr<RootRuntime> make(
        std::shared_ptr<AppEnvironment> environment,
        ui::DisplaySettingsStore* displaySettings = nullptr,
        std::shared_ptr<app_composition::ProductAnalyticsStore> analytics = nullptr,
        std::shared_ptr<NotificationApplicationDelegate> delegate = nullptr);
    ~RootRuntime() override;

    [[nodiscard]] RootContentModel* content() const { return content_.get(); }
    [[nodiscard]] LiveRootEffects* effects() const { return effects_.get(); }
    [[nodiscard]] RootProductAnalyticsHost* analytics() const { return analytics_.get(); }
    // The accessibility identifier of the root screen shown.
    [[nodiscard]] QString screenIdentifier() const;

    // Signs the signed-in account out, purging its data from this device the way every exit
    // does; what goes wrong is shown as a notice. For the settings' account section.
    Q_INVOKABLE void signOut();
    // Deletes the signed-in account, its deletion prepared first when needed; what goes wrong is
    // shown as a notice or in the settings. For the settings' account section.
    QCoro::Task<void> deleteAccount();

Q_SIGNALS:
    void screenChanged();

private:
    RootRuntime(std::shared_ptr<AppEnvironment> environment,
                ui::DisplaySettingsStore* displaySettings,
                std::shared_ptr<app_composition::ProductAnalyticsStore> analytics,
                std::shared_ptr<NotificationApplicationDelegate> delegate);

    std::optional<runtime::TaskHandle<void>> signOutTask_;
    std::shared_ptr<AppEnvironment> environment_;
    std::unique_ptr<RootWorkspaceFlows> workspaceFlows_;
    std::unique_ptr<RootUserConfigHost> userConfig_;
    // Before the content, whose screens use it.
    std::unique_ptr<RootAccountFlows> accountFlows_;
    std::unique_ptr<NotificationLifecycle> notifications_;
    std::unique_ptr<RootContentModel> content_;
    std::unique_ptr<LiveRootEffects> effects_;
    std::unique_ptr<RootProductAnalyticsHost> analytics_;
    std::unique_ptr<RootTaskListHost> taskList_;
};

}  // namespace quorla::app
