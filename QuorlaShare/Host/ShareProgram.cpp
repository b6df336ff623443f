/*
 * Runs one share from set-up to close. The constructor opens the group's preferences, display
 * settings and fonts, then builds the session and the window model over them, or a window without
 * a session if that set-up throws. The share itself starts in a spawned task that fills the
 * session the window already shows. Either window's close request arrives in close(), which stops
 * the session if there is one and emits finished once.
 */
#include "QuorlaShare/Host/ShareProgram.h"

#include <optional>
#include <string>
#include <utility>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "QuorlaShare/Host/ShareWindowModel.h"
#include "QuorlaShare/Session/ShareSession.h"
#include "QuorlaShare/Session/ShareStart.h"
#include "RPC/BackgroundUpload/BackgroundAIExtractionSessions.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/TaskHandle.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/DisplaySettings/SharedDisplaySettingsPersistence.h"
#include "UI/Notices/NoticeItemAnnouncer.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/Notices/SystemNoticeClock.h"
#include "UIKitText/Fonts/DynamicFontError.h"
#include "UIKitText/Fonts/DynamicFontHTTPDownloader.h"
#include "UIKitText/Fonts/DynamicFontRuntime.h"
#include "UIKitText/Fonts/NetworkInformationConnectivity.h"

namespace quorla::share {
namespace {

Q_LOGGING_CATEGORY(shareProgramLog, "quorla.share.program")

}  // namespace

std::shared_ptr<uikit_text::DynamicFontRuntime> shareFontRuntime(
    const runtime::BundleInfo& bundle, const std::filesystem::path& containersRoot) {
    // A bundle without a group and a group without a container both end as an empty container, so
    // one check covers the two failures.
    const std::optional<std::string> group = runtime::appGroupIdentifier(bundle);
    const std::optional<std::filesystem::path> container =
        group ? runtime::appGroupContainer(containersRoot, *group) : std::nullopt;
    if (!container) {
        throw uikit_text::DynamicFontError(uikit_text::DynamicFontError::Case::appGroupUnavailable);
    }
    return std::make_shared<uikit_text::DynamicFontRuntime>(
        *container, std::make_shared<uikit_text::DynamicFontHTTPDownloader>(
                        std::make_shared<uikit_text::NetworkInformationConnectivity>()));
}

ShareProgram::ShareProgram(const ShareServices& services,
                           std::vector<files::ShareExtensionItem> items, QObject* parent)
    : QObject(parent) {
    // Without a group or an upload service there is nothing to clean. The task takes its own
    // copies of both, so it does not depend on this object staying alive.
    if (const std::optional<std::string> group = services.bundle.text(runtime::kAppGroupInfoKey);
        group && services.uploads) {
        // Nothing waits for it: files of uploads no longer running.
        runtime::spawn([uploads = services.uploads, group = *group]() -> QCoro::Task<void> {
            co_await uploads->removeUnusedFiles(group, rpc::BackgroundUploadSource::share);
        });
    }
    try {
        // Each step builds on the one before: the display settings read through the preferences,
        // and the fonts are connected to the display settings. The font factory may throw, as
        // shareFontRuntime does without a container, and that lands in the same handler.
        preferences_ = std::make_shared<shared_preferences::AppGroupPreferencesStore>(
            services.bundle, services.containersRoot);
        display_ = std::make_unique<ui::DisplaySettingsStore>(
            std::make_shared<ui::SharedDisplaySettingsSnapshot>(
                ui::SharedDisplaySettingsPersistence::makeExtensionPersistence(*preferences_)),
            services.preferredLanguages);
        display_->connectFonts(services.makeFontRuntime(services.bundle, services.containersRoot));
    } catch (...) {
        // The group's and the fonts' errors are plain values.
        qCWarning(shareProgramLog)
            << "set-up failed: no group preferences, display settings or fonts";
        // A failure at the fonts leaves the first two already built. The display settings go first
        // because their persistence was made over the preferences.
        display_.reset();
        preferences_.reset();
        window_ = std::make_unique<ShareWindowModel>();
        connect(window_.get(), &ShareWindowModel::closeRequested, this, &ShareProgram::close);
        // Leaves session_ null, which close() checks for, and skips the activation handler and the
        // start of the share.
        return;
    }
    // The session refers to *display_, which is declared before it and so outlives it at
    // destruction.
    session_ =
        std::make_unique<ShareSession>(*display_,
                                       std::make_unique<ui::NoticeStore>(
                                           std::make_shared<ui::SystemNoticeClock>(), [] {},
                                           std::make_shared<ui::NoticeItemAnnouncer>(nullptr)),
                                       services.preferredLanguages);
    // The items must be in place before the task below starts the share.
    session_->items = std::move(items);
    // The window is made before the share starts, so it can show the preparing state while the
    // work runs.
    window_ = std::make_unique<ShareWindowModel>(*session_, services.wallClock);
    connect(window_.get(), &ShareWindowModel::closeRequested, this, &ShareProgram::close);
    // The application may have signed out or switched accounts while the window was away.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [firebase = services.firebase](Qt::ApplicationState state) {
                // Losing focus or being hidden also changes the state; only a return to active
                // triggers a read.
                if (state != Qt::ApplicationActive) {
                    return;
                }
                // Read off the main thread: the keyring may ask to be unlocked.
                runtime::spawn([firebase]() -> QCoro::Task<void> {
                    try {
                        (void)co_await firebase->shareUserID();
                    } catch (...) {
                        // A failed read is only logged, and the share goes on.
                        qCInfo(shareProgramLog) << "the shared record could not be read again";
                    }
                });
            });
    // The weak pointer covers a session destroyed before the task first runs. The services are
    // captured by reference, so they have to outlive the task.
    runtime::spawn(
        [session = QPointer<ShareSession>(session_.get()), &services]() -> QCoro::Task<void> {
            if (session) {
                co_await startShare(*session, services);
            }
        });
}

// Members go in reverse order: window, session, display settings, preferences, so each is gone
// before what it was built over. It is defined here because the header only forward-declares their
// types.
ShareProgram::~ShareProgram() = default;

QVariantMap ShareProgram::windowProperties() const {
    // window_ is set on both constructor paths, so the model is present after a set-up failure
    // too.
    return {{QStringLiteral("model"), QVariant::fromValue(window_.get())}};
}

void ShareProgram::close() {
    if (finished_) {
        return;
    }
    // Set before the session is stopped, so a close request raised during stop() returns at the
    // check above and finished is emitted once.
    finished_ = true;
    if (session_) {
        session_->stop();
    }
    Q_EMIT finished();
}

}  // namespace quorla::share
