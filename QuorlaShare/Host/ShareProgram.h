// One run of the share tool: the set-up of its display settings, the share session over the
// given items and the window's model, and the close action that ends the run.
#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QVariantMap>

#include "Files/ShareItemProvider.h"
#include "QuorlaShare/Session/ShareServices.h"

namespace quorla::shared_preferences {
class AppGroupPreferencesStore;
}

namespace quorla::ui {
class DisplaySettingsStore;
}

namespace quorla::share {

class ShareSession;
class ShareWindowModel;

// The fonts of the group named by `bundle` under `containersRoot`, over the font downloader;
// throws when the bundle names no group or the group no container.
[[nodiscard]] std::shared_ptr<uikit_text::DynamicFontRuntime> shareFontRuntime(
    const runtime::BundleInfo& bundle, const std::filesystem::path& containersRoot);

// Main thread only; `services` outlive it. The set-up, in order: the stale upload files of the
// group's share uploads removed in the background, the group's preferences opened, the display
// settings read from the group, the fonts connected. Any of those failing gives the setup
// failure: no session, only the failure's message, in English. Otherwise the session over the
// items, started on the next turn of the loop; the shared record is read again whenever the
// application becomes active.
class ShareProgram final : public QObject {
    Q_OBJECT

public:
    ShareProgram(const ShareServices& services, std::vector<files::ShareExtensionItem> items,
                 QObject* parent = nullptr);
    ~ShareProgram() override;

    // Null after a setup failure.
    [[nodiscard]] ShareSession* session() const { return session_.get(); }
    [[nodiscard]] ShareWindowModel& window() const { return *window_; }
    // The window's initial properties: {"model"}.
    [[nodiscard]] QVariantMap windowProperties() const;

    // The close action: the session stopped, then the run finished. Once.
    void close();

Q_SIGNALS:
    // The request is complete: the window closes and the process ends with 0.
    void finished();

private:
    std::shared_ptr<shared_preferences::AppGroupPreferencesStore> preferences_;
    std::unique_ptr<ui::DisplaySettingsStore> display_;
    std::unique_ptr<ShareSession> session_;
    std::unique_ptr<ShareWindowModel> window_;
    bool finished_ = false;
};

}  // namespace quorla::share
